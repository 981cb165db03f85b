// The program's command line, and the name of the display it is to show its
// windows on, read before any window exists. Free of Qt.
#pragma once

#include <string>
#include <string_view>

#include "qt/platform.h"

namespace launch {

enum class Request {
  Run,      // open the windows
  Help,     // print kHelp and exit
  Version,  // print the version and exit
  Mistake,  // say what is wrong (CommandLine::mistake), point to --help, exit with kUsageStatus
};

struct CommandLine {
  Request request = Request::Run;
  bool platformArgument = false;  // "-platform" or "--platform" before any request
  std::string_view platform;      // its value, the last one given
  std::string_view display;       // the value of Qt's "-display", the last one given
  std::string mistake;            // for Request::Mistake: what is wrong, naming the argument
};

// Read in order: the first of a request (-h, --help, -v, --version) and a
// mistake decides. Qt's own options, with their values, pass to Qt; any
// other option, an option missing its value, or an argument that is no
// option is a mistake.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The exit status for a mistake on the command line, as command-line
// programs have it.
inline constexpr int kUsageStatus = 2;

extern const std::string_view kHelp;
// The line after a mistake.
extern const std::string_view kTryHelp;

// What the program would run on, for the one line it prints when it cannot:
// the platform named by QT_QPA_PLATFORM, else the X display, else the
// Wayland display (wayland-0 when none is named).
std::string DisplayName(const platform::Environment& environment);

}  // namespace launch
