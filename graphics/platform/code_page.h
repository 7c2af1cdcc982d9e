#pragma once

namespace render {

// iconv's name for code page 932 in the C library the game is built with.
extern const char* const kCodePage932;

}  // namespace render
