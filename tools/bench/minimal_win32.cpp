// The least a counter window of this kind needs on Windows: a window of
// 334 x 107 client pixels on a black-to-blue gradient, three yellow texts in
// the counter's fonts and a 32-pixel picture that turns, all drawn straight
// in WM_PAINT and invalidated by one 250 ms timer (the picture and both
// counted texts on every tick). The benchmark compares the Windows program
// with it under Wine.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int kWidth = 334, kHeight = 107, kSide = 32, kFrames = 8;
constexpr RECT kGlobe{16, 8, 16 + kSide, 8 + kSide};
constexpr RECT kMessage{24, 72, 24 + 297, 72 + 25};
constexpr RECT kDays{56, 0, 56 + 257, 33};
constexpr RECT kTime{88, 16, 88 + 233, 16 + 65};

HDC gradient, globes;
HFONT messageFont, daysFont, timeFont;
int frame;
wchar_t daysText[32] = L"0000 Days", timeText[32] = L"00:00:00";

HFONT Font(const wchar_t* face, double points, int weight) {
  return CreateFontW(-static_cast<int>(std::lround(points * 96 / 72)), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

// The background and the eight frames of the picture (a blue disc with a
// green sector that turns), premultiplied, each in a memory DC of its own.
void MakeDrawings(HDC screen) {
  gradient = CreateCompatibleDC(screen);
  SelectObject(gradient, CreateCompatibleBitmap(screen, kWidth, kHeight));
  for (int x = 0; x < kWidth; ++x) {
    const RECT column{x, 0, x + 1, kHeight};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, x * 255 / (kWidth - 1)));
    FillRect(gradient, &column, brush);
    DeleteObject(brush);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = kSide * kFrames;
  info.bmiHeader.biHeight = -kSide;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP strip = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixel = static_cast<DWORD*>(bits);
  for (int f = 0; f < kFrames; ++f)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const double dx = x + 0.5 - 16, dy = y + 0.5 - 16;
        DWORD value = 0;
        if (dx * dx + dy * dy <= 14.5 * 14.5) {
          double angle = std::atan2(-dy, dx) * 180 / 3.14159265358979 - f * 45;
          while (angle < 0) angle += 360;
          value = angle < 60 ? 0xff3ca83a : 0xff1e64d2;
        }
        pixel[y * kSide * kFrames + f * kSide + x] = value;
      }
  globes = CreateCompatibleDC(screen);
  SelectObject(globes, strip);
}

void Paint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  BitBlt(dc, 0, 0, kWidth, kHeight, gradient, 0, 0, SRCCOPY);
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, kGlobe.left, kGlobe.top, kSide, kSide, globes, frame * kSide, 0, kSide, kSide, blend);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 0));
  RECT place = kMessage;
  SelectObject(dc, messageFont);
  DrawTextW(dc, L"A message", -1, &place, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  place = kDays;
  SelectObject(dc, daysFont);
  DrawTextW(dc, daysText, -1, &place, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  place = kTime;
  SelectObject(dc, timeFont);
  DrawTextW(dc, timeText, -1, &place, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  EndPaint(window, &paint);
}

void Tick(HWND window) {
  frame = (frame + 1) % kFrames;
  SYSTEMTIME now;
  GetLocalTime(&now);
  const long long days = (now.wYear - 1982) * 365LL + now.wMonth * 30 + now.wDay;
  std::swprintf(daysText, 32, L"%lld Days", days);
  std::swprintf(timeText, 32, L"%02d:%02d:%02d", now.wHour, now.wMinute, now.wSecond);
  InvalidateRect(window, &kGlobe, FALSE);
  InvalidateRect(window, &kDays, FALSE);
  InvalidateRect(window, &kTime, FALSE);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_TIMER:
      Tick(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW type{};
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.lpszClassName = L"MinimalCounter";
  RegisterClassW(&type);
  constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frameRect{0, 0, kWidth, kHeight};
  AdjustWindowRect(&frameRect, style, FALSE);
  HWND window = CreateWindowExW(0, type.lpszClassName, L"Minimal counter", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                frameRect.right - frameRect.left, frameRect.bottom - frameRect.top, nullptr,
                                nullptr, instance, nullptr);
  HDC screen = GetDC(window);
  MakeDrawings(screen);
  ReleaseDC(window, screen);
  messageFont = Font(L"Arial", 9.75, FW_NORMAL);
  daysFont = Font(L"Arial Black", 15.75, FW_BLACK);
  timeFont = Font(L"Arial Black", 36, FW_BLACK);
  SetTimer(window, 1, 250, nullptr);
  ShowWindow(window, show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
