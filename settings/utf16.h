// UTF-8 and UTF-16, converted both ways without loss for well-formed text.
// What is not well formed becomes U+FFFD, the replacement character, so that
// it shows where a character was lost and never swallows its neighbours:
// each maximal part of a UTF-8 sequence that cannot go on (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a code
// point past U+10FFFF) becomes one U+FFFD, as the Unicode Standard
// recommends, and so does each UTF-16 surrogate without its other half.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace utf16 {

std::u16string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Appends the UTF-8 form of one code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace utf16
