#pragma once
// Stepping through UTF-8 text by characters. Lengths and positions count
// characters, so that a character typed outside ASCII is never cut in half;
// a byte that is not part of a well-formed sequence counts as a character
// of its own.

#include <cstddef>
#include <string_view>

namespace utf8 {

constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the character that starts at byte offset `at` (< size), [1, 4].
constexpr std::size_t CharBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t extra = 0;
  if (lead >= 0xC0 && lead <= 0xDF) {
    extra = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    extra = 3;
  }
  std::size_t bytes = 1;
  for (; extra > 0 && at + bytes < text.size() && IsContinuation(static_cast<unsigned char>(text[at + bytes]));
       --extra) {
    ++bytes;
  }
  return bytes;
}

constexpr bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The byte offset `count` characters after byte offset `from`, at most the end.
constexpr std::size_t OffsetAfter(std::string_view text, std::size_t count, std::size_t from = 0) {
  std::size_t at = from;
  for (; count > 0 && at < text.size(); --count) at += CharBytes(text, at);
  return at;
}

constexpr std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) at += CharBytes(text, at);
  return count;
}

// The first `count` characters; fewer at the end.
constexpr std::string_view Left(std::string_view text, std::size_t count) {
  return text.substr(0, OffsetAfter(text, count));
}

// Characters `first` (counted from 0) to `first + count - 1`; fewer at the end.
constexpr std::string_view Mid(std::string_view text, std::size_t first, std::size_t count) {
  return Left(text.substr(OffsetAfter(text, first)), count);
}

}  // namespace utf8
