// A text as the registry editor of Windows exports it: each byte taken as a
// character of its own, in UTF-16LE after its byte order mark.
#pragma once

#include <string>
#include <string_view>

namespace testsupport {

inline std::string AsUtf16(std::string_view text) {
  std::string out = "\xFF\xFE";
  for (const char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

}  // namespace testsupport
