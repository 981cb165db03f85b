// A reader of the PNG files the program's pictures are drawn into: 8 bits
// for each of red, green, blue and alpha, not interlaced. Free of any
// toolkit and of the system's imaging libraries, so that the Windows
// program reads its pictures without loading them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace winutil {

// Pixels top down, four bytes each: red, green, blue and alpha, the colour
// not multiplied by the alpha (as the file holds it).
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  explicit operator bool() const { return width > 0; }
};

// The image `file` holds; empty when it is no PNG of that kind or is
// damaged (a checksum that does not match, data cut short).
RgbaImage ReadPng(std::span<const std::uint8_t> file);

}  // namespace winutil
