#include "translation/catalog.h"

#include <cstddef>
#include <fstream>
#include <iterator>

namespace translation {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// Far above this program's catalogs; a larger file is not one of them.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    word |= static_cast<std::uint32_t>(byte) << (swapped ? 8 * (3 - i) : 8 * i);
  }
  return word;
}

// Entry `index` of a table of (length, offset) pairs: the text, without
// its closing zero byte, or nothing when it lies outside the file.
std::optional<std::string_view> Entry(std::string_view bytes, std::uint32_t table, std::uint32_t index,
                                      bool swapped) {
  const std::uint64_t at = std::uint64_t{table} + std::uint64_t{index} * 8;
  if (at + 8 > bytes.size()) return std::nullopt;
  const std::uint64_t length = Word(bytes, static_cast<std::size_t>(at), swapped);
  const std::uint64_t offset = Word(bytes, static_cast<std::size_t>(at) + 4, swapped);
  if (offset + length >= bytes.size() || bytes[static_cast<std::size_t>(offset + length)] != '\0')
    return std::nullopt;
  return bytes.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// The value of a header field ("Language: de"), without the blanks around it.
std::string_view Field(std::string_view header, std::string_view name) {
  for (std::size_t line = 0; line < header.size();) {
    std::size_t end = header.find('\n', line);
    if (end == std::string_view::npos) end = header.size();
    std::string_view text = header.substr(line, end - line);
    line = end + 1;
    if (text.substr(0, name.size()) != name || text.substr(name.size(), 1) != ":") continue;
    text.remove_prefix(name.size() + 1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
      text.remove_suffix(1);
    return text;
  }
  return {};
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// True unless the header names a character set other than UTF-8.
bool IsUtf8(std::string_view header) {
  const std::string_view type = Field(header, "Content-Type");
  const std::size_t at = type.find("charset=");
  if (at == std::string_view::npos) return true;
  std::string_view charset = type.substr(at + 8);
  charset = charset.substr(0, charset.find_first_of("; "));
  return SameLetters(charset, "UTF-8") || SameLetters(charset, "UTF8");
}

}  // namespace

std::optional<Catalog> Catalog::FromBytes(std::string_view bytes) {
  if (bytes.size() < 28) return std::nullopt;
  const std::uint32_t magic = Word(bytes, 0, false);
  if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
  const bool swapped = magic == kSwappedMagic;
  const std::uint32_t major = Word(bytes, 4, swapped) >> 16;
  if (major > 1) return std::nullopt;
  const std::uint32_t count = Word(bytes, 8, swapped);
  const std::uint32_t sources = Word(bytes, 12, swapped);
  const std::uint32_t translations = Word(bytes, 16, swapped);
  // Each entry takes 8 bytes in each table, so a count the file cannot
  // hold is refused before anything is read.
  if (std::uint64_t{count} * 16 > bytes.size()) return std::nullopt;

  Catalog catalog;
  std::string_view header;
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto source = Entry(bytes, sources, i, swapped);
    const auto translation = Entry(bytes, translations, i, swapped);
    if (!source || !translation) return std::nullopt;
    if (source->empty()) {
      header = *translation;
      continue;
    }
    if (translation->empty()) continue;
    // A plural entry is found by its singular.
    const std::string_view key = source->substr(0, source->find('\0'));
    catalog.texts_.emplace(std::string(key), std::string(*translation));
  }
  if (!IsUtf8(header)) return std::nullopt;
  catalog.language_ = std::string(Field(header, "Language"));
  if (const std::string_view forms = Field(header, "Plural-Forms"); !forms.empty()) {
    if (auto rule = PluralRule::Parse(forms)) catalog.rule_ = std::move(*rule);
  }
  return catalog;
}

std::optional<Catalog> Catalog::FromFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error || size > kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return FromBytes(bytes);
}

std::string_view Catalog::Text(std::string_view source) const {
  if (texts_.empty()) return source;
  const auto found = texts_.find(source);
  if (found == texts_.end()) return source;
  // A plural entry asked for as a plain text gives its first form.
  const std::string_view text = found->second;
  return text.substr(0, text.find('\0'));
}

std::string_view Catalog::Plural(std::string_view singular, std::string_view plural, std::uint64_t n) const {
  const auto found = texts_.empty() ? texts_.end() : texts_.find(singular);
  if (found == texts_.end()) return n == 1 ? singular : plural;
  std::string_view forms = found->second;
  for (unsigned index = rule_.Index(n); index > 0; --index) {
    const std::size_t end = forms.find('\0');
    // Fewer forms than the rule names: the source's own.
    if (end == std::string_view::npos) return n == 1 ? singular : plural;
    forms.remove_prefix(end + 1);
  }
  return forms.substr(0, forms.find('\0'));
}

}  // namespace translation
