#include "qt/translated.h"

#include "translation/translation.h"

QString Translated(std::string_view source) {
  const std::string_view text = translation::Text(source);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

layout::Direction TranslatedDirection() { return layout::LanguageDirection(translation::Current().Language()); }
