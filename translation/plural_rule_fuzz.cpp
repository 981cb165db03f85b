// Any header as a plural rule: parsing and evaluating never crash, hang or
// run into undefined behaviour, and the form is always one the rule has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "translation/plural_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto rule = translation::PluralRule::Parse(text);
  if (!rule) return 0;
  for (std::uint64_t n : {0ull, 1ull, 2ull, 3ull, 5ull, 11ull, 21ull, 101ull, 4294967295ull, 18446744073709551615ull}) {
    if (rule->Index(n) >= rule->Forms()) std::abort();
  }
  return 0;
}
