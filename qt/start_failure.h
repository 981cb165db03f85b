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
// In the user's language but for what Qt said itself.
std::string StartFailure(std::string_view displayName, const std::vector<QtMessage>& messages,
                         std::string_view fatal);

// "spanwright: cannot open a window on DISPLAY-NAME: REASON", in the
// user's language.
std::string CannotOpen(std::string_view displayName, std::string_view reason);

// The line for a display that took the connection and did not answer
// within `seconds`.
std::string NoAnswer(std::string_view displayName, int seconds);

}  // namespace launch
