#pragma once
#include "asset_generator/image.h"

// "title\1.bmp", 640 x 480: the title picture. A dark field with falling
// stars, a curling light-blue trail led by the figure, and a few balls; the
// places of the title text (x 20, y 55, 32 high), the record line (x 2, y 420)
// and the credit line (y 459 to 468) are left dark and calm.
Image MakeTitleImage();
