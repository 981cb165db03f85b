#include "translation/catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using translation::Catalog;

namespace {

// A .mo file written by hand, in either byte order, without a hash table:
// the reader must not depend on msgfmt's habits.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries, bool bigEndian) {
  std::string out;
  auto word = [&](std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
      out += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  const auto count = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t sources = 28, translations = 28 + 8 * count;
  std::uint32_t text = translations + 8 * count;
  word(0x950412de);
  word(0);
  word(count);
  word(sources);
  word(translations);
  word(0);
  word(text);
  std::string texts;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> places[2];
  for (int side = 0; side < 2; ++side) {
    for (const auto& entry : entries) {
      const std::string& s = side == 0 ? entry.first : entry.second;
      places[side].push_back({static_cast<std::uint32_t>(s.size()), text});
      texts += s;
      texts += '\0';
      text += static_cast<std::uint32_t>(s.size() + 1);
    }
  }
  for (const auto& side : places)
    for (const auto& [length, offset] : side) {
      word(length);
      word(offset);
    }
  return out + texts;
}

// A literal with its inner zero bytes.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

const std::string kHeader =
    "Language: ru\nContent-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n";

const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", kHeader},
    {"Setup", "Настройка"},
    {Bytes("%d Days\0%d Days"), Bytes("%d день\0%d дня\0%d дней")},
};

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Catalog, ReadsWhatMsgfmtWrites) {
  const auto catalog = Catalog::FromFile(SPANWRIGHT_FIXTURE_MO);
  ASSERT_TRUE(catalog.has_value());
  EXPECT_EQ(catalog->Language(), "pl");
  EXPECT_EQ(catalog->Text("&Done"), "&Gotowe");
  EXPECT_EQ(catalog->Text("Zażółć"), "gęślą jaźń");
  // Fuzzy and untranslated entries are not translations; a text with a
  // context is another text.
  EXPECT_EQ(catalog->Text("Setup"), "Setup");
  EXPECT_EQ(catalog->Text("Untranslated"), "Untranslated");
  EXPECT_EQ(catalog->Text("About"), "About");
  EXPECT_EQ(catalog->Text("not in the catalog"), "not in the catalog");
  const std::pair<std::uint64_t, const char*> plurals[] = {
      {1, "%d dzień"}, {2, "%d dni"}, {4, "%d dni"}, {5, "%d dni (wiele)"}, {12, "%d dni (wiele)"},
      {22, "%d dni"}, {0, "%d dni (wiele)"}, {112, "%d dni (wiele)"}, {1024, "%d dni"}};
  for (const auto& [n, form] : plurals) EXPECT_EQ(catalog->Plural("%d Days", "%d Days", n), form) << n;
}

TEST(Catalog, ReadsBothByteOrders) {
  for (bool bigEndian : {false, true}) {
    const auto catalog = Catalog::FromBytes(MoFile(kEntries, bigEndian));
    ASSERT_TRUE(catalog.has_value()) << bigEndian;
    EXPECT_EQ(catalog->Text("Setup"), "Настройка");
    EXPECT_EQ(catalog->Plural("%d Days", "%d Days", 21), "%d день");
    EXPECT_EQ(catalog->Plural("%d Days", "%d Days", 3), "%d дня");
    EXPECT_EQ(catalog->Plural("%d Days", "%d Days", 11), "%d дней");
    // A plural entry asked for as a plain text gives its first form.
    EXPECT_EQ(catalog->Text("%d Days"), "%d день");
  }
}

TEST(Catalog, EmptyCatalogKeepsTheEnglish) {
  const Catalog english;
  EXPECT_EQ(english.Text("Setup"), "Setup");
  EXPECT_EQ(english.Plural("%d Days", "%d Days", 1), "%d Days");
  EXPECT_EQ(english.Plural("a day", "days", 1), "a day");
  EXPECT_EQ(english.Plural("a day", "days", 0), "days");
  EXPECT_EQ(english.Plural("a day", "days", 21), "days");
}

TEST(Catalog, RefusesEveryCutOfAFile) {
  const std::string whole = MoFile(kEntries, false);
  ASSERT_TRUE(Catalog::FromBytes(whole).has_value());
  for (std::size_t size = 0; size < whole.size(); ++size)
    ASSERT_FALSE(Catalog::FromBytes(whole.substr(0, size)).has_value()) << size;
}

TEST(Catalog, RefusesDamagedFiles) {
  const std::string whole = MoFile(kEntries, false);
  auto with = [&](std::size_t at, std::string_view bytes) {
    std::string damaged = whole;
    damaged.replace(at, bytes.size(), bytes);
    return damaged;
  };
  const std::pair<const char*, std::string> cases[] = {
      {"magic", with(0, "\x95\x04\x12\xdf")},
      {"major version 2", with(6, "\x02\x00")},
      {"count beyond the file", with(8, "\xff\xff\xff\x0f")},
      {"table beyond the file", with(12, "\xf0\xff\xff\xff")},
      {"text beyond the file", with(28 + 8 + 4, "\xf0\xff\xff\xff")},
      {"text and length wrap around", with(28 + 8, "\xff\xff\xff\xff")},
      {"text without its zero byte", with(28, "\x03")},
  };
  for (const auto& [what, bytes] : cases) EXPECT_FALSE(Catalog::FromBytes(bytes).has_value()) << what;
  // Texts in another character set would show as the wrong letters.
  auto latin1 = kEntries;
  latin1[0].second = "Content-Type: text/plain; charset=ISO-8859-1\n";
  EXPECT_FALSE(Catalog::FromBytes(MoFile(latin1, false)).has_value());
  latin1[0].second = "Content-Type: text/plain; charset=utf-8\n";
  EXPECT_TRUE(Catalog::FromBytes(MoFile(latin1, false)).has_value());
}

TEST(Catalog, ABrokenPluralRuleFallsBackToOneAndOther) {
  auto entries = kEntries;
  entries[0].second = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n%10==1 ?;\n";
  const auto catalog = Catalog::FromBytes(MoFile(entries, false));
  ASSERT_TRUE(catalog.has_value());
  EXPECT_EQ(catalog->Rule().Forms(), 2u);
  EXPECT_EQ(catalog->Plural("%d Days", "%d Days", 1), "%d день");
  EXPECT_EQ(catalog->Plural("%d Days", "%d Days", 5), "%d дня");
  // A rule naming a form the entry lacks: the English forms.
  entries[0].second = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=5; plural=n%5;\n";
  const auto short_ = Catalog::FromBytes(MoFile(entries, false));
  ASSERT_TRUE(short_.has_value());
  EXPECT_EQ(short_->Plural("%d Days", "%d Days", 2), "%d дней");
  EXPECT_EQ(short_->Plural("%d Days", "%d Days", 4), "%d Days");
}

TEST(Catalog, MissingOrUnreadableFileIsNoCatalog) {
  EXPECT_FALSE(Catalog::FromFile("no/such/catalog.mo").has_value());
  EXPECT_FALSE(Catalog::FromFile(".").has_value());
  EXPECT_TRUE(ReadFile(SPANWRIGHT_FIXTURE_MO).size() > 28);
}

}  // namespace
