// The program's pictures and cursor for a screen's density: each is drawn at
// 1, 2 and 3 times its size (PNG resources, read by the program's own
// reader); the drawing that fits the screen is used as it is, and between
// those the next larger one is scaled down to the screen's pixels.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace win32 {

// The drawing for a screen of `dpi` dots per inch: 1, 2 or 3.
int DrawingScale(int dpi);

// A top-down 32-bit bitmap of `size` (at least 1 x 1) whose pixels the
// program writes at `*bits`; nullptr when the system has no room for it.
HBITMAP MakeBitmap(SIZE size, void** bits);

// A picture with a transparent background, held as premultiplied 32-bit
// pixels in a bitmap of the screen's pixels. Its drawing is read when it is
// first drawn or looked at, so that a window shows before the pictures it
// does not draw yet (the frames of a turning one) are read.
class Picture {
public:
  Picture() = default;
  // The PNG resource of the drawing for `dpi` (base + scale), brought to
  // `width` x `height` pixels of a 96 dpi screen scaled for `dpi`.
  Picture(int resourceBase, int width, int height, int dpi);
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // Whether its drawing could be read.
  explicit operator bool() const { return Read(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Blends the picture over what `dc` holds, its top left at (x, y).
  void Draw(HDC dc, int x, int y) const;
  // The premultiplied blue, green, red and alpha of a pixel, for tests.
  COLORREF PixelAt(int x, int y, BYTE* alpha) const;

private:
  // Reads the drawing the first time; false when it cannot be read.
  bool Read() const;
  void Release();

  mutable int resource_ = 0;  // the drawing still to be read; 0: none, or read
  mutable HDC dc_ = nullptr;  // holds the bitmap selected
  mutable HGDIOBJ old_ = nullptr;
  mutable HBITMAP bitmap_ = nullptr;
  mutable void* bits_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// The pointer shown over the globe: 32 x 32 on a 96 dpi screen, its hot spot
// at (5, 0) of that size. Destroy it with DestroyCursor.
HCURSOR GlobeCursor(int dpi);

}  // namespace win32
