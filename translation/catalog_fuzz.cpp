// Any bytes as a catalog: the reader never crashes or reads outside them,
// and what it accepts answers every lookup.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "translation/catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto catalog = translation::Catalog::FromBytes(bytes);
  if (!catalog) return 0;
  (void)catalog->Text("Setup");
  for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 22ull}) (void)catalog->Plural("%d Days", "%d Days", n);
  return 0;
}
