// Keep-on-top, free of any toolkit: the counter window's flag is a 16-bit
// truth value (-1 true, 0 false). Only -1 keeps a window above the others,
// and only then does an open dialog take the band over and hand it back.
#pragma once

#include <cstdint>

namespace topmost {

constexpr bool KeepsOnTop(std::int16_t flag) { return flag == -1; }

}  // namespace topmost
