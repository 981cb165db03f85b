// The pictures and the cursor decoded from the program's resources for
// screens of several densities.
#include "win32/pictures.h"

#include <gtest/gtest.h>

#include "win32/resources.h"

namespace {

TEST(Pictures, DrawingForTheDensity) {
  struct Case {
    int dpi, scale;
  };
  for (const Case c : {Case{72, 1}, Case{96, 1}, Case{120, 2}, Case{144, 2}, Case{192, 2}, Case{240, 3}, Case{384, 3}})
    EXPECT_EQ(win32::DrawingScale(c.dpi), c.scale) << c.dpi;
}

TEST(Pictures, SizedForTheScreenWithTheirTransparency) {
  struct Case {
    int dpi;
    int width, height;  // the picture 99 x 108 on that screen
  };
  for (const Case c : {Case{96, 99, 108}, Case{144, 149, 162}, Case{192, 198, 216}, Case{288, 297, 324}}) {
    SCOPED_TRACE(c.dpi);
    const win32::Picture picture(SPANWRIGHT_PICTURE_BASE, 99, 108, c.dpi);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
    BYTE corner = 255, middle = 0;
    picture.PixelAt(0, 0, &corner);
    picture.PixelAt(c.width / 2, c.height / 2, &middle);
    EXPECT_EQ(corner, 0);     // the background shows through
    EXPECT_EQ(middle, 255);   // the hourglass itself is opaque
  }
  for (int frame = 0; frame < 8; ++frame) {
    const win32::Picture globe(SPANWRIGHT_GLOBE_BASE + 10 * frame, 32, 32, 96);
    ASSERT_TRUE(globe) << frame;
    EXPECT_EQ(globe.Width(), 32);
  }
}

// A drawing blended over a background keeps the background where it is
// transparent.
TEST(Pictures, BlendedOverWhatLiesBelow) {
  const win32::Picture picture(SPANWRIGHT_PICTURE_BASE, 99, 108, 96);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 99, 108);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
  const RECT all{0, 0, 99, 108};
  FillRect(dc, &all, blue);
  picture.Draw(dc, 0, 0);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 200));
  BYTE alpha = 0;
  const COLORREF middle = picture.PixelAt(49, 54, &alpha);
  EXPECT_EQ(GetPixel(dc, 49, 54), middle);
  DeleteObject(blue);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

TEST(Pictures, CursorHotSpotOnTheFingerTip) {
  struct Case {
    int dpi, side, hotX;
  };
  for (const Case c : {Case{96, 32, 5}, Case{144, 48, 8}, Case{192, 64, 10}}) {
    HCURSOR cursor = win32::GlobeCursor(c.dpi);
    ASSERT_NE(cursor, nullptr) << c.dpi;
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, static_cast<DWORD>(c.hotX)) << c.dpi;
    EXPECT_EQ(info.yHotspot, 0u);
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, c.side) << c.dpi;
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyCursor(cursor);
  }
}

}  // namespace
