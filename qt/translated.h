// A text of the layouts in the user's language, as Qt shows it.
#pragma once

#include <QString>
#include <string_view>

#include "winutil/layout.h"

// The catalog's translation of an English source text (UTF-8), or the text
// itself where there is none; under an English or C locale always the text.
QString Translated(std::string_view source);

// The direction of the catalog's language: right to left in Arabic and
// Hebrew, whose windows are mirrored.
layout::Direction TranslatedDirection();
