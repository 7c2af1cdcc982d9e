#pragma once
#include <cstddef>
#include <cstdint>

namespace render {
struct Image;
}

// Decodes the input with decode, then loads the same bytes as a file through
// the texture cache of an off-screen graphics object (software renderer).
// Aborts when the two disagree or when a decoded image is not what it claims.
void FuzzTextureFile(const char* fileName, const uint8_t* data, size_t size,
                     bool (*decode)(const uint8_t*, size_t, render::Image&));
