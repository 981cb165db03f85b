#include "win32/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "win32/resources.h"
#include "winutil/layout.h"
#include "winutil/png.h"

namespace win32 {
namespace {

int Scaled(int pixels, int dpi) { return static_cast<int>(std::lround(pixels * dpi / 96.0)); }

// The bytes of a PNG resource of the program; empty when there is none.
std::span<const std::uint8_t> ResourceBytes(int resource) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return {};
  return {static_cast<const std::uint8_t*>(data), SizeofResource(module, found)};
}

// round(value * alpha / 255), exactly, for bytes.
std::uint8_t Premultiplied(unsigned value, unsigned alpha) {
  return static_cast<std::uint8_t>((value * alpha * 2 + 255) / 510);
}

// Which source pixels an output pixel covers, and how much of each, in
// 1/65536 of the output pixel.
struct Share {
  int from;
  std::vector<std::uint32_t> weights;
};

std::vector<Share> Shares(int source, int target) {
  std::vector<Share> shares(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    // The output pixel [i, i + 1) in source pixels, both scaled by `target`.
    const long long begin = static_cast<long long>(i) * source, end = begin + source;
    Share& share = shares[static_cast<std::size_t>(i)];
    share.from = static_cast<int>(begin / target);
    std::uint32_t given = 0;
    for (long long s = share.from; s * target < end; ++s) {
      const long long overlap = std::min(end, (s + 1) * target) - std::max(begin, s * target);
      const auto weight = static_cast<std::uint32_t>(overlap * 65536 / source);
      share.weights.push_back(weight);
      given += weight;
    }
    share.weights.back() += 65536 - given;  // the rounding's rest: the shares sum to one
  }
  return shares;
}

// Writes the image as premultiplied blue, green, red and alpha, top down,
// `width` x `height` pixels: its own pixels, or, at another size, the
// average of the premultiplied pixels each output pixel covers (a drawing
// is only ever brought down, to a screen between the sizes it is drawn at).
// Averaging premultiplied pixels keeps a transparent pixel's colour out of
// its neighbours.
void WritePremultiplied(winutil::RgbaImage& image, int width, int height, BYTE* out) {
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    std::uint8_t* p = &image.pixels[i];
    const unsigned alpha = p[3];
    const std::uint8_t red = p[0];
    p[0] = Premultiplied(p[2], alpha);
    p[1] = Premultiplied(p[1], alpha);
    p[2] = Premultiplied(red, alpha);
  }
  if (width == image.width && height == image.height) {
    std::copy(image.pixels.begin(), image.pixels.end(), out);
    return;
  }
  const std::vector<Share> across = Shares(image.width, width), down = Shares(image.height, height);
  const auto stride = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < height; ++y) {
    const Share& rows = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      const Share& columns = across[static_cast<std::size_t>(x)];
      std::uint64_t sum[4] = {};
      for (std::size_t r = 0; r < rows.weights.size(); ++r) {
        const std::uint8_t* row = image.pixels.data() + (static_cast<std::size_t>(rows.from) + r) * stride;
        for (std::size_t c = 0; c < columns.weights.size(); ++c) {
          const std::uint64_t weight = static_cast<std::uint64_t>(rows.weights[r]) * columns.weights[c];
          const std::uint8_t* pixel = row + (static_cast<std::size_t>(columns.from) + c) * 4;
          for (int k = 0; k < 4; ++k) sum[k] += weight * pixel[k];
        }
      }
      for (int k = 0; k < 4; ++k) *out++ = static_cast<BYTE>((sum[k] + (1ull << 31)) >> 32);
    }
  }
}

// A top-down 32-bit bitmap of `width` x `height` holding the PNG resource
// as premultiplied pixels; nullptr when it cannot be read.
HBITMAP LoadBitmap(int resource, int width, int height, void** bits) {
  winutil::RgbaImage image = winutil::ReadPng(ResourceBytes(resource));
  if (!image || width <= 0 || height <= 0) return nullptr;
  HBITMAP bitmap = MakeBitmap({width, height}, bits);
  if (bitmap != nullptr) WritePremultiplied(image, width, height, static_cast<BYTE*>(*bits));
  return bitmap;
}

}  // namespace

HBITMAP MakeBitmap(SIZE size, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = std::max<LONG>(size.cx, 1);
  info.bmiHeader.biHeight = -std::max<LONG>(size.cy, 1);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

int DrawingScale(int dpi) {
  if (dpi <= 96) return 1;
  if (dpi <= 192) return 2;
  return 3;
}

Picture::Picture(int resourceBase, int width, int height, int dpi)
    : resource_(resourceBase + DrawingScale(dpi)), width_(Scaled(width, dpi)), height_(Scaled(height, dpi)) {}

bool Picture::Read() const {
  if (resource_ != 0) {
    bitmap_ = LoadBitmap(std::exchange(resource_, 0), width_, height_, &bits_);
    if (bitmap_ != nullptr) {
      // Selected once into a DC of its own, from which every paint blends it.
      dc_ = CreateCompatibleDC(nullptr);
      if (dc_ != nullptr) {
        old_ = SelectObject(dc_, bitmap_);
      } else {
        DeleteObject(std::exchange(bitmap_, nullptr));
        bits_ = nullptr;
      }
    }
  }
  return bitmap_ != nullptr;
}

Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    Release();
    resource_ = std::exchange(other.resource_, 0);
    dc_ = std::exchange(other.dc_, nullptr);
    old_ = std::exchange(other.old_, nullptr);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

Picture::~Picture() { Release(); }

void Picture::Release() {
  if (dc_ != nullptr) {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = nullptr;
}

void Picture::Draw(HDC dc, int x, int y) const {
  if (!Read()) return;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, dc_, 0, 0, width_, height_, blend);
}

COLORREF Picture::PixelAt(int x, int y, BYTE* alpha) const {
  if (!Read() || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const BYTE* pixel = static_cast<const BYTE*>(bits_) + (static_cast<std::size_t>(y) * width_ + x) * 4;
  if (alpha != nullptr) *alpha = pixel[3];
  return RGB(pixel[2], pixel[1], pixel[0]);
}

HCURSOR GlobeCursor(int dpi) {
  const int side = Scaled(32, dpi);
  void* bits = nullptr;
  HBITMAP colour = LoadBitmap(SPANWRIGHT_CURSOR_BASE + DrawingScale(dpi), side, side, &bits);
  if (colour == nullptr) return nullptr;
  // A cursor's colours are not multiplied by its alpha.
  auto* pixels = static_cast<BYTE*>(bits);
  for (std::size_t i = 0; i < static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4; i += 4)
    if (const unsigned alpha = pixels[i + 3]; alpha != 0 && alpha != 255)
      for (std::size_t k = 0; k < 3; ++k)
        pixels[i + k] = static_cast<BYTE>(std::min(255u, (pixels[i + k] * 255u + alpha / 2) / alpha));
  // With a colour bitmap of 32 bits the alpha channel gives the shape; the
  // mask must exist all the same.
  const std::vector<BYTE> clear(static_cast<std::size_t>((side + 15) / 16 * 2) * side, 0);
  HBITMAP mask = CreateBitmap(side, side, 1, 1, clear.data());
  ICONINFO info{};
  info.fIcon = FALSE;
  info.xHotspot = static_cast<DWORD>(Scaled(layout::kHandPointer.hotX, dpi));
  info.yHotspot = static_cast<DWORD>(Scaled(layout::kHandPointer.hotY, dpi));
  info.hbmMask = mask;
  info.hbmColor = colour;
  HCURSOR cursor = colour != nullptr && mask != nullptr ? CreateIconIndirect(&info) : nullptr;
  if (colour != nullptr) DeleteObject(colour);
  if (mask != nullptr) DeleteObject(mask);
  return cursor;
}

}  // namespace win32
