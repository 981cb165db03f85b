// The counter's day text in the user's language, written from the
// interval's numbers: "Days" and "Years" take the forms the language gives
// each count. Without a catalog it is the program's own English, "1 Days"
// included.
#pragma once

#include <string>

#include "time/time_processor.h"
#include "translation/catalog.h"

namespace counter {

// The day text in the catalog's language: "7305 Tage", "20 лет, 0 дней".
std::string TranslatedDayText(const modTimeProcessor::Interval& interval, const translation::Catalog& catalog);

// The day text in the language in use (translation::Current()).
std::string TranslatedDayText(const modTimeProcessor::Interval& interval);

}  // namespace counter
