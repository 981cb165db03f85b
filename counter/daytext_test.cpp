#include "counter/daytext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using modTimeProcessor::Interval;
using translation::Catalog;

Catalog CatalogOf(const char* language) {
  const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / language / "LC_MESSAGES" / "spanwright.mo";
  auto catalog = Catalog::FromFile(file);
  EXPECT_TRUE(catalog.has_value()) << file;
  return catalog ? std::move(*catalog) : Catalog();
}

Interval Days(std::int64_t days) {
  Interval interval;
  interval.days = days;
  return interval;
}
Interval YearsAndDays(std::int64_t years, std::int64_t days) {
  Interval interval;
  interval.withYears = true;
  interval.years = years;
  interval.yearDays = days;
  return interval;
}

// Without a catalog the counter writes what it always wrote, "1 Days" too.
TEST(TranslatedDayText, WithoutACatalogIsTheEnglishAsWritten) {
  const Catalog english;
  for (std::int64_t n : {0, 1, 2, 11, 21, 7305, 15343, 3652424}) {
    EXPECT_EQ(counter::TranslatedDayText(Days(n), english), modTimeProcessor::DayText(Days(n)));
    EXPECT_EQ(counter::TranslatedDayText(YearsAndDays(n % 10000, n % 366), english),
              modTimeProcessor::DayText(YearsAndDays(n % 10000, n % 366)));
  }
  EXPECT_EQ(counter::TranslatedDayText(Days(1), english), "1 Days");
  EXPECT_EQ(counter::TranslatedDayText(YearsAndDays(20, 0), english), "20 Years, 0 Days");
}

// The words take the form each language gives the count: the catalogs'
// plural rules pick among their forms.
TEST(TranslatedDayText, WordsFollowEachLanguagesPluralRules) {
  struct Case {
    const char* language;
    Interval interval;
    const char* text;
  };
  const Case cases[] = {
      {"de", Days(1), "1 Tag"},
      {"de", Days(0), "0 Tage"},
      {"de", YearsAndDays(1, 365), "1 Jahr, 365 Tage"},
      {"fr", Days(0), "0 jour"},  // French takes the singular for 0 and 1
      {"fr", Days(2), "2 jours"},
      {"pt_BR", YearsAndDays(1, 0), "1 ano, 0 dia"},
      {"ru", Days(1), "1 день"},
      {"ru", Days(3), "3 дня"},
      {"ru", Days(11), "11 дней"},
      {"ru", Days(21), "21 день"},
      {"ru", Days(112), "112 дней"},
      {"ru", YearsAndDays(20, 0), "20 лет, 0 дней"},
      {"ru", YearsAndDays(42, 3), "42 года, 3 дня"},
      {"uk", YearsAndDays(21, 24), "21 рік, 24 дні"},
      {"pl", Days(1), "1 dzień"},
      {"pl", Days(22), "22 dni"},
      {"pl", YearsAndDays(22, 5), "22 lata, 5 dni"},
      {"pl", YearsAndDays(12, 1), "12 lat, 1 dzień"},
      {"ja", YearsAndDays(20, 0), "20年0日"},
      {"ja", Days(7305), "7305日"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(counter::TranslatedDayText(c.interval, CatalogOf(c.language)), c.text) << c.language;
  }
}

}  // namespace
