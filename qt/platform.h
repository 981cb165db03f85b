// Which of Qt's windowing platforms the program asks for, from the
// environment it was started in. Free of Qt and of any window.
#pragma once

#include <string_view>

namespace platform {

// The environment variables that decide; an empty text stands for a
// variable that is not set (Qt reads an empty one the same way).
struct Environment {
  std::string_view waylandDisplay;  // WAYLAND_DISPLAY
  std::string_view display;         // DISPLAY
  std::string_view qtQpaPlatform;   // QT_QPA_PLATFORM
  std::string_view xdgSessionType;  // XDG_SESSION_TYPE
  bool platformArgument = false;    // "-platform" given on the command line
};

enum class Choice {
  UserChoice,  // the user named a platform: leave it to Qt
  X11,         // run as an X client ("xcb"), on Xorg or on XWayland
  Wayland,     // run as a native Wayland client
  NoDisplay,   // nothing to show a window on
};

// Keep-on-top and the placing of windows need an X server: wherever one is
// offered (DISPLAY set), the program runs as its client, on a Wayland
// session too. Native Wayland only where no X server is offered.
Choice ChoosePlatform(const Environment& environment);

// The name Qt knows the chosen platform by; empty for UserChoice and
// NoDisplay.
std::string_view QtPlatformName(Choice choice);

}  // namespace platform
