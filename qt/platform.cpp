#include "qt/platform.h"

namespace platform {

Choice ChoosePlatform(const Environment& environment) {
  if (!environment.qtQpaPlatform.empty() || environment.platformArgument) {
    return Choice::UserChoice;
  }
  if (!environment.display.empty()) return Choice::X11;
  // Without WAYLAND_DISPLAY a Wayland client still finds the compositor's
  // default socket, which a Wayland session offers.
  if (!environment.waylandDisplay.empty() || environment.xdgSessionType == "wayland") {
    return Choice::Wayland;
  }
  return Choice::NoDisplay;
}

std::string_view QtPlatformName(Choice choice) {
  switch (choice) {
    case Choice::X11:
      return "xcb";
    case Choice::Wayland:
      return "wayland";
    case Choice::UserChoice:
    case Choice::NoDisplay:
      break;
  }
  return {};
}

}  // namespace platform
