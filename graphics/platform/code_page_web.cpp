#include "graphics/platform/code_page.h"

namespace render {

// emscripten's C library (musl) has no "CP932": its Shift-JIS is JIS X 0208
// with the half-width katakana, which gives the same bytes for every text
// the game draws; what only code page 932 has (its NEC and IBM rows, the
// full-width tilde) comes out as '*'.
const char* const kCodePage932 = "SHIFT_JIS";

}  // namespace render
