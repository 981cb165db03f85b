// One language's translations, read from a gettext .mo file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "translation/plural_rule.h"

namespace translation {

class Catalog {
 public:
  // The empty catalog: every text stays as the program writes it (English).
  Catalog() = default;

  // The catalog that a .mo file's bytes hold, or nothing when they are not
  // one: wrong magic number or version, a table or a text outside the
  // file, a text not ended by its zero byte, or a character set other than
  // UTF-8. A broken Plural-Forms header keeps the one-and-other rule.
  static std::optional<Catalog> FromBytes(std::string_view bytes);
  static std::optional<Catalog> FromFile(const std::filesystem::path& file);

  // The translation of a text, or the text itself when there is none.
  std::string_view Text(std::string_view source) const;

  // The form of a text that a count takes. Without a translation English's
  // rule picks: `singular` for 1, `plural` otherwise.
  std::string_view Plural(std::string_view singular, std::string_view plural, std::uint64_t n) const;

  // The header's Language field ("de", "pt_BR"); empty for the empty catalog.
  const std::string& Language() const { return language_; }
  const PluralRule& Rule() const { return rule_; }
  bool Empty() const { return texts_.empty(); }

 private:
  // Source text (the singular of a plural entry) to its translation; a
  // plural entry's forms are separated by zero bytes.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
  PluralRule rule_;
  std::string language_;
};

}  // namespace translation
