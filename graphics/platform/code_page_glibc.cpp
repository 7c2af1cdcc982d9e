#include "graphics/platform/code_page.h"

namespace render {

// Not "SHIFT_JIS", whose tables drop the full-width tilde and the wave dash
// forms that code page 932 has.
const char* const kCodePage932 = "CP932";

}  // namespace render
