#pragma once
#include "asset_generator/image.h"

// "data\logo.bmp", 640 x 80: the makers' name, bright on black, so that it
// stays readable while the logo screen fades it in from black.
Image MakeLogoImage();

// The makers' name the logo shows.
inline constexpr const char* kMakerName = "ORBLIGHT WORKS";
