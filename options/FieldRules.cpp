#include "options/FieldRules.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "time/TimeProcessor.h"

namespace fieldrules {

namespace {

double Value(const QString& text) { return modTimeProcessor::ReadNumber(text.toStdString()); }

// Two-character fields cannot leave the 16-bit range; a longer text that
// does is no usable number and reads as 0.
std::int16_t Whole16(const QString& text) {
  return modTimeProcessor::WholeNumber16(text.toStdString()).value_or(0);
}

// 2 where a surrogate pair starts at `pos`, else 1: one character's length.
qsizetype StepAt(const QString& text, qsizetype pos) {
  const bool pair = text[pos].isHighSurrogate() && pos + 1 < text.size() &&
                    text[pos + 1].isLowSurrogate();
  return pair ? 2 : 1;
}

// The UTF-16 position after the first `count` characters.
qsizetype PositionAfter(const QString& text, qsizetype count) {
  qsizetype pos = 0;
  for (; count > 0 && pos < text.size(); --count) pos += StepAt(text, pos);
  return pos;
}

qsizetype CharacterCount(const QString& text) {
  qsizetype count = 0;
  for (qsizetype pos = 0; pos < text.size(); ++count) pos += StepAt(text, pos);
  return count;
}

QString LeftCharacters(const QString& text, qsizetype count) {
  return text.left(PositionAfter(text, count));
}

// Characters `first` (from 0) to `first + count - 1`; fewer at the end.
QString MidCharacters(const QString& text, qsizetype first, qsizetype count) {
  const qsizetype start = PositionAfter(text, first);
  const QString rest = text.mid(start);
  return LeftCharacters(rest, count);
}

// Minutes and seconds share one rule; `next` is the field a carry goes to.
// Returns true when it carried, so that the caller checks `next` in turn.
bool CarryField(QString& own, QString& next) {
  const std::int16_t m = Whole16(own);
  if (m < 0) {
    own = QStringLiteral("00");
    return false;
  }
  if (m < 60) return false;
  const double carried = std::floor(Value(next) + m / 60.0);
  // A negative next field stays negative here; its own check corrects it.
  next = QString::number(carried, 'f', 0);
  own = QString::number(m % 60);
  return true;
}

enum class MonthGroup { kLong, kShort, kFebruary, kOther };

MonthGroup GroupOf(const QString& month) {
  static const QStringList kLong = {"1", "3", "5", "7", "8", "10", "12"};
  static const QStringList kShort = {"4", "6", "9", "11"};
  if (kLong.contains(month)) return MonthGroup::kLong;
  if (kShort.contains(month)) return MonthGroup::kShort;
  if (month == QLatin1String("2")) return MonthGroup::kFebruary;
  return MonthGroup::kOther;
}

}  // namespace

void CheckHour(ClockFields& clock) {
  const double v = Value(clock.hour);
  if (v > 12 || v <= 0) clock.hour = QStringLiteral("12");
}

void CheckMinute(ClockFields& clock) {
  if (CarryField(clock.minute, clock.hour)) CheckHour(clock);
}

void CheckSecond(ClockFields& clock) {
  if (CarryField(clock.second, clock.minute)) CheckMinute(clock);
}

bool IsLeapYearText(const QString& year) {
  const auto y = modTimeProcessor::WholeNumber32(year.toStdString());
  return y.has_value() && *y % 4 == 0;
}

int CheckYear(const QString& month, const QString& year, int dayCount) {
  if (Value(month) != 2) return dayCount;
  const bool leap = IsLeapYearText(year);
  if (leap && dayCount == 28) return 29;
  if (!leap && dayCount == 29) return 28;
  return dayCount;
}

MonthCheck CheckMonth(const QString& month, const QString& year, int dayCount) {
  MonthCheck result{month, dayCount};
  const double v = Value(month);
  if (v < 1)
    result.month = QStringLiteral("1");
  else if (v > 12)
    result.month = QStringLiteral("12");

  switch (GroupOf(result.month)) {
    case MonthGroup::kLong:
      result.dayCount = 31;
      break;
    case MonthGroup::kShort:
      result.dayCount = 30;
      break;
    case MonthGroup::kFebruary:
      result.dayCount = IsLeapYearText(year) ? 29 : 28;
      break;
    case MonthGroup::kOther:
      break;
  }
  return result;
}

std::optional<int> CheckDay(const QString& day, int dayCount) {
  const double d = Value(day);
  if (d < 1) return 0;
  if (d > dayCount) return dayCount - 1;
  return std::nullopt;
}

QString ZoneLabel(const QString& zoneListText) {
  return QStringLiteral("GMT ") + LeftCharacters(zoneListText, 6);
}

QString SavedZone(const QString& zone) {
  return CharacterCount(zone) == 6 ? zone : QStringLiteral("+00:00");
}

QString CommittedMessage(const QString& message) {
  if (CharacterCount(message) <= 46) return message;
  return LeftCharacters(message, 44) + QStringLiteral("...");
}

QString FixLengthText(const QString& text, int length) {
  if (length < 0) return {};
  const qsizetype count = CharacterCount(text);
  if (count == length) return text;
  if (count > length) return LeftCharacters(text, length);
  return QString(length - count, QLatin1Char('0')) + text;
}

QString FieldsToTime(const SideFields& fields) {
  int h = Whole16(fields.hour);
  if (fields.pm) {
    h += 12;
    if (h == 24) h = 12;
  } else if (h == 12) {
    h = 0;
  }
  return FixLengthText(fields.year, 4) + FixLengthText(fields.month, 2) +
         FixLengthText(fields.day, 2) + FixLengthText(QString::number(std::abs(h)), 2) +
         FixLengthText(fields.minute, 2) + FixLengthText(fields.second, 2);
}

SideFields TimeToFields(const QString& time) {
  SideFields fields;
  fields.year = MidCharacters(time, 0, 4);
  fields.month = MidCharacters(time, 4, 2);
  fields.day = MidCharacters(time, 6, 2);
  int h = Whole16(MidCharacters(time, 8, 2));
  fields.pm = h >= 12;
  if (fields.pm) h -= 12;
  if (h == 0) h = 12;
  fields.hour = QString::number(h);
  fields.minute = MidCharacters(time, 10, 2);
  fields.second = MidCharacters(time, 12, 2);
  return fields;
}

}  // namespace fieldrules
