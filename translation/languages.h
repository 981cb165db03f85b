// Which languages the user reads, best first, as the names of catalogs to
// look for ("de_DE", "de"). An empty list: the program's own English.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace translation {

// A variable of the environment, or nothing when it is not set.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The languages of a POSIX environment. The locale of messages is LC_ALL,
// else LC_MESSAGES, else LANG (the first that is set and not empty); when
// it is C or POSIX (C.UTF-8 too) or not set at all the program speaks its
// own English, whatever LANGUAGE says. Otherwise LANGUAGE, a list of
// languages separated by ":", comes before that locale. Each language
// brings itself without its character set and then its wider forms:
// "de_DE.UTF-8@euro" gives "de_DE@euro", "de_DE", "de@euro", "de"; Chinese
// then brings its written form's catalog ("zh_HK" gives "zh_TW" last,
// "zh_SG" and "zh" give "zh_CN"). The list ends before the first English
// one, which is the source.
std::vector<std::string> PosixLanguages(const Environment& environment);

// The languages of a list of Windows display language names ("de-DE",
// "pt-BR", "sr-Latn-RS"), in the same form and with the same end; Chinese
// named by its script alone ("zh-Hant", "zh-Hans") is that script's region.
std::vector<std::string> WindowsLanguages(const std::vector<std::string>& names);

// The user's languages on this system: on Windows the display languages
// the user prefers, elsewhere those of the environment.
std::vector<std::string> UserLanguages();

}  // namespace translation
