#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A picture being painted in floating point; it becomes bytes only when written.
class Image {
 public:
  Image(int width, int height, Rgba fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Paints colour over the pixel with the given coverage (0..1), as a
  // translucent layer would; pixels outside the picture are ignored.
  void Blend(int x, int y, Rgba colour, float coverage);
  // Adds light to the pixel, as additive blending does on screen.
  void AddLight(int x, int y, float r, float g, float b);

  // Each pixel as 0xAARRGGBB, channels rounded and clamped.
  std::vector<uint32_t> ToArgb() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};
