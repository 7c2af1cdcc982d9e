#pragma once
// The page's WebGL, where the game runs in a browser.
#include <string>

namespace render {

// The renderer that the page's WebGL draws with, as the browser names it
// (WEBGL_debug_renderer_info): a GPU, or a CPU rasteriser such as SwiftShader.
// Empty outside a browser, and where the browser has no WebGL or does not say.
std::string PageWebGlRenderer();

}  // namespace render
