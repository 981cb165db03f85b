// The dialogs over the counter window: centred over its outer frame, and the
// keep-on-top band handed to them while they are open.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>

namespace win32 {

// Moves the dialog centred over the main window's outer frame, a top or left
// edge at 0 or less moved to 1 twip.
void CenterOverMain(HWND dialog, HWND main);

// When onTop is -1: the main window leaves the topmost band and the dialog
// enters it; and back again. Otherwise nothing.
void PassTopMostToDialog(HWND dialog, HWND main, std::int16_t onTop);
void ReturnTopMostToMain(HWND dialog, HWND main, std::int16_t onTop);

}  // namespace win32
