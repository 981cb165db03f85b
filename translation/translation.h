// The program's translation: the catalog of the user's language, chosen
// once at start, and the texts looked up in it. Free of any toolkit, so
// that both frontends speak through the same catalog.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "translation/catalog.h"
#include "translation/mark.h"

namespace translation {

// The gettext domain: catalogs are named spanwright.mo.
inline constexpr std::string_view kDomain = "spanwright";

// A text that takes a plural form, marked for the translation tools
// (keyword NP_:1,2); English's two forms as the program writes them.
struct PluralText {
  std::string_view singular;
  std::string_view plural;
};
constexpr PluralText NP_(std::string_view singular, std::string_view plural) { return {singular, plural}; }

// The folders that may hold catalogs (FOLDER/LANGUAGE/LC_MESSAGES/spanwright.mo),
// relative to the program's own folder so that an installed tree may move:
// "locale" beside the program (Windows, and the build tree), then
// "../share/locale" (an installed Linux tree).
std::vector<std::filesystem::path> CatalogFolders(const std::filesystem::path& programFolder);

// The folder the running program lies in; empty when it cannot be told.
std::filesystem::path ProgramFolder();

// The catalog file of the first language that has one in the first folder
// holding it, or nothing.
std::optional<std::filesystem::path> FindCatalog(const std::vector<std::filesystem::path>& folders,
                                                 const std::vector<std::string>& languages);

// Chooses the catalog for the user's languages from the program's folders
// and uses it from now on; the empty catalog when none is found or none
// reads. Called once at start, before any window.
void UseUserLanguage();

// Uses this catalog from now on.
void Use(Catalog catalog);
const Catalog& Current();

// A text in the user's language.
std::string_view Text(std::string_view source);
std::string_view Text(PluralText text, std::uint64_t n);

// The pattern with its conversions replaced by the arguments: "%s" and
// "%d" take the next one, "%2$s" the second, "%%" is a "%". A conversion
// without its argument is left out, and any other "%" stays as it is, so
// that a wrong translation shows wrongly but never fails.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace translation
