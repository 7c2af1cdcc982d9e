#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return false; }

bool TitleImageSettled() { return true; }

}  // namespace platform
