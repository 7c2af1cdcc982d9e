#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return false; }

void ShowButtonKeysOnPage(const std::string (&)[kButtonKeyCount]) {}

}  // namespace platform
