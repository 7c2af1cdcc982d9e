#include <emscripten.h>

#include "app/platform/page.h"

namespace platform {

bool PageDecidesWindow() { return true; }

bool TitleImageSettled() {
  return EM_ASM_INT({ return vindrelPage.titleImageSettled ? 1 : 0; }) != 0;
}

}  // namespace platform
