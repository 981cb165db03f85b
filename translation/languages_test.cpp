#include "translation/languages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using translation::PosixLanguages;
using translation::WindowsLanguages;

namespace {

using Strings = std::vector<std::string>;

struct PosixCase {
  const char* what;
  std::map<std::string, std::string> environment;
  Strings languages;
};

const PosixCase kPosixCases[] = {
    {"nothing set: the program's English", {}, {}},
    {"LANG alone", {{"LANG", "de_DE.UTF-8"}}, {"de_DE", "de"}},
    {"a modifier", {{"LANG", "de_DE.UTF-8@euro"}}, {"de_DE@euro", "de_DE", "de@euro", "de"}},
    {"a language alone", {{"LANG", "ja"}}, {"ja"}},
    {"LC_MESSAGES before LANG", {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, {"pl_PL", "pl"}},
    {"LC_ALL before both",
     {{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}, {"LC_ALL", "uk_UA.UTF-8"}},
     {"uk_UA", "uk"}},
    {"an empty LC_ALL does not count", {{"LC_ALL", ""}, {"LANG", "it_IT.UTF-8"}}, {"it_IT", "it"}},
    {"C", {{"LANG", "C"}}, {}},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, {}},
    {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, {}},
    {"LANGUAGE is not read under C", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "de"}}, {}},
    {"LANGUAGE is not read without a locale", {{"LANGUAGE", "de"}}, {}},
    {"LANGUAGE before the locale", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:fr"}},
     {"pt_BR", "pt", "fr", "de_DE", "de"}},
    {"LANGUAGE's empty members skipped", {{"LANG", "nl_NL.UTF-8"}, {"LANGUAGE", "::es:"}},
     {"es", "nl_NL", "nl"}},
    {"English ends the list", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:en:es"}}, {"fr"}},
    {"English locale", {{"LANG", "en_GB.UTF-8"}}, {}},
    {"English locale after LANGUAGE", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru"}}, {"ru"}},
    {"en_US first", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:de"}}, {}},
    {"a language twice", {{"LANG", "de_AT.UTF-8"}, {"LANGUAGE", "de"}}, {"de", "de_AT"}},
    {"Chinese of Taiwan", {{"LANG", "zh_TW.UTF-8"}}, {"zh_TW", "zh"}},
    {"Chinese of Hong Kong: the traditional characters", {{"LANG", "zh_HK.UTF-8"}}, {"zh_HK", "zh", "zh_TW"}},
    {"Chinese of Singapore: the simplified ones", {{"LANG", "zh_SG.UTF-8"}}, {"zh_SG", "zh", "zh_CN"}},
    {"Chinese alone", {{"LANG", "zh"}}, {"zh", "zh_CN"}},
};

TEST(PosixLanguages, FollowTheLocaleVariables) {
  for (const PosixCase& c : kPosixCases) {
    const auto environment = [&](std::string_view name) -> std::optional<std::string> {
      const auto found = c.environment.find(std::string(name));
      if (found == c.environment.end()) return std::nullopt;
      return found->second;
    };
    EXPECT_EQ(PosixLanguages(environment), c.languages) << c.what;
  }
}

TEST(WindowsLanguages, FollowTheDisplayLanguages) {
  const std::pair<Strings, Strings> cases[] = {
      {{"de-DE"}, {"de_DE", "de"}},
      {{"pt-BR", "es-ES"}, {"pt_BR", "pt", "es_ES", "es"}},
      {{"sr-Latn-RS"}, {"sr_RS", "sr"}},
      {{"JA-jp"}, {"ja_JP", "ja"}},
      {{"zh-CN"}, {"zh_CN", "zh"}},
      {{"zh-Hant-HK"}, {"zh_HK", "zh", "zh_TW"}},
      {{"zh-MO"}, {"zh_MO", "zh", "zh_TW"}},
      {{"zh-Hant"}, {"zh_TW", "zh"}},
      {{"zh-Hans"}, {"zh_CN", "zh"}},
      {{"nb-NO"}, {"nb_NO", "nb"}},
      {{"uk"}, {"uk"}},
      {{"fr-FR", "en-US", "de-DE"}, {"fr_FR", "fr"}},
      {{"en-GB", "de-DE"}, {}},
      {{"", "-", "nl-NL"}, {"nl_NL", "nl"}},
      {{}, {}},
  };
  for (const auto& [names, languages] : cases) {
    EXPECT_EQ(WindowsLanguages(names), languages) << (names.empty() ? "" : names.front());
  }
}

// Run by CTest a second time with LC_ALL=de_DE.UTF-8 (natively and under
// Wine, which takes the display language from it) and the language the
// system is then to report first.
TEST(UserLanguages, FollowTheSystem) {
  const char* expected = std::getenv("SPANWRIGHT_EXPECT_LANGUAGE");
  if (expected == nullptr) GTEST_SKIP() << "run by CTest with LANG set";
  const Strings languages = translation::UserLanguages();
  ASSERT_FALSE(languages.empty());
  EXPECT_EQ(languages.front(), expected);
  EXPECT_EQ(languages.back(), "de");
}

}  // namespace
