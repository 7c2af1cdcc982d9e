#include "graphics/platform/page_webgl.h"

namespace render {

// A desktop program has no page, and OpenGL says what it draws with itself.
std::string PageWebGlRenderer() { return ""; }

}  // namespace render
