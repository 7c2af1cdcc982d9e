#pragma once
#include <string>

#include "tools/image.h"

// 24-bit uncompressed bottom-up BMP; alpha is dropped (the picture is opaque).
bool WriteBmp(const std::string& path, const Image& image);
