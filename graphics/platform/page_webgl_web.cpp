#include <emscripten.h>

#include <cstdlib>

#include "graphics/platform/page_webgl.h"

namespace render {

namespace {

// Asked of a WebGL context on a canvas of its own, lost again at once: a
// canvas holds one kind of context for its life, and the game's canvas must
// stay free for the software renderer's 2D one until the choice is made.
EM_JS(char*, AskWebGlRenderer, (), {
  var name = "";
  try {
    var gl = document.createElement("canvas").getContext("webgl");
    var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    if (info) name = String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL) || "");
    var lose = gl && gl.getExtension("WEBGL_lose_context");
    if (lose) lose.loseContext();
  } catch (e) {
    name = "";
  }
  return allocateUTF8(name);
});

}  // namespace

std::string PageWebGlRenderer() {
  char* name = AskWebGlRenderer();
  std::string found = name ? name : "";
  std::free(name);
  return found;
}

}  // namespace render
