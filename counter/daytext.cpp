#include "counter/daytext.h"

#include <cstdint>

#include "translation/translation.h"
#include "winutil/layout.h"

namespace counter {
namespace {

using layout::N_;
using translation::NP_;

// TRANSLATORS: the counter's whole days. English writes "Days" for every
// count, 1 included; write the forms your language gives each count.
constexpr translation::PluralText kDays = NP_("%d Days", "%d Days");
// TRANSLATORS: the counter's whole years, in the years form of the day text
// ("20 Years, 0 Days"). English writes "Years" for every count.
constexpr translation::PluralText kYears = NP_("%d Years", "%d Years");
// TRANSLATORS: the years form of the day text: the years (first %s) and the
// days (second %s), as in "20 Years, 0 Days". Use %2$s and %1$s to turn them
// round.
constexpr std::string_view kYearsAndDays = N_("%s, %s");

std::uint64_t Count(std::int64_t n) { return n < 0 ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n); }

std::string Counted(const translation::Catalog& catalog, translation::PluralText text, std::int64_t n) {
  return translation::Format(catalog.Plural(text.singular, text.plural, Count(n)), {std::to_string(n)});
}

}  // namespace

std::string TranslatedDayText(const modTimeProcessor::Interval& interval, const translation::Catalog& catalog) {
  // The program's own English as it always wrote it.
  if (catalog.Empty()) return modTimeProcessor::DayText(interval);
  if (!interval.withYears) return Counted(catalog, kDays, interval.days);
  return translation::Format(catalog.Text(kYearsAndDays),
                             {Counted(catalog, kYears, interval.years), Counted(catalog, kDays, interval.yearDays)});
}

std::string TranslatedDayText(const modTimeProcessor::Interval& interval) { return TranslatedDayText(interval, translation::Current()); }

}  // namespace counter
