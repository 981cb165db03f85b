#include "win32/pictures.h"

#include <objbase.h>
#include <wincodec.h>

#include <cmath>
#include <utility>
#include <vector>

#include "win32/resources.h"
#include "winutil/layout.h"

namespace win32 {
namespace {

template <typename T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p != nullptr) p->Release();
  }
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

int Scaled(int pixels, int dpi) { return static_cast<int>(std::lround(pixels * dpi / 96.0)); }

// Decodes the PNG resource and brings it to `width` x `height` pixels in the
// given pixel format; empty when anything fails.
std::vector<BYTE> Decode(int resource, int width, int height, const GUID& format) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(resource), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(module, found);
  if (data == nullptr || size == 0) return {};

  // COM may already be started on this thread, in either model.
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  std::vector<BYTE> pixels;
  {
    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapDecoder> decoder;
    Released<IWICBitmapFrameDecode> frame;
    Released<IWICFormatConverter> converter;
    Released<IWICBitmapScaler> scaler;
    UINT sourceWidth = 0, sourceHeight = 0;
    const bool ok =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), size)) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream.p, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame.p, format, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom)) &&
        SUCCEEDED(converter->GetSize(&sourceWidth, &sourceHeight));
    if (ok) {
      IWICBitmapSource* source = converter.p;
      // Scaled in premultiplied (or straight) pixels as they are held.
      if (static_cast<int>(sourceWidth) != width || static_cast<int>(sourceHeight) != height) {
        if (SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
            SUCCEEDED(scaler->Initialize(converter.p, static_cast<UINT>(width), static_cast<UINT>(height),
                                         WICBitmapInterpolationModeFant))) {
          source = scaler.p;
        } else {
          source = nullptr;
        }
      }
      const UINT stride = static_cast<UINT>(width) * 4;
      pixels.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
      if (source == nullptr ||
          FAILED(source->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data())))
        pixels.clear();
    }
  }
  if (SUCCEEDED(started)) CoUninitialize();
  return pixels;
}

// A top-down 32-bit bitmap holding `pixels`.
HBITMAP MakeBitmap(const std::vector<BYTE>& pixels, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap != nullptr) std::copy(pixels.begin(), pixels.end(), static_cast<BYTE*>(*bits));
  return bitmap;
}

}  // namespace

int DrawingScale(int dpi) {
  if (dpi <= 96) return 1;
  if (dpi <= 192) return 2;
  return 3;
}

Picture::Picture(int resourceBase, int width, int height, int dpi)
    : width_(Scaled(width, dpi)), height_(Scaled(height, dpi)) {
  const std::vector<BYTE> pixels =
      Decode(resourceBase + DrawingScale(dpi), width_, height_, GUID_WICPixelFormat32bppPBGRA);
  if (!pixels.empty()) bitmap_ = MakeBitmap(pixels, width_, height_, &bits_);
}

Picture::Picture(Picture&& other) noexcept { *this = std::move(other); }

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    bits_ = std::exchange(other.bits_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

Picture::~Picture() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void Picture::Draw(HDC dc, int x, int y) const {
  if (bitmap_ == nullptr) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap_);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, x, y, width_, height_, source, 0, 0, width_, height_, blend);
  SelectObject(source, old);
  DeleteDC(source);
}

COLORREF Picture::PixelAt(int x, int y, BYTE* alpha) const {
  if (bits_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const BYTE* pixel = static_cast<const BYTE*>(bits_) + (static_cast<std::size_t>(y) * width_ + x) * 4;
  if (alpha != nullptr) *alpha = pixel[3];
  return RGB(pixel[2], pixel[1], pixel[0]);
}

HCURSOR GlobeCursor(int dpi) {
  const int side = Scaled(32, dpi);
  const std::vector<BYTE> pixels =
      Decode(SPANWRIGHT_CURSOR_BASE + DrawingScale(dpi), side, side, GUID_WICPixelFormat32bppBGRA);
  if (pixels.empty()) return nullptr;
  void* bits = nullptr;
  HBITMAP colour = MakeBitmap(pixels, side, side, &bits);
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
