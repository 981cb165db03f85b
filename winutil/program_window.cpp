#include "winutil/program_window.h"

#include "winutil/accessible_parts.h"
#include "winutil/button_keys.h"
#include "winutil/classic_style.h"
#include "winutil/window_hints.h"

void SetUpProgramWindow(QWidget& window) {
  UseClassicStyle();
  LetEnterPressButtons(window);
  DescribeForScreenReaders(window);
  RefuseMaximise(window);
}
