// The form builder: a window built from its rows holds each row's control
// by its kind and name, in its container and place, with its font,
// colours, caption, spoken name, first state, stacking and keyboard order,
// and a control the window makes its own way in the same place.
#include "qt/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using layout::Align;
using layout::Kind;
using layout::Row;

constexpr std::int32_t kNone = layout::kNoColour;

// Columns: name, kind, container, left, top, width, height (twips), text,
// background, foreground, font, alignment, length limit, keyboard order,
// spoken name, tool tip, first state.
constexpr Row kRows[] = {
    {"fraSide_0", Kind::kFrame, "", 150, 150, 3000, 1500, "Side", kNone, 0x0000FF, {}, Align::kLeft, 0, layout::kNoTab, "First side"},
    {"lblOver", Kind::kLabel, "fraSide_0", 300, 300, 1500, 300, "<b>Over</b>", kNone, 0xFF0000, {"Arial", 12, true}, Align::kRight, 0, layout::kNoTab, "Over"},
    {"txtYear_0", Kind::kText, "fraSide_0", 300, 300, 1500, 300, "2000", 0xFFFFFF, kNone, {}, Align::kLeft, 4, 2, "Year"},
    {"optNow_0", Kind::kOption, "fraSide_0", 300, 750, 1200, 300, "Now", kNone, kNone, {}, Align::kLeft, 0, 1, {}, {}, layout::kChecked},
    {"chkKeep", Kind::kCheck, "", 150, 1800, 1500, 300, "Keep", kNone, kNone, {}, Align::kLeft, 0, 3, {}, {}, layout::kDisabled},
    {"cmdOK", Kind::kButton, "", 1800, 1800, 900, 375, "OK", 0xC0C0C0, kNone, {}, Align::kCentre, 0, 0, {}, "Close it", layout::kDefaultButton},
    {"cboZone", Kind::kCombo, "", 150, 2250, 1500, 300, "+01:00", 0xFFFFFF, kNone, {}, Align::kLeft, 0, 4, "Zone", {}, layout::kHidden},
    {"lblOwn", Kind::kLabel, "", 1800, 2250, 1200, 300, "Own", kNone, kNone, {}, Align::kLeft},
};

const layout::Form kTestForm{"frmTest", "Test window", 3600, 2700, 0x808080, {"Arial", 9, false}, "The test", kRows};

// A label the window draws its own way.
class OwnLabel : public QLabel {
public:
  using QLabel::QLabel;
};

}  // namespace

class TestForm : public QObject {
  Q_OBJECT

  QWidget window_;
  BuiltForm form_;

 private slots:
  void initTestCase() {
    FormParts parts;
    parts.make = [](const Row& row, QWidget& parent) -> QWidget* {
      return row.name == "lblOwn" ? new OwnLabel(&parent) : nullptr;
    };
    form_ = BuildForm(window_, kTestForm, parts);
  }

  void windowTakesTheFormsOwnValues() {
    QCOMPARE(window_.objectName(), QStringLiteral("frmTest"));
    QCOMPARE(window_.windowTitle(), QStringLiteral("Test window"));
    QCOMPARE(window_.accessibleName(), QStringLiteral("The test"));
    QCOMPARE(window_.size(), QSize(240, 180));
    QCOMPARE(window_.palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
    QCOMPARE(window_.font().pointSizeF(), 9.0);
  }

  void eachRowHasItsControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("container");
    QTest::addColumn<QRect>("place");
    QTest::newRow("frame") << "fraSide_0" << "QGroupBox" << "frmTest" << QRect(10, 10, 200, 100);
    QTest::newRow("label in the frame") << "lblOver" << "QLabel" << "fraSide_0" << QRect(20, 20, 100, 20);
    QTest::newRow("array member") << "txtYear_0" << "QLineEdit" << "fraSide_0" << QRect(20, 20, 100, 20);
    QTest::newRow("option button") << "optNow_0" << "" << "fraSide_0" << QRect(20, 50, 80, 20);
    QTest::newRow("check box") << "chkKeep" << "" << "frmTest" << QRect(10, 120, 100, 20);
    QTest::newRow("button") << "cmdOK" << "QPushButton" << "frmTest" << QRect(120, 120, 60, 25);
    QTest::newRow("combo box") << "cboZone" << "QComboBox" << "frmTest" << QRect(10, 150, 100, 20);
    QTest::newRow("the window's own") << "lblOwn" << "" << "frmTest" << QRect(120, 150, 80, 20);
  }

  void eachRowHasItsControl() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, container);
    QFETCH(QRect, place);
    QWidget* control = form_.Get(name.toStdString());
    QVERIFY(control != nullptr);
    QCOMPARE(control->objectName(), name);
    QCOMPARE(window_.findChild<QWidget*>(name), control);
    if (!kind.isEmpty()) QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(control->parentWidget()->objectName(), container);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(form_.inOrder.size(), std::size(kRows));
  }

  void kindsAndFirstStates() {
    QVERIFY(form_.Get<QRadioButton>("optNow_0")->isChecked());
    QVERIFY(form_.Get<QCheckBox>("chkKeep") != nullptr);
    QVERIFY(!form_.Get("chkKeep")->isEnabled());
    QVERIFY(form_.Get<QPushButton>("cmdOK")->isDefault());
    QVERIFY(form_.Get("cboZone")->isHidden());
    QVERIFY(!form_.Get("txtYear_0")->isHidden());
    QCOMPARE(form_.Get<QLineEdit>("txtYear_0")->text(), QStringLiteral("2000"));
    QCOMPARE(form_.Get<QLineEdit>("txtYear_0")->maxLength(), 4);
    QCOMPARE(form_.Get<QGroupBox>("fraSide_0")->title(), QStringLiteral("Side"));
    QVERIFY(dynamic_cast<OwnLabel*>(form_.Get("lblOwn")) != nullptr);
    QCOMPARE(form_.Get<QLabel>("lblOwn")->text(), QStringLiteral("Own"));
  }

  void captionsArePlainTextWithTheirFontsAndColours() {
    auto* label = form_.Get<QLabel>("lblOver");
    QCOMPARE(label->text(), QStringLiteral("<b>Over</b>"));
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(label->font().pointSizeF(), 12.0);
    QVERIFY(label->font().bold());
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    // Inside a frame whose caption is blue, the frame's font and colours
    // are not the controls'.
    QCOMPARE(form_.Get("fraSide_0")->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    QVERIFY(!form_.Get("optNow_0")->font().bold());
    QCOMPARE(form_.Get("optNow_0")->font().pointSizeF(), 9.0);
    QCOMPARE(form_.Get<QLineEdit>("txtYear_0")->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
  }

  void spokenNames() {
    QCOMPARE(form_.Get("fraSide_0")->accessibleName(), QStringLiteral("First side"));
    QCOMPARE(form_.Get("txtYear_0")->accessibleName(), QStringLiteral("Year"));
    QCOMPARE(form_.Get("cboZone")->accessibleName(), QStringLiteral("Zone"));
  }

  // The row listed first lies on top where two overlap.
  void firstListedLiesOnTop() {
    QWidget* frame = form_.Get("fraSide_0");
    QCOMPARE(frame->childAt(QPoint(30, 30)), form_.Get("lblOver"));
  }

  void keyboardOrderIsTheRows() {
    QCOMPARE(form_.Get("cmdOK")->nextInFocusChain(), form_.Get("optNow_0"));
    QCOMPARE(form_.Get("optNow_0")->nextInFocusChain(), form_.Get("txtYear_0"));
    QCOMPARE(form_.Get("txtYear_0")->nextInFocusChain(), form_.Get("chkKeep"));
    QCOMPARE(form_.Get("chkKeep")->nextInFocusChain(), form_.Get("cboZone"));
    QCOMPARE(form_.Get("lblOver")->focusPolicy(), Qt::NoFocus);
    QCOMPARE(form_.Get("fraSide_0")->focusPolicy(), Qt::NoFocus);
  }
};

QTEST_MAIN(TestForm)
#include "form_test.moc"
