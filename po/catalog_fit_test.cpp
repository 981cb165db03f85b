// Every text of every language fits its box: each control's translated
// text, at the layout's font and as Qt draws that kind of control, within
// the control's rectangle, and no two label texts drawn over each other.
// Japanese is drawn with the CJK face Debian's desktops use for it.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "about/layout.h"
#include "counter/daytext.h"
#include "counter/layout.h"
#include "options/layout.h"
#include "qt/caption_label.h"
#include "qt/classic_style.h"
#include "qt/fonts.h"
#include "qt/ink_rows.h"
#include "qt/label_text.h"
#include "translation/catalog.h"
#include "translation/translation.h"
#include "winutil/layout.h"

namespace {

using translation::Catalog;

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The languages built, each with its catalog; "en" is the program's own.
std::vector<std::pair<std::string, Catalog>> Languages() {
  std::vector<std::pair<std::string, Catalog>> languages{{"en", Catalog()}};
  const QStringList names = QString::fromUtf8(SPANWRIGHT_LANGUAGES).split(QLatin1Char(','));
  for (const QString& name : names) {
    const auto file = std::filesystem::path(SPANWRIGHT_CATALOG_DIR) / name.toStdString() / "LC_MESSAGES" /
                      "spanwright.mo";
    auto catalog = Catalog::FromFile(file);
    if (!catalog) qFatal("no catalog at %s", file.string().c_str());
    languages.emplace_back(name.toStdString(), std::move(*catalog));
  }
  return languages;
}

QFont FontOf(const layout::Font& font, const layout::Form& form) {
  const layout::Font& chosen = font.family.empty() ? form.font : font;
  if (chosen.family.empty()) return QApplication::font();
  return NamedFont(Q(chosen.family), chosen.points, chosen.bold);
}

QRect PixelRect(const layout::Row& row);

// The options dialog draws its help text smaller when the face is wider
// than the one the layout was drawn for, by the rule every frontend fits
// it with, until the English fits; a translation is measured at the size
// the English gets.
QFont HelpFont(const layout::Row& row, const layout::Form& form);

QRect PixelRect(const layout::Row& row) {
  return QRect(layout::ToPixels(row.left), layout::ToPixels(row.top), layout::ToPixels(row.width),
               layout::ToPixels(row.height));
}

// What a text needs of its box and what the box gives it, in pixels.
struct Need {
  int width = 0, height = 0;  // the text as drawn
  int room = 0, rows = 0;     // the box's room for it
  bool Fits() const { return width <= room && height <= rows; }
};

// The rows of background kept between the day text and the time below it.
constexpr int kDayTimeGap = 2;

// The focus frame's line and the air left between it and a text, in pixels.
constexpr int kFocusLine = 1;
constexpr int kAir = 1;

// The room a kind of control leaves its text inside its rectangle, by the
// style's own measure (a button's frame and focus frame, a check box's
// mark, a list's arrow).
QRect ContentRect(const layout::Row& row, const QFont& font, const QString& text) {
  const QRect box(QPoint(0, 0), PixelRect(row).size());
  switch (row.kind) {
    case layout::Kind::kButton: {
      // Inside the dotted frame a focused button draws around its text,
      // with a pixel of air on each side of the text.
      QPushButton button(text);
      button.setFont(font);
      QStyleOptionButton option;
      option.initFrom(&button);
      option.text = text;
      option.rect = box;
      const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
      const QRect focus = button.style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, &button);
      return contents.intersected(focus.adjusted(kFocusLine + kAir, 0, -(kFocusLine + kAir), 0));
    }
    case layout::Kind::kCheck:
    case layout::Kind::kOption: {
      const bool check = row.kind == layout::Kind::kCheck;
      QCheckBox box_(text);
      box_.setFont(font);
      QStyleOptionButton option;
      option.initFrom(&box_);
      option.text = text;
      option.rect = box;
      return box_.style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents,
                                          &option, &box_);
    }
    case layout::Kind::kFrame: {
      // A frame's caption: the group box's own smallest width for it.
      QGroupBox group(text);
      group.setFont(font);
      return QRect(0, 0, box.width() - (group.minimumSizeHint().width() - QFontMetrics(font).horizontalAdvance(text)),
                   box.height());
    }
    case layout::Kind::kList:
    case layout::Kind::kCombo: {
      QComboBox list;
      list.setFont(font);
      QStyleOptionComboBox option;
      option.initFrom(&list);
      option.rect = box;
      return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    }
    default: return box;
  }
}

// How far down a wrapped text's ink reaches: its lines' spacing, and the
// glyphs of the last line. A face that Qt falls back to for letters the
// named face lacks (Japanese) brings a taller line, whose room below the
// glyphs is not the text.
int WrappedInkHeight(const QFont& font, const QString& text, int width) {
  QTextLayout lines(text, font);
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WordWrap);
  lines.setTextOption(option);
  lines.beginLayout();
  qreal y = 0;
  QTextLine last;
  for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
    last = line;
  }
  lines.endLayout();
  if (!last.isValid()) return 0;
  const QString lastText = text.mid(last.textStart(), last.textLength());
  const QRect ink = QFontMetrics(font).tightBoundingRect(lastText);
  // The labels draw their lines on their own face's baseline.
  return qCeil(last.y() + last.ascent() + ink.bottom() + 1) - FallbackDrop(font, text);
}

Need Measure(const layout::Row& row, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  const QRect room = ContentRect(row, font, text);
  Need need{0, 0, room.width(), room.height()};
  if (row.kind == layout::Kind::kLabel && row.align == layout::Align::kWrap) {
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                              Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    need.width = needed.width();
    need.height = WrappedInkHeight(font, text, room.width());
  } else {
    need.width = metrics.size(Qt::TextShowMnemonic, text).width();
    need.height = row.kind == layout::Kind::kLabel ? metrics.height() : 0;
  }
  return need;
}

// The ink of a label's text lines where the label draws them, for telling
// whether two labels draw over each other.
std::vector<QRectF> Ink(const layout::Row& row, const QFont& font, const QString& text) {
  const QRectF box = PixelRect(row);
  QTextLayout lines(text, font);
  QTextOption option(row.align == layout::Align::kRight    ? Qt::AlignRight
                     : row.align == layout::Align::kCentre ? Qt::AlignHCenter
                                                           : Qt::AlignLeft);
  option.setWrapMode(row.align == layout::Align::kWrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  lines.setTextOption(option);
  lines.beginLayout();
  qreal y = 0;
  for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
    line.setLineWidth(box.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  lines.endLayout();
  // Labels that do not wrap are centred vertically; every label draws its
  // lines on its own face's baseline.
  const qreal top = (row.align == layout::Align::kWrap ? box.top() : box.top() + (box.height() - y) / 2) -
                    FallbackDrop(font, text);
  std::vector<QRectF> ink;
  for (int i = 0; i < lines.lineCount(); ++i) {
    const QTextLine line = lines.lineAt(i);
    QRectF drawn = line.naturalTextRect().translated(box.left(), top);
    // The ink of the line: from its ascent's cap height to the baseline and
    // a little below, not the whole line spacing.
    const qreal baseline = drawn.top() + line.ascent();
    drawn.setTop(baseline - QFontMetricsF(font).capHeight());
    drawn.setBottom(baseline + line.descent() / 2);
    ink.push_back(drawn);
  }
  return ink;
}

QFont HelpFont(const layout::Row& row, const layout::Form& form) {
  QFont font = FontOf(row.font, form);
  if (row.name != "lblMsghelp") return font;
  QFont trial = font;
  font.setPointSizeF(layout::FittedPoints(font.pointSizeF(), [&](double points) {
    trial.setPointSizeF(points);
    return Measure(row, trial, Q(row.text)).Fits();
  }));
  return font;
}

// The rows of device pixels a counter caption inks, as the counter window
// draws it, in the window's coordinates: first and last; -1 when it inks none.
std::pair<int, int> InkRowsOf(const layout::Row& row, const QFont& font, const QString& text) {
  CaptionLabel label(nullptr, false);
  label.setFont(font);
  label.setText(text);
  const QRect place = PixelRect(row);
  label.setFixedSize(place.size());
  const auto [first, last] = InkRows(label);
  return {first < 0 ? -1 : place.top() + first, last < 0 ? -1 : place.top() + last};
}

// The widest day texts a lifetime's count shows, as the counter writes
// them: every plural form of the language, the years form's longest numbers.
std::vector<QString> DayTexts(const Catalog& catalog) {
  std::vector<QString> texts;
  modTimeProcessor::Interval interval;
  for (std::int64_t n : {1, 2, 5, 21, 22, 25, 99999}) {
    interval.days = n;
    texts.push_back(Q(counter::TranslatedDayText(interval, catalog)));
  }
  interval.withYears = true;
  for (std::int64_t y : {1, 2, 5, 21, 22, 25, 99}) {
    for (std::int64_t d : {1, 2, 5, 21, 22, 25, 365}) {
      interval.years = y;
      interval.yearDays = d;
      texts.push_back(Q(counter::TranslatedDayText(interval, catalog)));
    }
  }
  return texts;
}

}  // namespace

class CatalogFitTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    UseClassicStyle();
    // The face Debian's desktops draw Japanese with, which the package recommends.
    QVERIFY2(QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK JP")),
             "install fonts-noto-cjk");
    languages_ = Languages();
  }

  void everyTextFitsItsBox_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("form");
    const layout::Form* forms[] = {&counter::kForm, &options::kForm, &about::kForm};
    for (int l = 0; l < static_cast<int>(languages_.size()); ++l)
      for (int f = 0; f < 3; ++f)
        QTest::addRow("%s %s", languages_[static_cast<std::size_t>(l)].first.c_str(),
                      std::string(forms[f]->name).c_str())
            << l << f;
  }
  // Every text reads whole in its box, in every language and in English:
  // a caption within its control, a zone entry within the text area
  // beside the closed list's arrow, every day text within its label.
  void everyTextFitsItsBox() {
    QFETCH(int, language);
    QFETCH(int, form);
    const layout::Form* forms[] = {&counter::kForm, &options::kForm, &about::kForm};
    const layout::Form& shown = *forms[form];
    const Catalog& catalog = languages_[static_cast<std::size_t>(language)].second;
    QStringList faults;
    auto check = [&](const layout::Row& row, const QFont& font, const QString& text) {
      const Need need = Measure(row, font, text);
      if (!need.Fits())
        faults << QStringLiteral("%1 \"%2\": needs %3 x %4 px of %5 x %6")
                      .arg(Q(row.name), text).arg(need.width).arg(need.height).arg(need.room).arg(need.rows);
    };
    std::vector<std::pair<const layout::Row*, std::vector<QRectF>>> inks;
    for (const layout::Row& row : shown.rows) {
      if (row.text.empty()) continue;
      const QFont font = HelpFont(row, shown);
      const QString text = Q(catalog.Text(row.text));
      check(row, font, text);
      if (row.kind == layout::Kind::kLabel) inks.emplace_back(&row, Ink(row, font, text));
    }
    // Labels whose boxes overlap must not draw their texts over each other.
    for (std::size_t a = 0; a < inks.size(); ++a)
      for (std::size_t b = a + 1; b < inks.size(); ++b) {
        if (inks[a].first->parent != inks[b].first->parent) continue;
        for (const QRectF& one : inks[a].second)
          for (const QRectF& other : inks[b].second)
            if (one.intersects(other))
              faults << QStringLiteral("%1 and %2 draw over each other").arg(Q(inks[a].first->name), Q(inks[b].first->name));
      }

    if (&shown == &options::kForm) {
      const layout::Row* list = layout::Find(options::kForm, "cmbTimeZone_0");
      QVERIFY(list != nullptr);
      const QFont font = FontOf(list->font, shown);
      for (std::string_view entry : options::kZoneEntries) {
        check(*list, font, Q(catalog.Text(entry)));
        // The zone is read from the first six characters.
        if (catalog.Text(entry).substr(0, 6) != entry.substr(0, 6))
          faults << QStringLiteral("zone \"%1\" does not begin with %2").arg(Q(catalog.Text(entry)), Q(entry.substr(0, 6)));
      }
    }
    if (&shown == &counter::kForm) {
      const layout::Row* day = layout::Find(counter::kForm, "lblDispDay");
      QVERIFY(day != nullptr);
      for (const QString& text : DayTexts(catalog)) check(*day, FontOf(day->font, shown), text);
      // The day text ends above the large time, with rows of the background
      // between them, in whatever face draws its letters.
      const layout::Row* time = layout::Find(counter::kForm, "lblDispTime");
      QVERIFY(time != nullptr);
      const int timeTop = InkRowsOf(*time, FontOf(time->font, shown), QStringLiteral("88:88:88")).first;
      for (const QString& text : DayTexts(catalog)) {
        const int dayBottom = InkRowsOf(*day, FontOf(day->font, shown), text).second;
        if (timeTop - dayBottom - 1 < kDayTimeGap)
          faults << QStringLiteral("lblDispDay \"%1\" ends at row %2, %3 rows above the time").arg(text).arg(dayBottom)
                        .arg(timeTop - dayBottom - 1);
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("\n"))));
  }

  // The measures catch what they are for: a text made longer than its box
  // fails, in any face, and so do two labels drawn over each other.
  void aTooLongTextIsFound() {
    struct Case {
      const char* row;
      QString text;
      bool fits;
    };
    const Case cases[] = {
        {"cmdDone", QStringLiteral("&Done"), true},
        {"cmdDone", QStringLiteral("&Done and saved"), false},
        {"chkYear", QStringLiteral("Show Year"), true},
        {"chkYear", QStringLiteral("Show the Years"), false},
        {"optTgtSpc_0", QStringLiteral("Specific Time"), true},
        {"optTgtSpc_0", QStringLiteral("A Very Specific Time"), false},
        {"fraSource", QStringLiteral("Source Time"), true},
        {"fraSource", QString(40, QLatin1Char('M')), false},
        {"lblZone_2", QStringLiteral("Source:"), true},
        {"lblZone_2", QStringLiteral("Sources:"), false},
        {"cmdCloseMsg", QString::fromUtf8("閉じる(&C)"), true},
        {"cmdCloseMsg", QString::fromUtf8("閉じてください(&C)"), false},
    };
    for (const Case& c : cases) {
      const layout::Row* row = layout::Find(options::kForm, c.row);
      QVERIFY(row != nullptr);
      const Need need = Measure(*row, FontOf(row->font, options::kForm), c.text);
      QVERIFY2(need.Fits() == c.fits, qPrintable(QStringLiteral("%1 \"%2\": %3 of %4").arg(QLatin1String(c.row), c.text)
                                                     .arg(need.width).arg(need.room)));
    }
    const layout::Row* date = layout::Find(about::kForm, "lblDate");
    const layout::Row* notice = layout::Find(about::kForm, "lblExplain_1");
    QVERIFY(date && notice);
    const QFont font = FontOf({}, about::kForm);
    auto overlap = [&](const QString& text) {
      for (const QRectF& one : Ink(*date, font, QStringLiteral("Jan 25, MM")))
        for (const QRectF& other : Ink(*notice, font, text))
          if (one.intersects(other)) return true;
      return false;
    };
    QVERIFY(!overlap(Q(notice->text)));
    QVERIFY(overlap(Q(notice->text) + QString(60, QLatin1Char('x'))));
  }

private:
  std::vector<std::pair<std::string, Catalog>> languages_;
};

QTEST_MAIN(CatalogFitTest)
#include "catalog_fit_test.moc"
