#include "translation/translation.h"

#include <system_error>
#include <utility>

#include "translation/languages.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace translation {
namespace {

Catalog& Installed() {
  static Catalog catalog;
  return catalog;
}

}  // namespace

std::vector<std::filesystem::path> CatalogFolders(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) return {};
  return {programFolder / "locale", (programFolder / ".." / "share" / "locale").lexically_normal()};
}

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  return std::filesystem::path(name).parent_path();
#else
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
#endif
}

std::optional<std::filesystem::path> FindCatalog(const std::vector<std::filesystem::path>& folders,
                                                 const std::vector<std::string>& languages) {
  const std::string file = std::string(kDomain) + ".mo";
  for (const std::string& language : languages) {
    // A language name is a file name here: nothing that climbs out of the folder.
    if (language.find_first_of("/\\") != std::string::npos || language == "." || language == "..")
      continue;
    for (const std::filesystem::path& folder : folders) {
      std::filesystem::path candidate = folder / language / "LC_MESSAGES" / file;
      std::error_code error;
      if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
  }
  return std::nullopt;
}

void UseUserLanguage() {
  const auto file = FindCatalog(CatalogFolders(ProgramFolder()), UserLanguages());
  if (!file) return Use(Catalog());
  auto catalog = Catalog::FromFile(*file);
  Use(catalog ? std::move(*catalog) : Catalog());
}

void Use(Catalog catalog) { Installed() = std::move(catalog); }

const Catalog& Current() { return Installed(); }

std::string_view Text(std::string_view source) { return Installed().Text(source); }

std::string_view Text(PluralText text, std::uint64_t n) {
  return Installed().Plural(text.singular, text.plural, n);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // "%N$" picks argument N (1 to 9).
    std::size_t at = i + 1;
    std::optional<std::size_t> position;
    if (at + 2 < pattern.size() && pattern[at] >= '1' && pattern[at] <= '9' && pattern[at + 1] == '$') {
      position = static_cast<std::size_t>(pattern[at] - '1');
      at += 2;
    }
    if (pattern[at] != 's' && pattern[at] != 'd') {
      out += pattern[i];
      continue;
    }
    const std::size_t index = position ? *position : next++;
    if (index < arguments.size()) out += *(arguments.begin() + index);
    i = at;
  }
  return out;
}

}  // namespace translation
