// Keep-on-top and the placing of dialogs over the counter window.
#pragma once

#include <cstdint>

class QWidget;

// Puts the window into the topmost band when the flag is exactly -1, and
// takes it out for any other value.
void SetTopMost(QWidget& window, std::int16_t flag);

// Places the dialog centred over the counter window's outer frame, also
// before the counter window first shows.
void CenterOverMain(QWidget& dialog, QWidget& main);

// When onTop is -1: the counter window leaves the topmost band and the
// dialog enters it. Otherwise nothing.
void PassTopMostToDialog(QWidget& dialog, QWidget& main, std::int16_t onTop);

// When onTop is -1: the dialog leaves the topmost band and the counter
// window enters it again. Otherwise nothing.
void ReturnTopMostToMain(QWidget& dialog, QWidget& main, std::int16_t onTop);
