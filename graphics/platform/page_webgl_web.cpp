#include <emscripten.h>

#include <cstdlib>

#include "graphics/platform/page_webgl.h"

namespace render {

namespace {

// The page asks it (web/page.js), once and as early as it can.
EM_JS(char*, AskWebGlRenderer, (), { return allocateUTF8(vindrelPage.webGlRenderer()); });

}  // namespace

std::string PageWebGlRenderer() {
  char* name = AskWebGlRenderer();
  std::string found = name ? name : "";
  std::free(name);
  return found;
}

}  // namespace render
