#pragma once
#include <string>

#include "asset_generator/image.h"

// 24-bit uncompressed bottom-up BMP; alpha is dropped (the picture is opaque).
bool WriteBmp(const std::string& path, const Image& image);
