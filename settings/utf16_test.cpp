// UTF-8 and UTF-16 both ways, and the texts of values as the registry of
// Windows holds them.
#include "settings/utf16.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/regtext.h"

namespace {

// Well-formed text both ways, and what becomes U+FFFD: one for each
// maximal part of a sequence that cannot go on.
TEST(Utf16Test, ConvertsTextAndReplacesWhatIsBroken) {
  const struct {
    const char* what;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"ASCII", "Exam day", u"Exam day"},
      {"several scripts", "Pr\xC3\xBC" "fung \xE2\x9C\x93 \xE8\xA9\xA6\xE9\xA8\x93 "
                          "\xD1\x8D\xD0\xBA\xD0\xB7\xD0\xB0\xD0\xBC\xD0\xB5\xD0\xBD",
       u"Prüfung ✓ 試験 экзамен"},
      {"beyond the first plane", "a\xF0\x9F\x98\x80", u"a\U0001F600"},
      {"a zero inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"U+FFFD itself", "\xEF\xBF\xBD", u"\uFFFD"},
      {"stray continuation byte", "a\x80" "b", u"a\uFFFDb"},
      {"byte that starts nothing", "\xFF\xFE", u"\uFFFD\uFFFD"},
      {"cut three-byte sequence", "\xE2\x9C", u"\uFFFD"},
      {"cut sequence before a letter", "\xE2\x9Cx", u"\uFFFDx"},
      {"cut four-byte sequence", "\xF0\x9F\x98" "!", u"\uFFFD!"},
      {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16::FromUtf8(c.utf8), c.utf16);
    const bool wellFormed = c.utf16.find(u'\uFFFD') == std::u16string::npos ||
                            c.utf8 == "\xEF\xBF\xBD";
    EXPECT_EQ(utf16::IsUtf8(c.utf8), wellFormed);
    if (wellFormed) {
      EXPECT_EQ(utf16::ToUtf8(c.utf16), c.utf8);
    }
  }
  const struct {
    const char* what;
    std::u16string utf16;
    std::string utf8;
  } broken[] = {
      {"high surrogate at the end", u"a\xD83D", "a\xEF\xBF\xBD"},
      {"low surrogate alone", u"\xDE00" "b", "\xEF\xBF\xBD" "b"},
      {"pair the wrong way round", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16::ToUtf8(c.utf16), c.utf8);
  }
}

// Every code point goes there and back, in as many units as it needs.
TEST(Utf16Test, EveryCodePointRoundTrips) {
  int wrong = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8;
    utf16::AppendUtf8(utf8, cp);
    const std::u16string units = utf16::FromUtf8(utf8);
    const bool right = units.size() == (cp < 0x10000 ? 1u : 2u) && utf16::ToUtf8(units) == utf8 &&
                       utf16::IsUtf8(utf8) &&
                       utf8.size() == (cp < 0x80 ? 1u : cp < 0x800 ? 2u : cp < 0x10000 ? 3u : 4u);
    if (!right && ++wrong < 5) ADD_FAILURE() << "U+" << std::hex << std::uint32_t{cp};
  }
  EXPECT_EQ(wrong, 0);
}

// Bytes are well-formed UTF-8 exactly when they come back unchanged from
// UTF-16: over every string of one and two bytes, and of three that starts
// with a lead byte.
TEST(Utf16Test, WellFormedExactlyWhenTheRoundTripKeepsTheBytes) {
  int wrong = 0;
  const auto check = [&](const std::string& bytes) {
    const bool kept = utf16::ToUtf8(utf16::FromUtf8(bytes)) == bytes;
    if (kept != utf16::IsUtf8(bytes) && ++wrong < 5) {
      std::string hex;
      for (const char c : bytes) hex += std::to_string(static_cast<unsigned char>(c)) + " ";
      ADD_FAILURE() << hex;
    }
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b) {
      check({static_cast<char>(a), static_cast<char>(b)});
      if (a < 0xC0) continue;
      for (int c = 0; c < 256; ++c)
        check({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
    }
  }
  EXPECT_EQ(wrong, 0);
}

std::vector<std::uint8_t> Le(std::u16string_view units, bool oddByte = false) {
  std::vector<std::uint8_t> bytes;
  for (const char16_t u : units) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  if (oddByte) bytes.push_back(0x41);
  return bytes;
}

// A value's data as the wide query gives it: the terminating zero, or the
// last character of a value stored without one, is not part of the text.
TEST(Utf16Test, ValueTextDropsItsLastCharacter) {
  using std::literals::string_view_literals::operator""sv;
  const struct {
    const char* what;
    std::vector<std::uint8_t> data;
    std::optional<std::string> text;
  } cases[] = {
      {"no bytes", {}, std::nullopt},
      {"half a unit", {0x61}, std::nullopt},
      {"the zero alone", Le(u"\0"sv), ""},
      {"abc and its zero", Le(u"abc\0"sv), "abc"},
      {"abc without its zero", Le(u"abc"), "ab"},
      {"abc, its zero and half a unit", Le(u"abc\0"sv, true), "abc"},
      {"several scripts", Le(u"Prüfung ✓ 試験\0"sv),
       "Pr\xC3\xBC" "fung \xE2\x9C\x93 \xE8\xA9\xA6\xE9\xA8\x93"},
      {"pair before the zero", Le(u"a\U0001F600\0"sv), "a\xF0\x9F\x98\x80"},
      {"pair without a zero", Le(u"a\U0001F600"), "a"},
      {"two zeros", Le(u"ab\0\0"sv), std::string("ab\0", 3)},
      {"lone surrogate inside", Le(u"a\xD83D" "b\0"sv), "a\xEF\xBF\xBD" "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(regtext::TextOfUtf16Value(c.data.data(), c.data.size()), c.text);
  }
}

}  // namespace
