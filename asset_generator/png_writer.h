#pragma once
#include <string>

#include "asset_generator/image.h"

// 8-bit RGBA PNG with straight alpha, compressed by zlib; the same image
// always gives the same bytes.
bool WritePng(const std::string& path, const Image& image);
