#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return false; }

}  // namespace platform
