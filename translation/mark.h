// Marks a text a user reads, so that the translation tools find it
// (keyword N_); the text itself is the English source, and a frontend
// shows its translation.
#pragma once

#include <string_view>

namespace translation {

constexpr std::string_view N_(std::string_view text) { return text; }

}  // namespace translation
