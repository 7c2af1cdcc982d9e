#pragma once
#include <string>

#include "asset_generator/image.h"

// Uncompressed 32-bit A8R8G8B8 DDS, no mip levels.
bool WriteDds(const std::string& path, const Image& image);
