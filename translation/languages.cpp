#include "translation/languages.h"

#include <algorithm>
#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace translation {
namespace {

bool IsEnglish(std::string_view language) {
  return language == "en" || language.substr(0, 3) == "en_" || language.substr(0, 3) == "en@";
}

// "de_DE.UTF-8@euro": "de_DE@euro", "de_DE", "de@euro", "de", each once.
void AddForms(std::string_view locale, std::vector<std::string>& out) {
  std::string_view modifier;
  if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at);
    locale = locale.substr(0, at);
  }
  locale = locale.substr(0, locale.find('.'));
  const std::string_view language = locale.substr(0, locale.find('_'));
  if (language.empty()) return;
  std::vector<std::string> forms;
  if (!modifier.empty()) forms.push_back(std::string(locale) + std::string(modifier));
  forms.emplace_back(locale);
  if (language != locale) {
    if (!modifier.empty()) forms.push_back(std::string(language) + std::string(modifier));
    forms.emplace_back(language);
  }
  // Chinese is read in one of two written forms, each with a catalog of
  // its own: the traditional characters of Taiwan, also those of Hong Kong
  // and Macao, and the simplified ones of the mainland and Singapore.
  if (language == "zh") {
    const std::string_view region = locale.substr(std::min(locale.find('_'), locale.size()));
    forms.emplace_back(region == "_TW" || region == "_HK" || region == "_MO" ? "zh_TW" : "zh_CN");
  }
  for (std::string& form : forms) {
    if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(std::move(form));
  }
}

// Languages from a list of names separated by `separator`, up to the first
// English one.
bool AddList(std::string_view list, char separator, std::vector<std::string>& out) {
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(separator), list.size());
    const std::string_view name = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    if (name.empty() || name == "C" || name == "POSIX") continue;
    if (IsEnglish(name)) return false;
    AddForms(name, out);
  }
  return true;
}

}  // namespace

std::vector<std::string> PosixLanguages(const Environment& environment) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (auto value = environment(name); value && !value->empty()) {
      locale = std::move(*value);
      break;
    }
  }
  const std::string_view base = std::string_view(locale).substr(0, locale.find_first_of(".@"));
  if (base.empty() || base == "C" || base == "POSIX") return {};
  std::vector<std::string> languages;
  if (auto list = environment("LANGUAGE"); list && !list->empty()) {
    if (!AddList(*list, ':', languages)) return languages;
  }
  AddList(locale, '\0', languages);
  return languages;
}

std::vector<std::string> WindowsLanguages(const std::vector<std::string>& names) {
  std::vector<std::string> languages;
  for (const std::string& name : names) {
    // "ll-Ssss-CC": language, an optional four-letter script, a region.
    std::vector<std::string_view> parts;
    for (std::string_view rest = name; !rest.empty();) {
      const std::size_t end = std::min(rest.find('-'), rest.size());
      parts.push_back(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    if (parts.empty() || parts[0].empty()) continue;
    std::string locale(parts[0]);
    std::transform(locale.begin(), locale.end(), locale.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    bool region = false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
      if (parts[i].size() == 2 || parts[i].size() == 3) {
        locale += '_';
        for (char c : parts[i]) locale += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        region = true;
        break;
      }
    }
    // Chinese named by its script alone ("zh-Hant"): the written form's
    // region.
    if (locale == "zh" && !region && parts.size() > 1) {
      std::string script(parts[1]);
      std::transform(script.begin(), script.end(), script.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
      if (script == "hant") locale = "zh_TW";
      if (script == "hans") locale = "zh_CN";
    }
    if (!AddList(locale, '\0', languages)) break;
  }
  return languages;
}

std::vector<std::string> UserLanguages() {
#ifdef _WIN32
  ULONG count = 0;
  ULONG size = 0;
  std::vector<std::string> names;
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring buffer(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
      // Names separated by zero characters, the list ended by an empty one;
      // language names are ASCII.
      for (std::wstring_view rest = buffer; !rest.empty() && rest.front() != L'\0';) {
        const std::size_t end = std::min(rest.find(L'\0'), rest.size());
        std::string name;
        for (wchar_t c : rest.substr(0, end)) name += static_cast<char>(c < 128 ? c : '?');
        names.push_back(std::move(name));
        rest.remove_prefix(std::min(end + 1, rest.size()));
      }
    }
  }
  if (names.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0) {
      std::string ascii;
      for (const wchar_t* c = name; *c != L'\0'; ++c) ascii += static_cast<char>(*c < 128 ? *c : '?');
      names.push_back(std::move(ascii));
    }
  }
  return WindowsLanguages(names);
#else
  return PosixLanguages([](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  });
#endif
}

}  // namespace translation
