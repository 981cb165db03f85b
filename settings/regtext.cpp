#include "settings/regtext.h"

#include "settings/utf16.h"

namespace regtext {

std::optional<std::string> TextOfUtf16Value(const std::uint8_t* data, std::size_t size) {
  std::u16string units(size / 2, u'\0');
  if (units.empty()) return std::nullopt;
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const bool pairAtEnd = units.size() >= 2 && units.back() >= 0xDC00 && units.back() <= 0xDFFF &&
                         units[units.size() - 2] >= 0xD800 && units[units.size() - 2] <= 0xDBFF;
  units.resize(units.size() - (pairAtEnd ? 2 : 1));
  return utf16::ToUtf8(units);
}

}  // namespace regtext
