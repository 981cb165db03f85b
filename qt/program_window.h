// What every window of the program shares, whatever the desktop: its look,
// its keys, what a screen reader is told of it and what it asks of the
// window manager.
#pragma once

class QWidget;

// Run once a window's controls and their spoken names are made, before it
// first shows: the classic style (qt/classic_style.h), Enter on its
// push buttons (qt/button_keys.h), its parts for screen readers
// (qt/accessible_parts.h) and no maximise (qt/window_hints.h).
void SetUpProgramWindow(QWidget& window);
