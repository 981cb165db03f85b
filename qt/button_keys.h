// Keys that press a push button.
#pragma once

class QWidget;

// In `window`, Enter and keypad Enter press the push button that has the
// focus, as Space does, as on every push button of a Windows program; a
// held key presses it once. Elsewhere the keys go on as before (to a
// dialog's default button, say).
void LetEnterPressButtons(QWidget& window);
