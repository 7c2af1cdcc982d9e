#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return true; }

}  // namespace platform
