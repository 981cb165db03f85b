// The whole choice at start, as the program makes it: the user's language
// from the system (the locale variables here, the display language under
// Windows), its catalog from the folder beside the program. CTest runs this
// program from the build's top folder, beside the catalogs it compiled,
// once under German and once under C.UTF-8.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "translation/translation.h"

namespace {

TEST(UseUserLanguage, FindsTheCatalogBesideTheProgram) {
  const char* expected = std::getenv("SPANWRIGHT_EXPECT_CATALOG");
  ASSERT_NE(expected, nullptr) << "run by CTest, which names the language expected";
  translation::UseUserLanguage();
  const translation::Catalog& catalog = translation::Current();
  if (std::string(expected).empty()) {
    EXPECT_TRUE(catalog.Empty());
    EXPECT_EQ(translation::Text("&Done"), "&Done");
    return;
  }
  EXPECT_EQ(catalog.Language(), expected);
  // The catalog in use is the one in the folder beside the program.
  const auto file = translation::FindCatalog(translation::CatalogFolders(translation::ProgramFolder()), {expected});
  ASSERT_TRUE(file.has_value());
  const auto same = translation::Catalog::FromFile(*file);
  ASSERT_TRUE(same.has_value());
  EXPECT_EQ(translation::Text("&Done"), same->Text("&Done"));
  EXPECT_NE(translation::Text("&Done"), "&Done");
}

}  // namespace
