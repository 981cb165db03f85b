// The pictures and the cursor decoded from the program's resources for
// screens of several densities.
#include "win32/pictures.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdlib>
#include <vector>

#include "win32/resources.h"

namespace {

// The resource as the system's imaging component reads it: premultiplied
// blue, green, red and alpha, top down; empty when it cannot.
std::vector<BYTE> SystemDecoded(int resource, UINT& width, UINT& height) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));
  if (found == nullptr) return {};
  auto* data = static_cast<BYTE*>(LockResource(LoadResource(module, found)));
  const DWORD size = SizeofResource(module, found);
  std::vector<BYTE> pixels;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* factory = nullptr;
  IWICStream* stream = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateStream(&stream)) && SUCCEEDED(stream->InitializeFromMemory(data, size)) &&
      SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom)) &&
      SUCCEEDED(converter->GetSize(&width, &height))) {
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    if (FAILED(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(pixels.size()), pixels.data())))
      pixels.clear();
  }
  for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, stream, factory})
    if (object != nullptr) object->Release();
  CoUninitialize();
  return pixels;
}

// Each drawing at its own size reads as the system's imaging component reads
// it: the same alpha, the colours within the rounding of premultiplying.
TEST(Pictures, ReadAsTheSystemReadsThem) {
  std::vector<int> resources{SPANWRIGHT_PICTURE_BASE};
  for (int frame = 0; frame < 8; ++frame) resources.push_back(SPANWRIGHT_GLOBE_BASE + 10 * frame);
  for (int resource : resources) {
    for (int scale = 1; scale <= 3; ++scale) {
      SCOPED_TRACE(testing::Message() << "resource " << resource << " at " << scale << "x");
      UINT width = 0, height = 0;
      const std::vector<BYTE> expected = SystemDecoded(resource + scale, width, height);
      ASSERT_FALSE(expected.empty());
      const int base = resource == SPANWRIGHT_PICTURE_BASE ? 99 : 32;
      const win32::Picture picture(resource, base, resource == SPANWRIGHT_PICTURE_BASE ? 108 : 32, 96 * scale);
      ASSERT_EQ(picture.Width(), static_cast<int>(width));
      ASSERT_EQ(picture.Height(), static_cast<int>(height));
      int mismatches = 0;
      for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
          const BYTE* want = &expected[(static_cast<std::size_t>(y) * width + x) * 4];
          BYTE alpha = 0;
          const COLORREF got = picture.PixelAt(static_cast<int>(x), static_cast<int>(y), &alpha);
          const bool same = alpha == want[3] && std::abs(GetBValue(got) - want[0]) <= 1 &&
                            std::abs(GetGValue(got) - want[1]) <= 1 && std::abs(GetRValue(got) - want[2]) <= 1;
          if (!same && ++mismatches <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
        }
      }
      EXPECT_EQ(mismatches, 0);
    }
  }
}

// Brought down to a screen between the drawn sizes, a drawing keeps its
// coverage: its alpha sums to the larger drawing's, scaled by the area.
TEST(Pictures, ScaledDownKeepingTheirCoverage) {
  for (const int dpi : {120, 144, 168, 240}) {
    SCOPED_TRACE(dpi);
    const win32::Picture scaled(SPANWRIGHT_PICTURE_BASE, 99, 108, dpi);
    const int drawn = win32::DrawingScale(dpi);
    const win32::Picture source(SPANWRIGHT_PICTURE_BASE, 99, 108, 96 * drawn);
    ASSERT_TRUE(scaled);
    ASSERT_TRUE(source);
    const auto coverage = [](const win32::Picture& picture) {
      double sum = 0;
      for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          BYTE alpha = 0;
          picture.PixelAt(x, y, &alpha);
          sum += alpha;
        }
      return sum;
    };
    const double area = static_cast<double>(scaled.Width()) * scaled.Height() /
                        (static_cast<double>(source.Width()) * source.Height());
    EXPECT_NEAR(coverage(scaled), coverage(source) * area, coverage(source) * area * 0.01);
  }
}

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
