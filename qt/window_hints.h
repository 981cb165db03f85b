// What a window of fixed size asks of the window system: no maximise, and
// no harm when a maximise request still comes.
#pragma once

class QWidget;

// The window keeps its fixed size and normal state. Its flags ask for no
// minimise or maximise button (X11 window managers that read the hints,
// such as metacity and xfwm4, then offer neither; openbox offers no
// maximise for a window of fixed size). A maximised or full-screen state
// that the window is put in all the same, by the window manager or by the
// title bar that the toolkit draws itself on Wayland, is undone at once.
// On Wayland the compositor's maximised size must then be taken for a
// moment, or the compositor ends the program for a surface of the wrong
// size; the fixed size comes back with the normal state.
void RefuseMaximise(QWidget& window);
