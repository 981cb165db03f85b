// The text a REG_SZ value holds, from the bytes that the registry's wide
// query gives on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace regtext {

// The bytes are UTF-16LE units, the last of which is the terminating zero
// of what the store writes. The last character is dropped whatever it is,
// so that a value stored without its terminating zero loses its last
// character, as it loses its last byte away from Windows; a character of
// two units (a surrogate pair) loses both. A last odd byte is half a unit
// and dropped. Nothing when the value holds no whole unit. Units that are
// no text (a lone surrogate) become U+FFFD.
std::optional<std::string> TextOfUtf16Value(const std::uint8_t* data, std::size_t size);

}  // namespace regtext
