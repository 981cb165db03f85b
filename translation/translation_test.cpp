#include "translation/translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using translation::Format;

namespace {

TEST(Format, ReplacesConversionsByArguments) {
  struct Case {
    const char* pattern;
    std::vector<std::string_view> arguments;
    const char* text;
  };
  const Case cases[] = {
      {"%d Days", {"7305"}, "7305 Days"},
      {"%s, %s", {"20 Years", "0 Days"}, "20 Years, 0 Days"},
      {"%2$s%1$s", {"0日", "20年"}, "20年0日"},
      {"100%% sure", {}, "100% sure"},
      {"%d Days", {}, " Days"},                // a missing argument is left out
      {"%x and %", {"1"}, "%x and %"},          // not a conversion
      {"%s %s %s", {"a", "b"}, "a b "},
      {"%9$s|%1$d", {"a"}, "|a"},
      {"%1$", {"a"}, "%1$"},
      {"", {"a"}, ""},
  };
  for (const Case& c : cases) {
    std::string text;
    switch (c.arguments.size()) {
      case 0: text = Format(c.pattern, {}); break;
      case 1: text = Format(c.pattern, {c.arguments[0]}); break;
      default: text = Format(c.pattern, {c.arguments[0], c.arguments[1]}); break;
    }
    EXPECT_EQ(text, c.text) << c.pattern;
  }
}

class CatalogFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("spanwright-catalogs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path Put(const fs::path& folder, const std::string& language) {
    const fs::path file = root_ / folder / language / "LC_MESSAGES" / "spanwright.mo";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    return file;
  }
  fs::path root_;
};

TEST_F(CatalogFolders, FirstLanguageWithACatalogInTheFirstFolderHoldingIt) {
  const std::vector<fs::path> folders = {root_ / "a", root_ / "b"};
  const fs::path frInB = Put("b", "fr");
  const fs::path deInA = Put("a", "de");
  const fs::path deInB = Put("b", "de");
  fs::create_directories(root_ / "a" / "pt_BR" / "LC_MESSAGES");  // a folder but no catalog
  using translation::FindCatalog;
  EXPECT_EQ(FindCatalog(folders, {"pt_BR", "fr", "de"}), frInB);
  EXPECT_EQ(FindCatalog(folders, {"de_DE", "de"}), deInA);
  EXPECT_EQ(FindCatalog(folders, {"ja"}), std::nullopt);
  EXPECT_EQ(FindCatalog(folders, {}), std::nullopt);
  EXPECT_EQ(FindCatalog({root_ / "b"}, {"de"}), deInB);
  // Names from the environment never lead out of the folders.
  Put("", "LC_MESSAGES");
  EXPECT_EQ(FindCatalog({root_ / "a"}, {"..", "../b/de", "..\\b\\de"}), std::nullopt);
}

TEST(CatalogFolderNames, BesideTheProgramThenTheSharedTree) {
  const auto folders = translation::CatalogFolders(fs::path("/opt/sw/bin"));
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0], fs::path("/opt/sw/bin") / "locale");
  EXPECT_EQ(folders[1], (fs::path("/opt/sw") / "share" / "locale").lexically_normal());
  EXPECT_TRUE(translation::CatalogFolders({}).empty());
  // This test's own folder.
  const fs::path here = translation::ProgramFolder();
  EXPECT_TRUE(fs::exists(here / "translation_test") || fs::exists(here / "translation_test.exe")) << here;
}

TEST(Translation, TheCatalogInUseAnswers) {
  translation::Use(translation::Catalog());
  EXPECT_EQ(translation::Text("Setup"), "Setup");
  EXPECT_EQ(translation::Text(translation::NP_("%d Days", "%d Days"), 1), "%d Days");
  EXPECT_EQ(translation::Text(translation::NP_("a day", "%d days"), 2), "%d days");
}

}  // namespace
