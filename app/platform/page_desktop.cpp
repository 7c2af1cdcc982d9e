/*
 * Fixed answers for a program with no page around it, so callers need no platform checks.
 */
#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return false; }

bool SharedRunRefused() { return false; }

void ShowButtonKeysOnPage(const std::string (&)[kButtonKeyCount], int) {}

bool TitleImageSettled() { return true; }

}  // namespace platform
