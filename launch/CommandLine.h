// The program's command line, and the name of the display it is to show its
// windows on, read before any window exists. Free of Qt.
#pragma once

#include <string>
#include <string_view>

#include "winutil/Platform.h"

namespace launch {

enum class Request {
  Run,      // open the windows
  Help,     // print kHelp and exit
  Version,  // print the version and exit
};

struct CommandLine {
  Request request = Request::Run;
  bool platformArgument = false;  // "-platform" or "--platform" before any request
};

// The first of --help and --version decides; every other argument is left
// to Qt, which ignores those it does not know.
CommandLine ReadCommandLine(int argc, const char* const* argv);

extern const std::string_view kHelp;

// What the program would run on, for the one line it prints when it cannot:
// the platform named by QT_QPA_PLATFORM, else the X display, else the
// Wayland display (wayland-0 when none is named).
std::string DisplayName(const platform::Environment& environment);

}  // namespace launch
