#include "qt/program_window.h"

#include "qt/accessible_parts.h"
#include "qt/button_keys.h"
#include "qt/classic_style.h"
#include "qt/window_hints.h"

void SetUpProgramWindow(QWidget& window) {
  UseClassicStyle();
  LetEnterPressButtons(window);
  DescribeForScreenReaders(window);
  RefuseMaximise(window);
}
