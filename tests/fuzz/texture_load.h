#pragma once
#include <cstddef>
#include <cstdint>

// Writes the input as the image file fileName and loads it through the
// texture cache of an off-screen graphics object (software renderer), as the
// game loads its images. Aborts when the image file reader and the cache
// disagree, or when an image read is not what it claims to be.
void FuzzTextureFile(const char* fileName, const uint8_t* data, size_t size);
