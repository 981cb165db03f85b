// Texts cross the Windows boundary as UTF-16; inside the program they are
// UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-8 to UTF-16; a byte that is no UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view text);
// The same into `wide`, whose room is kept: a text that fits it takes no
// new memory.
void WidenInto(std::string_view text, std::wstring& wide);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view text);

}  // namespace win32
