#include "qt/classic_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QtTest>
#include <functional>
#include <memory>

#include "qt/button_face.h"
#include "qt/drawn_contrast.h"

using drawncontrast::ContrastRatio;

namespace {

enum class Control { kOption, kCheck, kList, kTypedList, kText, kFacedButton, kPlainButton };

// A black window, as the options dialog is, holding one control coloured
// as the dialog colours it, and a second control to take the focus away.
struct Host {
  explicit Host(Control kind) : window(nullptr, Qt::FramelessWindowHint) {
    window.setGeometry(40, 40, 220, 90);
    QPalette black = window.palette();
    black.setColor(QPalette::Window, Qt::black);
    window.setPalette(black);
    window.setAutoFillBackground(true);
    control = Make(kind);
    control->setGeometry(16, 16, kind == Control::kText ? 40 : 130, kind == Control::kOption ? 17 : 24);
    other = new QLineEdit(&window);
    other->setGeometry(16, 60, 40, 20);
  }

  QWidget* Make(Control kind) {
    QWidget* made = nullptr;
    QPalette palette = window.palette();
    switch (kind) {
      case Control::kOption:
      case Control::kCheck:
        made = kind == Control::kOption ? static_cast<QWidget*>(new QRadioButton("Use Current Time", &window))
                                        : new QCheckBox("Show Year", &window);
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button}) palette.setColor(role, Qt::black);
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
          palette.setColor(role, QColor(0x80, 0xFF, 0xFF));
        made->setAutoFillBackground(true);
        break;
      case Control::kList:
      case Control::kTypedList: {
        auto* box = new QComboBox(&window);
        box->setEditable(kind == Control::kTypedList);
        box->addItems({"12", "+08:00 (Taipei)"});
        made = box;
        if (kind == Control::kTypedList) {
          palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0x80));
          palette.setColor(QPalette::Text, Qt::black);
        }
        break;
      }
      case Control::kText:
        made = new QLineEdit("1981", &window);
        palette.setColor(QPalette::Base, QColor(0xFF, 0xC0, 0x80));
        palette.setColor(QPalette::Text, Qt::black);
        break;
      case Control::kFacedButton:
      case Control::kPlainButton: {
        auto* button = new QPushButton("&Done", &window);
        if (kind == Control::kFacedButton) {
          SetButtonFace(*button, QColor(0x80, 0xFF, 0xFF));
          button->setDefault(true);
          palette = button->palette();
        }
        made = button;
        break;
      }
    }
    made->setPalette(palette);
    return made;
  }

  QWidget window;
  QWidget* control = nullptr;
  QWidget* other = nullptr;
};

// Drawn with the desktop palette `desktop`, the program's style in use.
QImage Drawn(Control kind, const QPalette& desktop, const std::function<QRect(QWidget&)>& part) {
  QApplication::setPalette(desktop);
  Host host(kind);
  host.window.show();
  if (!QTest::qWaitForWindowExposed(&host.window)) return {};
  const QImage whole = host.control->grab().toImage();
  const qreal ratio = whole.devicePixelRatio();
  const QRect area = part(*host.control);
  return whole.copy(QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()));
}

QStyleOptionButton ButtonOption(QWidget& control) {
  QStyleOptionButton option;
  option.initFrom(&control);
  return option;
}

// The indicator of an option button or check box, or the arrow button of a
// list, within the control.
QRect IndicatorOrArrow(QWidget& control) {
  QStyle& style = *control.style();
  if (qobject_cast<QRadioButton*>(&control) != nullptr) {
    const QStyleOptionButton option = ButtonOption(control);
    return style.subElementRect(QStyle::SE_RadioButtonIndicator, &option, &control);
  }
  if (qobject_cast<QCheckBox*>(&control) != nullptr) {
    const QStyleOptionButton option = ButtonOption(control);
    return style.subElementRect(QStyle::SE_CheckBoxIndicator, &option, &control);
  }
  QStyleOptionComboBox option;
  option.initFrom(&control);
  option.editable = static_cast<QComboBox&>(control).isEditable();
  return style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &control);
}

QColor MostCommonColour(const QImage& image) {
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
  QRgb most = 0;
  int best = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > best) best = it.value(), most = it.key();
  return QColor(most);
}

// The runs of colours other than `background` along one row of pixels,
// from `from` towards `step`, until the first background pixel after a run.
QList<QColor> RunsAcross(const QImage& image, QPoint from, QPoint step, QRgb background, QList<int>* widths) {
  QList<QColor> runs;
  QPoint at = from;
  while (QRect(QPoint(), image.size()).contains(at) && image.pixel(at) == background) at += step;
  while (QRect(QPoint(), image.size()).contains(at) && image.pixel(at) != background) {
    if (runs.isEmpty() || QColor(image.pixel(at)) != runs.last()) {
      runs.append(QColor(image.pixel(at)));
      widths->append(0);
    }
    ++widths->last();
    at += step;
  }
  return runs;
}

}  // namespace

class ClassicStyleTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    desktop_ = QApplication::palette();
    UseClassicStyle();
  }
  void cleanup() { QApplication::setPalette(desktop_); }

  void controls_data() {
    QTest::addColumn<Control>("kind");
    QTest::newRow("option button") << Control::kOption;
    QTest::newRow("check box") << Control::kCheck;
    QTest::newRow("list") << Control::kList;
    QTest::newRow("list with typing") << Control::kTypedList;
  }

  // An empty indicator and a list's arrow are drawn alike on a light and a
  // dark desktop, and stand out at least 3:1: the indicator from the black
  // window around it, the arrow from its button.
  void indicatorsAndArrowsWhateverTheDesktop_data() { controls_data(); }
  void indicatorsAndArrowsWhateverTheDesktop() {
    QFETCH(Control, kind);
    const QImage light = Drawn(kind, desktop_, IndicatorOrArrow);
    const QImage dark = Drawn(kind, drawncontrast::DarkDesktopPalette(), IndicatorOrArrow);
    QVERIFY(!light.isNull() && !dark.isNull());
    QCOMPARE(dark, light);

    const QColor face = MostCommonColour(dark);
    if (kind == Control::kOption || kind == Control::kCheck) {
      QVERIFY2(ContrastRatio(face, Qt::black) >= 3.0,
               qPrintable(QStringLiteral("indicator %1 on black").arg(face.name())));
    } else {
      const double arrow = drawncontrast::TextContrastInArea(dark, dark.rect());
      QVERIFY2(arrow >= 3.0, qPrintable(QStringLiteral("arrow at %1:1 on %2").arg(arrow).arg(face.name())));
    }
  }

  // Every control that takes the focus shows it as soon as it has it,
  // given by the program and not by a key, in pixels that stand out at
  // least 3:1 from what they cover, over more than a text cursor's column.
  void focusShowsAtOnce_data() {
    QTest::addColumn<Control>("kind");
    QTest::addColumn<bool>("darkDesktop");
    const std::pair<const char*, Control> kinds[] = {
        {"option button", Control::kOption}, {"check box", Control::kCheck},
        {"list", Control::kList},            {"list with typing", Control::kTypedList},
        {"text box", Control::kText},        {"coloured default button", Control::kFacedButton},
        {"plain button", Control::kPlainButton}};
    for (const auto& [name, kind] : kinds) {
      QTest::addRow("%s", name) << kind << false;
      QTest::addRow("%s, dark desktop", name) << kind << true;
    }
  }
  void focusShowsAtOnce() {
    QFETCH(Control, kind);
    QFETCH(bool, darkDesktop);
    QApplication::setPalette(darkDesktop ? drawncontrast::DarkDesktopPalette() : desktop_);
    Host host(kind);
    host.window.show();
    QApplication::setActiveWindow(&host.window);
    QVERIFY(QTest::qWaitForWindowActive(&host.window));
    host.other->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(host.other->hasFocus());
    const QImage without = host.control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    host.control->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(host.control->hasFocus() || host.control->isAncestorOf(QApplication::focusWidget()));
    const QImage with = host.control->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // More than a text cursor: a frame around a part of the control.
    const QRect mark = drawncontrast::StandingOut(with, without);
    const int least = qCeil(3 * with.devicePixelRatio());
    QVERIFY2(mark.width() > least && mark.height() > least,
             qPrintable(QStringLiteral("the focus shows in %1 x %2 pixels").arg(mark.width()).arg(mark.height())));
  }

  // A frame with a caption: a dark line and a light line inside it, each a
  // whole number of device pixels and at least one logical pixel wide, on
  // the left side and on the top right of the caption, both standing out
  // from the black form.
  void framesAreEtched_data() {
    QTest::addColumn<bool>("darkDesktop");
    QTest::newRow("light desktop") << false;
    QTest::newRow("dark desktop") << true;
  }
  void framesAreEtched() {
    QFETCH(bool, darkDesktop);
    QApplication::setPalette(darkDesktop ? drawncontrast::DarkDesktopPalette() : desktop_);
    QWidget form(nullptr, Qt::FramelessWindowHint);
    QPalette black = form.palette();
    black.setColor(QPalette::Window, Qt::black);
    form.setPalette(black);
    form.setAutoFillBackground(true);
    form.resize(220, 160);
    QGroupBox frame("Source Time", &form);
    frame.setGeometry(8, 16, 193, 130);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const int least = qCeil(ratio - 0.01);
    const QRgb background = qRgb(0, 0, 0);

    const struct {
      const char* side;
      QPoint from, step;
    } sides[] = {{"left", QPoint(0, image.height() / 2), QPoint(1, 0)},
                 {"top", QPoint(image.width() - 10 * least, 0), QPoint(0, 1)}};
    for (const auto& side : sides) {
      QList<int> widths;
      const QList<QColor> runs = RunsAcross(image, side.from, side.step, background, &widths);
      const QString seen = QStringLiteral("%1 side: %2 runs").arg(QLatin1String(side.side)).arg(runs.size());
      QVERIFY2(runs.size() == 2, qPrintable(seen));
      QVERIFY2(runs[0].lightness() < runs[1].lightness(), qPrintable(seen + ": the dark line comes first"));
      for (int k = 0; k < 2; ++k) {
        QVERIFY2(ContrastRatio(runs[k], Qt::black) >= 3.0, qPrintable(seen + " " + runs[k].name()));
        QCOMPARE(widths[k], least);
      }
    }
  }

private:
  QPalette desktop_;
};

QTEST_MAIN(ClassicStyleTest)
#include "classic_style_test.moc"
