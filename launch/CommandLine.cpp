#include "launch/CommandLine.h"

namespace launch {

const std::string_view kHelp =
    "Usage: spanwright [--help | --version]\n"
    "\n"
    "Shows the running time between two moments, each \"now\" or a date and\n"
    "time, in a small window; Setup in the window sets the moments, their\n"
    "time zones, the year display and a message.\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/Quillmarsh/Spanwright.reg\n"
    "(~/.config/Quillmarsh/Spanwright.reg when XDG_CONFIG_HOME is not set).\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument(argv[i]);
    if (argument == "--help") {
      line.request = Request::Help;
      break;
    }
    if (argument == "--version") {
      line.request = Request::Version;
      break;
    }
    if (argument == "-platform" || argument == "--platform") line.platformArgument = true;
  }
  return line;
}

std::string DisplayName(const platform::Environment& environment) {
  if (!environment.qtQpaPlatform.empty()) {
    return "the \"" + std::string(environment.qtQpaPlatform) + "\" platform";
  }
  if (!environment.display.empty()) {
    return "the X display \"" + std::string(environment.display) + "\"";
  }
  const std::string_view wayland = environment.waylandDisplay;
  return "the Wayland display \"" + std::string(wayland.empty() ? "wayland-0" : wayland) + "\"";
}

}  // namespace launch
