// The one line the program prints when Qt cannot start its windowing
// platform, made of what Qt said on the way. Free of Qt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace launch {

// A message Qt logged while it started, before the fatal one.
struct QtMessage {
  bool warning;          // a warning or a critical message (not debug or info)
  std::string category;  // "qt.qpa.plugin", "default", ...
  std::string text;
};

// "spanwright: cannot open a window on DISPLAY-NAME: ..." with Qt's reason:
// the platform plugin that does not exist, or the one that did not start and
// what it said, and the plugins there are; else the fatal message's first
// line. Always one line, without its line end.
std::string StartFailure(std::string_view displayName, const std::vector<QtMessage>& messages,
                         std::string_view fatal);

}  // namespace launch
