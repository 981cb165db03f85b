// The options dialog driven as a user drives it: real focus, keys and mouse.
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>

#include "counter/counter_store.h"
#include "counter/shown_texts.h"
#include "qt/options_window.h"
#include "settings/registry.h"
#include "testing/widget_test.h"
#include "qt/drawn_contrast.h"

using namespace testsupport;

namespace {

// A stand-in counter window with its settings and message label.
struct Harness {
  QWidget main;
  QLabel message{&main};
  CounterSettings settings;
  std::unique_ptr<frmOption> dialog;

  explicit Harness(CounterSettings s = FirstRunSettings()) : settings(std::move(s)) {
    main.setGeometry(200, 200, 334, 107);
    main.show();
    dialog = std::make_unique<frmOption>(main, settings, ShowsIn(message));
  }
  bool Show() {
    dialog->show();
    return QTest::qWaitForWindowActive(dialog.get());
  }
  template <class T>
  T* Get(const QString& name) const {
    return Child<T>(*dialog, name);
  }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(QLatin1String(name)); }
  QComboBox* Combo(const char* name) const { return Get<QComboBox>(QLatin1String(name)); }
  QRadioButton* Option(const char* name) const { return Get<QRadioButton>(QLatin1String(name)); }
  QWidget* Widget(const char* name) const { return Get<QWidget>(QLatin1String(name)); }
  QString FocusName() const {
    // The dialog's focus control, also while another window is active.
    QWidget* focus = dialog->focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
  }
};

// A click on the left part of an option button, where its indicator and text lie.
void ClickOption(QRadioButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// The palette role a control paints its background or face with.
enum class Paint { kFace, kBase, kWindow, kTransparent };

QColor Rgb(QRgb rgb) { return QColor::fromRgb(rgb); }

}  // namespace

class TestOptionDialog : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup() { config_.reset(); }

  void openingFillsTheControls_data();
  void openingFillsTheControls();
  void layoutPlacesTheControls();
  void controlsShowTheirColoursAndFonts_data();
  void controlsShowTheirColoursAndFonts();
  void longTextsAreKeptWhole_data();
  void longTextsAreKeptWhole();
  void tabOrderFollowsTheSides();
  void tabbingThroughASideRunsTheRules_data();
  void tabbingThroughASideRunsTheRules();
  void dayListKeepsTheTypedDay();
  void dropDownListDoesNotRunTheMonthRule();
  void sidePanelFollowsTheFocusOfItsSideOnly();
  void selectAllSurvivesAMouseClick_data();
  void selectAllSurvivesAMouseClick();
  void zoneLabelFollowsTheListWhenLeft();
  void showYearWritesAtOnce();
  void messageEditorCommitsTheCutMessage_data();
  void messageEditorCommitsTheCutMessage();
  void closingTheEditorKeepsTheSidePanels();
  void escapeAndCloseDoNotCloseTheDialog();
  void enterWithTheHourFocusedUsesTheTypedHour_data();
  void enterWithTheHourFocusedUsesTheTypedHour();
  void dragMovesTheDialogFromItsSurfaces_data();
  void dragMovesTheDialogFromItsSurfaces();
  void doneStopsAtTheFirstFailingCheck_data();
  void doneStopsAtTheFirstFailingCheck();
  void doneSavesSixValuesInOrder();
  void failedSaveIsToldInOneBox();
  void doneRefusesATimeTheCounterCannotCorrect_data();
  void doneRefusesATimeTheCounterCannotCorrect();
  void rejectedYearRunsTheRuleOfTheFieldLeft();
  void rejectedYearShowsAHiddenPanelAgain_data();
  void rejectedYearShowsAHiddenPanelAgain();
  void keepOnTopGoesToTheDialogAndBackOnce_data();
  void keepOnTopGoesToTheDialogAndBackOnce();
  void doneSavesTheZoneEachListShows_data();
  void doneSavesTheZoneEachListShows();
  void unchangedDoneKeepsTheCountersResult_data();
  void unchangedDoneKeepsTheCountersResult();
  void keyboardReachesOnlyControlsInSight_data();
  void keyboardReachesOnlyControlsInSight();
  void editorOpenedFromTheKeyboardTakesTheTyping();
  void blankPartOfAButtonActsAsItsText_data();
  void blankPartOfAButtonActsAsItsText();
  void rejectedTimeClosesTheEditorFirst();
  void textsStayReadableOnADarkDesktop_data();
  void textsStayReadableOnADarkDesktop();
  void controlsSayWhatTheyAre_data();
  void controlsSayWhatTheyAre();
  void zoneLabelsAreReadAsTheirZone();
  void screenReaderActionsDoWhatAClickDoes();

private:
  std::unique_ptr<SettingsHome> config_;
};

void TestOptionDialog::init() {
  config_ = std::make_unique<SettingsHome>();
  QVERIFY(config_->isValid());
}

void TestOptionDialog::openingFillsTheControls_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("sourceZone");
  QTest::addColumn<QString>("targetZone");
  // Side 0 as shown: panel, year, month, day, AM or PM, hour, minute, second.
  QTest::addColumn<QStringList>("side0");
  QTest::addColumn<QStringList>("side1");
  QTest::addColumn<bool>("correction");

  const QStringList hidden{"hidden"};
  QTest::newRow("first run") << "19811228130000" << "Now" << "+00:00" << "+00:00"
                             << QStringList{"shown", "1981", "12", "28", "PM", "1", "00", "00"}
                             << hidden << false;
  QTest::newRow("both now") << "Now" << "Now" << "+08:00" << "+08:00" << hidden << hidden << false;
  QTest::newRow("noon and midnight")
      << "20000620120000" << "20000601000509" << "+08:00" << "-05:00"
      << QStringList{"shown", "2000", "06", "20", "PM", "12", "00", "00"}
      << QStringList{"shown", "2000", "06", "01", "AM", "12", "05", "09"} << true;
}

void TestOptionDialog::openingFillsTheControls() {
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(QString, sourceZone);
  QFETCH(QString, targetZone);
  QFETCH(QStringList, side0);
  QFETCH(QStringList, side1);
  QFETCH(bool, correction);

  const CounterSettings s = Settings(qPrintable(source), qPrintable(target), qPrintable(sourceZone),
                                     qPrintable(targetZone), 1, "", 0);
  Harness h(s);
  QVERIFY(h.Show());

  const QStringList sides[] = {side0, side1};
  for (int i = 0; i < 2; ++i) {
    auto n = [i](const char* stem) { return QStringLiteral("%1_%2").arg(stem).arg(i); };
    const QStringList& want = sides[i];
    auto* panel = h.Get<QFrame>(n("fraSpc"));
    const bool shown = want.first() == "shown";
    QCOMPARE(panel->isVisible(), shown);
    QCOMPARE(panel->isEnabled(), shown);
    QCOMPARE(h.Get<QRadioButton>(n("optTgtSpc"))->isChecked(), shown);
    QCOMPARE(h.Get<QRadioButton>(n("optTgtNow"))->isChecked(), !shown);
    // The message button shows only where the panel does not cover it.
    auto* msg = h.Get<QPushButton>(n("cmdMsg"));
    const QPoint middle = msg->mapTo(panel->parentWidget(), msg->rect().center());
    QCOMPARE(panel->parentWidget()->childAt(middle) == msg, !shown);
    if (!shown) continue;
    QCOMPARE(h.Get<QLineEdit>(n("txtYear"))->text(), want[1]);
    QCOMPARE(h.Get<QComboBox>(n("cmbMonth"))->currentText(), want[2]);
    QCOMPARE(h.Get<QComboBox>(n("cmbDay"))->currentText(), want[3]);
    QCOMPARE(h.Get<QComboBox>(n("cmbDay"))->count(), 31);
    QCOMPARE(h.Get<QRadioButton>(n("optPM"))->isChecked(), want[4] == "PM");
    QCOMPARE(h.Get<QRadioButton>(n("optAM"))->isChecked(), want[4] == "AM");
    QCOMPARE(h.Get<QLineEdit>(n("txtHour"))->text(), want[5]);
    QCOMPARE(h.Get<QLineEdit>(n("txtMin"))->text(), want[6]);
    QCOMPARE(h.Get<QLineEdit>(n("txtSec"))->text(), want[7]);
  }
  QCOMPARE(h.Get<QLabel>("lblZone_0")->text(), "GMT " + sourceZone);
  QCOMPARE(h.Get<QLabel>("lblZone_1")->text(), "GMT " + targetZone);
  QCOMPARE(h.Get<QCheckBox>("chkTimeZone")->isChecked(), correction);
  QCOMPARE(h.Widget("fraTimeZone")->isVisible(), correction);
  QCOMPARE(h.Combo("cmbTimeZone_0")->currentIndex(), -1);
  QCOMPARE(h.Combo("cmbTimeZone_1")->currentIndex(), -1);
  QVERIFY(h.Get<QCheckBox>("chkYear")->isChecked());
  QVERIFY(!h.Widget("fraMsg")->isVisible());
  // The first focus is on the source side's selected option button.
  QCOMPARE(h.FocusName(), side0.first() == "shown" ? "optTgtSpc_0" : "optTgtNow_0");
  QCOMPARE(h.settings.ifShowYear, 1);
}

void TestOptionDialog::layoutPlacesTheControls() {
  Harness h;
  QVERIFY(h.Show());
  QCOMPARE(h.dialog->size(), QSize(417, 234));
  QVERIFY(h.dialog->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(h.dialog->parentWidget(), &h.main);
  QVERIFY(h.dialog->isModal());
  // Centred over the counter window.
  const QPoint offCentre = h.dialog->geometry().center() - h.main.frameGeometry().center();
  QVERIFY2(offCentre.manhattanLength() <= 2, "half pixels may round either way");

  QCOMPARE(h.Widget("txtYear_1")->geometry(), QRect(16, 8, 39, 24));
  QCOMPARE(h.Widget("fraSpc_1")->geometry(), QRect(8, 56, 177, 81));
  QCOMPARE(h.Widget("txtHour_1")->geometry(), QRect(64, 48, 25, 25));
  QCOMPARE(h.Widget("cmbTimeZone_1")->geometry(), QRect(112, 24, 121, 21));
  QCOMPARE(h.Edit("txtYear_0")->maxLength(), 4);
  QCOMPARE(h.Edit("txtSec_0")->maxLength(), 2);
  QCOMPARE(h.Edit("txtHour_0")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  QCOMPARE(h.Get<QPushButton>("cmdDone")->text(), "&Done");
  QVERIFY(h.Get<QPushButton>("cmdDone")->isDefault());
  QCOMPARE(h.Get<QPushButton>("cmdCloseMsg")->text(), "&Close");
  QCOMPARE(h.Get<QLabel>("lblMsghelp")->text(),
           "This message will appear under the date and time in the main screen to explain "
           "the counter.    Ex. \"... days until AP Physics exam.\"");
  for (QLabel* label : h.dialog->findChildren<QLabel*>())
    QCOMPARE(label->textFormat(), Qt::PlainText);
  QCOMPARE(h.Combo("cmbTimeZone_0")->count(), 25);
  QCOMPARE(h.Combo("cmbTimeZone_0")->itemText(2), "-10:00 (Hawaii)");
  QCOMPARE(h.Combo("cmbTimeZone_1")->itemData(24).toInt(), 12);
  QVERIFY(!h.Combo("cmbTimeZone_0")->isEditable());
  QVERIFY(h.Combo("cmbMonth_0")->isEditable());
  QCOMPARE(h.Combo("cmbMonth_0")->count(), 12);

  // The open editor covers the middle of both side frames.
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  QTRY_VERIFY(h.Widget("fraMsg")->isVisible());
  for (const char* covered : {"fraSource", "fraTarget"}) {
    QWidget* frame = h.Widget(covered);
    const QPoint middle = frame->mapTo(h.dialog.get(), QPoint(frame->width() / 2, 80));
    QWidget* top = h.dialog->childAt(middle);
    QVERIFY2(top == h.Widget("fraMsg") || h.Widget("fraMsg")->isAncestorOf(top), covered);
  }
}

void TestOptionDialog::controlsShowTheirColoursAndFonts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<Paint>("paint");
  QTest::addColumn<QColor>("background");  // invalid: the platform's own colour for the role
  QTest::addColumn<QColor>("text");        // invalid: the control names none
  QTest::addColumn<QString>("family");     // as named; drawn with DrawnFamily()
  QTest::addColumn<double>("points");
  QTest::addColumn<bool>("bold");

  const QColor none;
  const QColor black = Rgb(0x000000);
  const QColor yellow = Rgb(0xFFFF00);
  const QColor green = Rgb(0x80FF80);
  const QColor cyan = Rgb(0x80FFFF);
  const QString sans = "MS Sans Serif";  // the dialog's own face, at 8.25 points
  const QString arial = "Arial";
  const QString times = "Times New Roman";
  auto row = [](const char* name, Paint paint, const QColor& background, const QColor& text,
                const QString& family, double points, bool bold) {
    QTest::newRow(name) << QString::fromLatin1(name) << paint << background << text << family
                        << points << bold;
  };

  row("cmdDone", Paint::kFace, cyan, none, sans, 8.25, false);
  row("fraMsg", Paint::kWindow, Rgb(0xFF0000), Rgb(0xFFFFFF), sans, 8.25, false);
  row("cmdCloseMsg", Paint::kFace, Rgb(0xFF0000), none, sans, 8.25, false);
  row("txtMsg", Paint::kBase, none, none, sans, 8.25, false);
  row("lblMsghelp", Paint::kTransparent, none, Rgb(0xFFFFFF), sans, 8.25, false);
  row("chkYear", Paint::kWindow, black, green, sans, 8.25, false);
  row("fraTimeZone", Paint::kWindow, black, none, sans, 8.25, false);
  row("cmbTimeZone_0", Paint::kBase, none, none, sans, 8.25, false);
  row("cmbTimeZone_1", Paint::kBase, none, none, sans, 8.25, false);
  row("lblZone_0", Paint::kTransparent, none, Rgb(0xFF8000), sans, 8.25, false);
  row("lblZone_1", Paint::kTransparent, none, Rgb(0xFF8000), sans, 8.25, false);
  row("lblZone_2", Paint::kTransparent, none, yellow, arial, 8.25, true);
  row("lblZone_3", Paint::kTransparent, none, yellow, arial, 8.25, true);
  row("chkTimeZone", Paint::kWindow, black, green, sans, 8.25, false);
  row("fraSource", Paint::kWindow, black, yellow, times, 8.25, true);
  row("fraTarget", Paint::kWindow, black, yellow, times, 8.25, true);
  for (const char* name : {"optTgtNow_0", "optTgtNow_1", "optTgtSpc_0", "optTgtSpc_1"})
    row(name, Paint::kWindow, black, cyan, times, 8.25, false);
  row("fraSpc_0", Paint::kWindow, black, none, sans, 8.25, false);
  row("fraSpc_1", Paint::kWindow, black, none, sans, 8.25, false);
  row("cmdMsg_0", Paint::kFace, none, none, sans, 8.25, false);
  row("cmdMsg_1", Paint::kFace, none, none, sans, 8.25, false);
  row("txtYear_0", Paint::kBase, Rgb(0xFFC080), none, arial, 9.75, false);
  row("txtYear_1", Paint::kBase, Rgb(0xFFE0C0), none, arial, 9.75, false);
  row("cmbMonth_0", Paint::kBase, Rgb(0xFFFF80), none, sans, 8.25, false);
  row("cmbMonth_1", Paint::kBase, Rgb(0xFFFFC0), none, sans, 8.25, false);
  row("cmbDay_0", Paint::kBase, Rgb(0x80FF80), none, sans, 8.25, false);
  row("cmbDay_1", Paint::kBase, Rgb(0xC0FFC0), none, sans, 8.25, false);
  for (const char* name : {"optAM_0", "optAM_1", "optPM_0", "optPM_1"})
    row(name, Paint::kWindow, black, yellow, arial, 8.25, false);
  row("txtHour_0", Paint::kBase, Rgb(0x80FFFF), none, arial, 9.75, false);
  row("txtHour_1", Paint::kBase, Rgb(0xC0FFFF), none, arial, 9.75, false);
  for (const char* name : {"lblColon_0", "lblColon_1", "lblColon_2", "lblColon_3"})
    row(name, Paint::kTransparent, none, green, arial, 9.75, true);
  row("txtMin_0", Paint::kBase, Rgb(0x8080FF), none, arial, 9.75, false);
  row("txtMin_1", Paint::kBase, Rgb(0xC0C0FF), none, arial, 9.75, false);
  row("txtSec_0", Paint::kBase, Rgb(0xFF80FF), none, arial, 9.75, false);
  row("txtSec_1", Paint::kBase, Rgb(0xFFC0FF), none, arial, 9.75, false);
}

void TestOptionDialog::controlsShowTheirColoursAndFonts() {
  QFETCH(QString, name);
  QFETCH(Paint, paint);
  QFETCH(QColor, background);
  QFETCH(QColor, text);
  QFETCH(QString, family);
  QFETCH(double, points);
  QFETCH(bool, bold);
  Harness h;
  QVERIFY(h.Show());
  QWidget* control = h.Widget(qPrintable(name));
  // The colours the control shows while enabled: the editor and the zone
  // panel are disabled in this opening.
  auto colour = [control](QPalette::ColorRole role) {
    return control->palette().color(QPalette::Active, role);
  };

  if (paint == Paint::kTransparent) {
    QVERIFY(!control->autoFillBackground());
  } else {
    const QPalette::ColorRole role = paint == Paint::kFace   ? QPalette::Button
                                     : paint == Paint::kBase ? QPalette::Base
                                                             : QPalette::Window;
    const QColor want = background.isValid()
                            ? background
                            : QApplication::palette(control).color(QPalette::Active, role);
    QCOMPARE(colour(role), want);
    if (paint == Paint::kWindow) QVERIFY(control->autoFillBackground());
  }
  if (text.isValid()) {
    QCOMPARE(colour(QPalette::WindowText), text);
    if (qobject_cast<QCheckBox*>(control) != nullptr || qobject_cast<QRadioButton*>(control) != nullptr)
      QCOMPARE(colour(QPalette::ButtonText), text);
  }

  const QFontInfo drawn(control->font());
  QCOMPARE(drawn.family(), DrawnFamily(family));
  QCOMPARE(drawn.bold(), bold);
  if (name == "lblMsghelp") {
    // The help text may take a smaller size to fit its two lines.
    QVERIFY2(drawn.pointSizeF() > 0 && drawn.pointSizeF() <= points + 0.01,
             qPrintable(QString::number(drawn.pointSizeF())));
  } else {
    QCOMPARE(drawn.pointSizeF(), points);
  }
}

void TestOptionDialog::longTextsAreKeptWhole_data() {
  QTest::addColumn<QString>("box");
  QTest::newRow("message") << "txtMsg";
  QTest::newRow("source month") << "cmbMonth_0";
  QTest::newRow("source day") << "cmbDay_0";
  QTest::newRow("target month") << "cmbMonth_1";
  QTest::newRow("target day") << "cmbDay_1";
}

// Far past Qt's usual 32767 characters, set as a whole and then typed on.
void TestOptionDialog::longTextsAreKeptWhole() {
  QFETCH(QString, box);
  const QString longText = QString(39999, QLatin1Char('w')) + QLatin1Char('!');
  CounterSettings s = FirstRunSettings();
  if (box == "txtMsg") {
    s.theMessage = longText.toStdString();
    Harness h(s);
    QVERIFY(h.Show());
    QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
    QLineEdit* edit = h.Edit("txtMsg");
    QCOMPARE(edit->text(), longText);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClicks(edit, "7");
    QCOMPARE(edit->text(), longText + "7");
    return;
  }
  s.theTargetTime = "20000620000000";
  Harness h(s);
  QVERIFY(h.Show());
  QComboBox* combo = h.Combo(qPrintable(box));
  combo->setFocus(Qt::MouseFocusReason);
  combo->setEditText(longText);
  QCOMPARE(combo->currentText(), longText);
  QLineEdit* edit = combo->lineEdit();
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "7");
  QCOMPARE(combo->currentText(), longText + "7");
}

// Tab from the first control round the dialog: the controls in sight come
// in their keyboard order, and those that a frame covers are passed by.
void TestOptionDialog::tabOrderFollowsTheSides() {
  auto walk = [](const Harness& h, qsizetype steps) {
    QStringList visited{h.FocusName()};
    for (qsizetype k = 0; k < steps; ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << h.FocusName();
    }
    return visited;
  };
  CounterSettings s = FirstRunSettings();
  s.theTargetTime = "20000620000000";
  s.TargetTZ = "+08:00";
  Harness h(s);
  QVERIFY(h.Show());
  QCOMPARE(h.FocusName(), "optTgtSpc_0");
  // Both panels shown: each covers its side's message button.
  const QStringList panels = {"optTgtSpc_0", "txtYear_0", "cmbMonth_0", "cmbDay_0", "optPM_0",
                              "txtHour_0", "txtMin_0", "txtSec_0", "cmdDone", "optTgtSpc_1",
                              "txtYear_1", "cmbMonth_1", "cmbDay_1", "optAM_1", "txtHour_1",
                              "txtMin_1", "txtSec_1", "chkTimeZone", "cmbTimeZone_0",
                              "cmbTimeZone_1", "chkYear", "optTgtSpc_0"};
  QCOMPARE(walk(h, panels.size() - 1), panels);

  // The editor open over both panels; it opens from the code path that a
  // visible button would take.
  h.Option("optTgtNow_1")->setFocus(Qt::MouseFocusReason);  // hides the target panel
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  h.Option("optTgtSpc_1")->setFocus(Qt::MouseFocusReason);  // shows it again
  h.Option("optTgtSpc_0")->setFocus(Qt::TabFocusReason);
  const QStringList editor = {"optTgtSpc_0", "cmdDone", "optTgtSpc_1", "chkTimeZone",
                              "cmbTimeZone_0", "cmbTimeZone_1", "chkYear", "txtMsg",
                              "cmdCloseMsg", "optTgtSpc_0"};
  QCOMPARE(walk(h, editor.size() - 1), editor);

  // Both sides "Now", the editor closed: both message buttons in sight.
  CounterSettings both = FirstRunSettings();
  both.theSourceTime = "Now";
  Harness now(both);
  QVERIFY(now.Show());
  const QStringList buttons = {"optTgtNow_0", "cmdDone", "optTgtNow_1", "chkTimeZone", "chkYear",
                               "cmdMsg_1", "cmdMsg_0", "optTgtNow_0"};
  QCOMPARE(walk(now, buttons.size() - 1), buttons);
}

void TestOptionDialog::tabbingThroughASideRunsTheRules_data() {
  QTest::addColumn<QStringList>("typed");     // year, month, day, hour, minute, second
  QTest::addColumn<QStringList>("expected");  // the same fields after tabbing out of the second
  QTest::addColumn<int>("days");

  QTest::newRow("carries ripple") << QStringList{"2001", "2", "31", "11", "75", "90"}
                                  << QStringList{"2001", "2", "28", "12", "16", "30"} << 28;
  QTest::newRow("leap year") << QStringList{"2004", "2", "29", "0", "-5", "59"}
                             << QStringList{"2004", "2", "29", "12", "00", "59"} << 29;
  QTest::newRow("clamped month") << QStringList{"1999", "13", "0", "13", "60", "60"}
                                 << QStringList{"1999", "12", "1", "12", "1", "0"} << 31;
  QTest::newRow("padded month") << QStringList{"2001", "04", "31", "05", "5", "7"}
                                << QStringList{"2001", "04", "31", "05", "5", "7"} << 31;
  QTest::newRow("month then shorter") << QStringList{"2001", "6", "31", "12", "00", "00"}
                                      << QStringList{"2001", "6", "30", "12", "00", "00"} << 30;
}

void TestOptionDialog::tabbingThroughASideRunsTheRules() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, expected);
  QFETCH(int, days);
  Harness h;
  QVERIFY(h.Show());
  const char* const fields[] = {"txtYear_0", "cmbMonth_0", "cmbDay_0", "txtHour_0", "txtMin_0", "txtSec_0"};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (int k = 0; k < 6; ++k) {
    QCOMPARE(h.FocusName(), QLatin1String(fields[k]));
    TypeInto(QApplication::focusWidget(), typed[k]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (k == 2) {
      QCOMPARE(h.FocusName(), "optPM_0");  // only the selected one of AM and PM
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }
  QCOMPARE(h.FocusName(), "cmdDone");
  const QStringList shown = {h.Edit("txtYear_0")->text(), h.Combo("cmbMonth_0")->currentText(),
                             h.Combo("cmbDay_0")->currentText(), h.Edit("txtHour_0")->text(),
                             h.Edit("txtMin_0")->text(), h.Edit("txtSec_0")->text()};
  QCOMPARE(shown, expected);
  QCOMPARE(h.Combo("cmbDay_0")->count(), days);
  QVERIFY(h.Option("optPM_0")->isChecked());  // no carry touches AM or PM
}

// Shortening the list must not replace the day the user typed; only the
// day rule, when the day box is left, corrects it.
void TestOptionDialog::dayListKeepsTheTypedDay() {
  Harness h;
  QVERIFY(h.Show());
  QComboBox* day = h.Combo("cmbDay_0");
  QComboBox* month = h.Combo("cmbMonth_0");
  day->setFocus(Qt::MouseFocusReason);
  TypeInto(day, "31");
  month->setFocus(Qt::MouseFocusReason);
  QCOMPARE(month->currentText(), "12");
  TypeInto(month, "2");
  QTest::keyClick(month, Qt::Key_Tab);
  QCOMPARE(day->count(), 28);
  QCOMPARE(day->currentText(), "31");
  QTest::keyClick(day, Qt::Key_Tab);
  QCOMPARE(day->currentText(), "28");
  // Back to a long month: the list grows again, and "28" stays.
  month->setFocus(Qt::BacktabFocusReason);
  TypeInto(month, "1");
  QTest::keyClick(month, Qt::Key_Tab);
  QCOMPARE(day->count(), 31);
  QCOMPARE(day->currentText(), "28");
  QCOMPARE(day->itemText(30), "31");
}

void TestOptionDialog::dropDownListDoesNotRunTheMonthRule() {
  Harness h;
  QVERIFY(h.Show());
  QComboBox* month = h.Combo("cmbMonth_0");
  month->setFocus(Qt::MouseFocusReason);
  TypeInto(month, "13");
  month->showPopup();
  QTRY_VERIFY(month->view()->isVisible());
  QCOMPARE(month->currentText(), "13");
  month->hidePopup();
  QTRY_VERIFY(!month->view()->isVisible());
  QCOMPARE(month->currentText(), "13");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(month->currentText(), "12");
}

void TestOptionDialog::sidePanelFollowsTheFocusOfItsSideOnly() {
  CounterSettings s = FirstRunSettings();
  s.theTargetTime = "20000620000000";
  Harness h(s);
  QVERIFY(h.Show());
  QWidget* panel0 = h.Widget("fraSpc_0");
  QWidget* panel1 = h.Widget("fraSpc_1");

  // The target's "Use Current Time" gains the focus: only the target panel goes.
  ClickOption(h.Option("optTgtNow_1"));
  QVERIFY(panel0->isVisible());
  QVERIFY(!panel1->isVisible());
  QVERIFY(!panel1->isEnabled());
  QVERIFY(h.Option("optTgtNow_1")->isChecked());

  // Pressing "Use Current Time" and sliding off: the panel hides while
  // "Specific Time" stays selected.
  QRadioButton* now0 = h.Option("optTgtNow_0");
  QTest::mousePress(now0, Qt::LeftButton, {}, QPoint(8, now0->height() / 2));
  QTest::mouseMove(now0, QPoint(now0->width() + 40, 60));
  QTest::mouseRelease(now0, Qt::LeftButton, {}, QPoint(now0->width() + 40, 60));
  QVERIFY(!panel0->isVisible());
  QVERIFY(h.Option("optTgtSpc_0")->isChecked());
  QVERIFY(!panel1->isVisible());

  // Focus back on "Specific Time" by keyboard shows the source panel again.
  QTest::keyClick(now0, Qt::Key_Down);
  QCOMPARE(h.FocusName(), "optTgtSpc_0");
  QVERIFY(panel0->isVisible());
  QVERIFY(!panel1->isVisible());

  // Leaving the target's "Use Current Time" for another control keeps it hidden.
  ClickOption(h.Option("optTgtSpc_1"));
  QVERIFY(panel1->isVisible());
  QTest::mouseClick(h.Widget("chkYear"), Qt::LeftButton, {}, QPoint(5, 8));
  QVERIFY(panel1->isVisible());
  QVERIFY(panel0->isVisible());
}

void TestOptionDialog::selectAllSurvivesAMouseClick_data() {
  QTest::addColumn<QString>("name");
  for (const char* name : {"txtYear_0", "txtHour_0", "txtMin_0", "txtSec_0"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

void TestOptionDialog::selectAllSurvivesAMouseClick() {
  QFETCH(QString, name);
  Harness h;
  QVERIFY(h.Show());
  QLineEdit* box = h.Get<QLineEdit>(name);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  QCOMPARE(h.FocusName(), name);
  QTRY_COMPARE(box->selectedText(), box->text());
  QCOMPARE(box->cursorPosition(), box->text().size());
  // A second click in the focused box places the caret as usual.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  QTest::qWait(0);
  QVERIFY(box->selectedText().isEmpty());
}

void TestOptionDialog::zoneLabelFollowsTheListWhenLeft() {
  CounterSettings s = FirstRunSettings();
  s.TargetTZ = "+08:00";
  Harness h(s);
  QVERIFY(h.Show());
  QComboBox* zone0 = h.Combo("cmbTimeZone_0");
  QComboBox* zone1 = h.Combo("cmbTimeZone_1");
  zone0->setFocus(Qt::MouseFocusReason);
  zone0->setCurrentIndex(5);  // "-07:00 (Denver)"
  QCOMPARE(h.Get<QLabel>("lblZone_0")->text(), "GMT +00:00");  // not before leaving
  QTest::keyClick(zone0, Qt::Key_Tab);
  QCOMPARE(h.FocusName(), "cmbTimeZone_1");
  QCOMPARE(h.Get<QLabel>("lblZone_0")->text(), "GMT -07:00");
  QTest::keyClick(zone1, Qt::Key_Tab);
  QCOMPARE(h.Get<QLabel>("lblZone_1")->text(), "GMT ");
  // Unchecking the box hides the panel and keeps the labels.
  QTest::mouseClick(h.Widget("chkTimeZone"), Qt::LeftButton, {}, QPoint(5, 8));
  QVERIFY(!h.Widget("fraTimeZone")->isVisible());
  QVERIFY(!h.Widget("fraTimeZone")->isEnabled());
  QCOMPARE(h.Get<QLabel>("lblZone_1")->text(), "GMT ");
}

void TestOptionDialog::showYearWritesAtOnce() {
  Harness h;
  QVERIFY(h.Show());
  auto* year = h.Get<QCheckBox>("chkYear");
  QTest::mouseClick(year, Qt::LeftButton, {}, QPoint(5, 8));
  QCOMPARE(h.settings.ifShowYear, 1);
  QTest::keyClick(year, Qt::Key_Space);
  QCOMPARE(h.settings.ifShowYear, 0);
  QVERIFY(StoreLines().isEmpty());  // only Done saves
}

void TestOptionDialog::messageEditorCommitsTheCutMessage_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("committed");
  const QString a46(46, 'a');
  QTest::newRow("46 characters, kept") << a46 << a46;
  QTest::newRow("47 characters, cut") << a46 + "b" << QString(44, 'a') + "...";
  QTest::newRow("100 characters, cut") << QString(100, 'x') << QString(44, 'x') + "...";
  QTest::newRow("markup, kept as text") << "<b>bold</b>" << "<b>bold</b>";
}

void TestOptionDialog::messageEditorCommitsTheCutMessage() {
  QFETCH(QString, typed);
  QFETCH(QString, committed);
  CounterSettings s = FirstRunSettings();
  s.theSourceTime = "Now";
  s.theMessage = "before";
  Harness h(s);
  QVERIFY(h.Show());
  QTest::mouseClick(h.Widget("cmdMsg_0"), Qt::LeftButton);
  QVERIFY(h.Widget("fraMsg")->isVisible());
  QCOMPARE(h.Edit("txtMsg")->text(), QString::fromStdString(h.settings.theMessage));
  QTest::mouseClick(h.Edit("txtMsg"), Qt::LeftButton);
  TypeInto(h.Edit("txtMsg"), typed);
  QTest::mouseClick(h.Widget("cmdCloseMsg"), Qt::LeftButton);
  QCOMPARE(QString::fromStdString(h.settings.theMessage), committed);
  QCOMPARE(h.message.text(), committed);
  QVERIFY(!h.Widget("fraMsg")->isVisible());
  QVERIFY(!h.Widget("fraMsg")->isEnabled());
  // Closing again without a change keeps the cut text as it is; the editor
  // shows it when opened again.
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  QCOMPARE(h.Edit("txtMsg")->text(), committed);
  QTest::mouseClick(h.Widget("cmdCloseMsg"), Qt::LeftButton);
  QCOMPARE(QString::fromStdString(h.settings.theMessage), committed);
  h.settings.theMessage = std::string(47, 'z');
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  QTest::mouseClick(h.Widget("cmdCloseMsg"), Qt::LeftButton);
  QCOMPARE(h.settings.theMessage, std::string(44, 'z') + "...");
  QVERIFY(StoreLines().isEmpty());
}

// The editor opened from the target side while the source side holds a
// specific time: closing it must not move the focus onto the source side's
// "Use Current Time" and so hide the source panel.
void TestOptionDialog::closingTheEditorKeepsTheSidePanels() {
  Harness h;
  QVERIFY(h.Show());
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  QTest::mouseClick(h.Widget("cmdCloseMsg"), Qt::LeftButton);
  QVERIFY(h.Widget("fraSpc_0")->isVisible());
  QCOMPARE(h.FocusName(), "cmdMsg_1");
}

void TestOptionDialog::escapeAndCloseDoNotCloseTheDialog() {
  Harness h;
  QVERIFY(h.Show());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::keyClick(h.Edit("txtYear_0"), Qt::Key_Escape);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
  QVERIFY(!h.dialog->close());
  h.dialog->reject();
  QTest::qWait(20);
  QVERIFY(h.dialog->isVisible());
  QCOMPARE(h.dialog->result(), 0);
  QVERIFY(StoreLines().isEmpty());
}

void TestOptionDialog::enterWithTheHourFocusedUsesTheTypedHour_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("pm");
  QTest::addColumn<QString>("saved");
  QTest::newRow("hour 0 AM") << "txtHour_0" << "0" << false << "19811228000000";
  QTest::newRow("hour 0 PM") << "txtHour_0" << "0" << true << "19811228120000";
  QTest::newRow("hour 12 AM") << "txtHour_0" << "12" << false << "19811228000000";
  QTest::newRow("hour 12 PM") << "txtHour_0" << "12" << true << "19811228120000";
  QTest::newRow("hour 7 PM") << "txtHour_0" << "7" << true << "19811228190000";
  QTest::newRow("day box") << "cmbDay_0" << "5" << true << "19811205130000";
  QTest::newRow("year box") << "txtYear_0" << "81" << true << "00811228130000";
}

// Enter presses Done while a field still has the focus: its rule has not
// run, and the time is built from the texts as they stand.
void TestOptionDialog::enterWithTheHourFocusedUsesTheTypedHour() {
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(bool, pm);
  QFETCH(QString, saved);
  Harness h;
  QVERIFY(h.Show());
  ClickOption(h.Option(pm ? "optPM_0" : "optAM_0"));
  QWidget* box = h.Get<QWidget>(field);
  box->setFocus(Qt::MouseFocusReason);
  TypeInto(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(!h.dialog->isVisible());
  QCOMPARE(h.dialog->result(), int(QDialog::Accepted));
  QCOMPARE(QString::fromStdString(h.settings.theSourceTime), saved);
  if (auto* edit = qobject_cast<QLineEdit*>(box)) QCOMPARE(edit->text(), typed);  // no rule ran
  QCOMPARE(StoreLines().value(0), StoredLine(counterstore::kSourceTime, saved));
}

// A left press on the background, an empty part of a frame or a label moves
// the dialog with the mouse; other buttons, and presses on controls, do not.
void TestOptionDialog::dragMovesTheDialogFromItsSurfaces_data() {
  QTest::addColumn<QString>("surface");  // empty: the dialog's own background
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("moves");
  const int left = Qt::LeftButton;
  QTest::newRow("background") << "" << QPoint(300, 200) << left << true;
  QTest::newRow("background, right button") << "" << QPoint(300, 200) << int(Qt::RightButton) << false;
  QTest::newRow("source frame") << "fraSource" << QPoint(150, 30) << left << true;
  QTest::newRow("specific panel") << "fraSpc_0" << QPoint(5, 75) << left << true;
  QTest::newRow("colon") << "lblColon_1" << QPoint(8, 12) << left << true;
  QTest::newRow("colon, middle button") << "lblColon_1" << QPoint(8, 12) << int(Qt::MiddleButton) << false;
  QTest::newRow("zone caption") << "lblZone_2" << QPoint(5, 5) << left << true;
  QTest::newRow("zone label") << "lblZone_0" << QPoint(30, 5) << left << true;
  QTest::newRow("year box") << "txtYear_0" << QPoint(10, 10) << left << false;
  QTest::newRow("option button, blank part") << "optTgtNow_0" << QPoint(160, 8) << left << false;
  QTest::newRow("Done") << "cmdDone" << QPoint(10, 10) << left << false;
}

void TestOptionDialog::dragMovesTheDialogFromItsSurfaces() {
  QFETCH(QString, surface);
  QFETCH(QPoint, at);
  QFETCH(int, button);
  QFETCH(bool, moves);
  CounterSettings s = FirstRunSettings();
  s.TargetTZ = "+08:00";  // the zone panel shown
  Harness h(s);
  QVERIFY(h.Show());
  QWidget* pressed = surface.isEmpty() ? h.dialog.get() : h.Get<QWidget>(surface);
  const QPoint before = h.dialog->pos();
  const auto mouse = Qt::MouseButton(button);
  QTest::mousePress(pressed, mouse, {}, at);
  QTest::mouseMove(pressed, at + QPoint(30, 20));
  QTest::mouseRelease(pressed, mouse, {}, at + QPoint(30, 20));
  QCOMPARE(h.dialog->pos() - before, moves ? QPoint(30, 20) : QPoint(0, 0));
  QVERIFY(h.dialog->isVisible());
}

void TestOptionDialog::doneStopsAtTheFirstFailingCheck_data() {
  QTest::addColumn<QStringList>("sourceDate");  // month, day typed on the source side
  QTest::addColumn<QStringList>("targetDate");  // month, day typed on the target side
  QTest::addColumn<bool>("leaveTargetZone");    // the target zone list left without a choice
  QTest::addColumn<QString>("source");          // the counter's source and target afterwards
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("focus");
  QTest::addColumn<int>("boxes");

  const QStringList valid{"6", "20"};
  const QString before = "20000620000000";
  QTest::newRow("29 February 2001") << QStringList{"2", "29"} << valid << true
                                    << "19811228130000" << before << "txtYear_0" << 1;
  QTest::newRow("31 April") << QStringList{"04", "31"} << valid << false << "19811228130000"
                            << before << "txtYear_0" << 1;
  // A stop at the target leaves the counter with the new source, a stop at
  // a zone with both new moments; the zones stay as they were.
  QTest::newRow("target invalid") << QStringList{"2", "28"} << QStringList{"04", "31"} << true
                                  << "20010228130000" << before << "txtYear_1" << 1;
  QTest::newRow("zone left empty") << QStringList{"2", "28"} << valid << true << "20010228130000"
                                   << "20010620000000" << "cmbTimeZone_1" << 0;
}

void TestOptionDialog::doneStopsAtTheFirstFailingCheck() {
  QFETCH(QStringList, sourceDate);
  QFETCH(QStringList, targetDate);
  QFETCH(bool, leaveTargetZone);
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(QString, focus);
  QFETCH(int, boxes);

  CounterSettings s = FirstRunSettings();
  s.theTargetTime = "20000620000000";
  s.SourceTZ = "+08:00";
  s.TargetTZ = "-05:00";
  s.theMessage = "kept";
  Harness h(s);
  QVERIFY(h.Show());
  // Each side: the date chosen in the leap year 2000, then the year changed
  // to 2001, as a user reaches 29 February 2001.
  const QStringList dates[] = {sourceDate, targetDate};
  for (int i = 0; i < 2; ++i) {
    QLineEdit* year = h.Get<QLineEdit>(QStringLiteral("txtYear_%1").arg(i));
    QTest::mouseClick(year, Qt::LeftButton);
    TypeInto(year, "2000");
    QTest::keyClick(year, Qt::Key_Tab);
    TypeInto(QApplication::focusWidget(), dates[i][0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeInto(QApplication::focusWidget(), dates[i][1]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(h.Get<QComboBox>(QStringLiteral("cmbDay_%1").arg(i))->currentText(), dates[i][1]);
    QTest::mouseClick(year, Qt::LeftButton);
    TypeInto(year, "2001");
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  if (leaveTargetZone) {
    h.Combo("cmbTimeZone_1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(h.Combo("cmbTimeZone_1"), Qt::Key_Tab);
    QCOMPARE(h.Get<QLabel>("lblZone_1")->text(), "GMT ");
  }

  BoxAnswerer answer;
  QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);
  QTRY_COMPARE(h.FocusName(), focus);
  QCOMPARE(answer.seen, boxes);
  if (boxes > 0) {
    QCOMPARE(answer.text, "!");
    QCOMPARE(answer.title, QApplication::applicationName());
    QCOMPARE(answer.icon, QMessageBox::NoIcon);
    QCOMPARE(answer.buttons, 1);
    QLineEdit* rejected = h.Edit(qPrintable(focus));
    QTRY_COMPARE(rejected->selectedText(), rejected->text());
  }
  QVERIFY(h.dialog->isVisible());
  QCOMPARE(QString::fromStdString(h.settings.theSourceTime), source);
  QCOMPARE(QString::fromStdString(h.settings.theTargetTime), target);
  QCOMPARE(h.settings.SourceTZ, "+08:00");
  QCOMPARE(h.settings.TargetTZ, "-05:00");
  QCOMPARE(h.settings.theMessage, "kept");
  QVERIFY(StoreLines().isEmpty());
}

void TestOptionDialog::doneRefusesATimeTheCounterCannotCorrect_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("sourceZone");
  QTest::addColumn<QString>("targetZone");
  QTest::addColumn<QString>("focus");  // empty: accepted and closed

  // On GMT the first moment of year 0 an hour east, or the last hour of
  // year 9999 an hour west, would leave the four-digit year.
  QTest::newRow("source into year -1") << "00000101000000" << "Now" << "+01:00" << "+00:00" << "txtYear_0";
  QTest::newRow("target into year 10000") << "Now" << "99991231230000" << "+03:00" << "-01:00" << "txtYear_1";
  QTest::newRow("equal zones, nothing corrected") << "00000101000000" << "Now" << "+01:00" << "+01:00" << "";
  QTest::newRow("moved within year 0") << "00000101000000" << "Now" << "-01:00" << "+00:00" << "";
}

void TestOptionDialog::doneRefusesATimeTheCounterCannotCorrect() {
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(QString, sourceZone);
  QFETCH(QString, targetZone);
  QFETCH(QString, focus);

  const CounterSettings s = Settings(qPrintable(source), qPrintable(target), qPrintable(sourceZone),
                                     qPrintable(targetZone), 0, "", 0);
  Harness h(s);
  QVERIFY(h.Show());
  BoxAnswerer answer;
  QTest::keyClick(h.dialog.get(), Qt::Key_Return);  // the fields as opened
  if (focus.isEmpty()) {
    QVERIFY(!h.dialog->isVisible());
    QCOMPARE(answer.seen, 0);
    QCOMPARE(StoreLines().size(), 6);
    return;
  }
  QTRY_COMPARE(h.FocusName(), focus);
  QCOMPARE(answer.seen, 1);
  QCOMPARE(answer.text, "!");
  QVERIFY(h.dialog->isVisible());
  QVERIFY(StoreLines().isEmpty());
}

// A Done whose save fails (the settings file links to itself: nothing
// reads or saves through it) says why in one message box and closes; the
// counter holds the new settings, and the store is left as it was.
void TestOptionDialog::failedSaveIsToldInOneBox() {
  const QString file = SettingsFilePath();
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QVERIFY(QFile::link(QFileInfo(file).fileName(), file));
  Harness h(Settings("20000101000001", "30000101000001", "+00:00", "+00:00", 0, "", 0));
  QVERIFY(h.Show());
  ClickOption(h.Option("optTgtNow_1"));
  BoxAnswerer answer;
  QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);
  QTRY_VERIFY(!h.dialog->isVisible());
  QCOMPARE(answer.seen, 1);
  QVERIFY2(answer.text.startsWith("The settings could not be saved ("), qPrintable(answer.text));
  QVERIFY2(answer.text.contains("symbolic links"), qPrintable(answer.text));
  QCOMPARE(answer.title, QApplication::applicationName());
  QCOMPARE(answer.buttons, 1);
  QCOMPARE(h.settings.theTargetTime, std::string("Now"));  // the counter counts with it
  QCOMPARE(h.settings.theSourceTime, std::string("20000101000001"));
  const QFileInfo after(file);
  QVERIFY(after.isSymLink());
  QCOMPARE(after.symLinkTarget(), file);
}

void TestOptionDialog::doneSavesSixValuesInOrder() {
  CounterSettings s = FirstRunSettings();
  s.theTargetTime = "20000620000000";
  s.SourceTZ = "+08:00";
  s.TargetTZ = "-05:00";
  s.theMessage = "old";
  s.onTop = -1;
  Harness h(s);
  QVERIFY(h.Show());
  QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);  // zone labels still as opened: passes
  QVERIFY(!h.dialog->isVisible());
  using namespace counterstore;
  QCOMPARE(StoreLines(), (QStringList{StoredLine(kSourceTime, "19811228130000"),
                                      StoredLine(kTargetTime, "20000620000000"),
                                      StoredLine(kSourceZone, "+08:00"), StoredLine(kTargetZone, "-05:00"),
                                      StoredLine(kShowYear, "0"), StoredLine(kMessage, "old")}));

  QVERIFY(QFile::remove(SettingsFilePath()));
  Harness second(h.settings);
  QVERIFY(second.Show());
  ClickOption(second.Option("optTgtNow_1"));
  // Editor left open with a long text; correction switched off; years on.
  QTest::mouseClick(second.Widget("cmdMsg_1"), Qt::LeftButton);
  QTest::mouseClick(second.Edit("txtMsg"), Qt::LeftButton);
  TypeInto(second.Edit("txtMsg"), QString(60, 'm'));
  QTest::mouseClick(second.Widget("chkTimeZone"), Qt::LeftButton, {}, QPoint(5, 8));
  QTest::mouseClick(second.Widget("chkYear"), Qt::LeftButton, {}, QPoint(5, 8));
  QTest::keyClick(second.Edit("txtMsg"), Qt::Key_Return);
  QVERIFY(!second.dialog->isVisible());
  const QString cut = QString(44, 'm') + "...";
  QCOMPARE(second.message.text(), cut);
  QCOMPARE(StoreLines(), (QStringList{StoredLine(kSourceTime, "19811228130000"),
                                      StoredLine(kTargetTime, "Now"), StoredLine(kSourceZone, "+00:00"),
                                      StoredLine(kTargetZone, "+00:00"), StoredLine(kShowYear, "1"),
                                      StoredLine(kMessage, cut)}));
  QCOMPARE(second.settings.onTop, -1);  // not saved here
}

// Enter in the minute box with 75 and the day 31 of April: Done rejects
// the time; the focus then leaves the minute box for the year box, and the
// minute rule carries as on any other way out of the box.
void TestOptionDialog::rejectedYearRunsTheRuleOfTheFieldLeft() {
  Harness h;
  QVERIFY(h.Show());
  h.Combo("cmbMonth_0")->setFocus(Qt::MouseFocusReason);
  TypeInto(h.Combo("cmbMonth_0"), "04");
  QTest::keyClick(h.Combo("cmbMonth_0"), Qt::Key_Tab);
  TypeInto(h.Combo("cmbDay_0"), "31");
  QLineEdit* minute = h.Edit("txtMin_0");
  QTest::mouseClick(minute, Qt::LeftButton);
  TypeInto(minute, "75");

  BoxAnswerer answer;
  QTest::keyClick(minute, Qt::Key_Return);
  QTRY_COMPARE(h.FocusName(), "txtYear_0");
  QCOMPARE(answer.seen, 1);
  QCOMPARE(minute->text(), "15");
  QCOMPARE(h.Edit("txtHour_0")->text(), "2");
  QCOMPARE(h.Combo("cmbDay_0")->currentText(), "31");  // left by the mouse before Done: as typed
}

void TestOptionDialog::rejectedYearShowsAHiddenPanelAgain_data() {
  QTest::addColumn<bool>("byEnter");
  QTest::newRow("Done clicked") << false;
  QTest::newRow("Enter on the option button") << true;
}

void TestOptionDialog::rejectedYearShowsAHiddenPanelAgain() {
  QFETCH(bool, byEnter);
  Harness h;
  QVERIFY(h.Show());
  // 31 April: the padded month keeps the day list at 31 entries.
  h.Combo("cmbMonth_0")->setFocus(Qt::MouseFocusReason);
  TypeInto(h.Combo("cmbMonth_0"), "04");
  QTest::keyClick(h.Combo("cmbMonth_0"), Qt::Key_Tab);
  TypeInto(h.Combo("cmbDay_0"), "31");
  QTest::keyClick(h.Combo("cmbDay_0"), Qt::Key_Tab);
  QRadioButton* now0 = h.Option("optTgtNow_0");
  QTest::mousePress(now0, Qt::LeftButton, {}, QPoint(8, now0->height() / 2));
  QTest::mouseRelease(now0, Qt::LeftButton, {}, QPoint(now0->width() + 40, 60));
  QVERIFY(!h.Widget("fraSpc_0")->isVisible());
  QVERIFY(h.Option("optTgtSpc_0")->isChecked());

  BoxAnswerer answer;
  if (byEnter)
    QTest::keyClick(now0, Qt::Key_Return);
  else
    QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);
  QTRY_COMPARE(h.FocusName(), "txtYear_0");
  QCOMPARE(answer.seen, 1);
  QVERIFY(h.Widget("fraSpc_0")->isVisible());
  QVERIFY(h.Widget("fraSpc_0")->isEnabled());
  QVERIFY(h.dialog->isVisible());
}

void TestOptionDialog::keepOnTopGoesToTheDialogAndBackOnce_data() {
  QTest::addColumn<int>("onTop");
  QTest::newRow("on top") << -1;
  QTest::newRow("not on top") << 0;
}

void TestOptionDialog::keepOnTopGoesToTheDialogAndBackOnce() {
  QFETCH(int, onTop);
  CounterSettings s = FirstRunSettings();
  s.onTop = static_cast<std::int16_t>(onTop);
  Harness h(s);
  // The counter window as its start-up leaves it, then a fresh opening.
  h.dialog.reset();
  h.main.setWindowFlag(Qt::WindowStaysOnTopHint, onTop == -1);
  h.main.show();
  const Qt::WindowFlags mainBefore = h.main.windowFlags();
  h.dialog = std::make_unique<frmOption>(h.main, h.settings, ShowsIn(h.message));
  QVERIFY(h.Show());
  const bool on = onTop == -1;
  const Qt::WindowFlags dialogOpen = h.dialog->windowFlags();
  QCOMPARE(bool(dialogOpen & Qt::WindowStaysOnTopHint), on);
  QVERIFY(!(h.main.windowFlags() & Qt::WindowStaysOnTopHint));
  if (!on) QCOMPARE(h.main.windowFlags(), mainBefore);
  QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);
  QVERIFY(!h.dialog->isVisible());
  QCOMPARE(bool(h.main.windowFlags() & Qt::WindowStaysOnTopHint), on);
  QVERIFY(!(h.dialog->windowFlags() & Qt::WindowStaysOnTopHint));
  if (!on) {
    // Without keep-on-top neither the opening nor the closing touches a window.
    QCOMPARE(h.main.windowFlags(), mainBefore);
    QCOMPARE(h.dialog->windowFlags(), dialogOpen);
  }
  // Destroying the closed dialog hands nothing back a second time.
  h.main.overrideWindowFlags(h.main.windowFlags() & ~Qt::WindowStaysOnTopHint);
  h.dialog.reset();
  QVERIFY(!(h.main.windowFlags() & Qt::WindowStaysOnTopHint));
}

void TestOptionDialog::doneSavesTheZoneEachListShows_data() {
  QTest::addColumn<QString>("focus");       // where Enter is pressed
  QTest::addColumn<int>("key");             // pressed there first to choose an entry; 0: none
  QTest::addColumn<QString>("sourceZone");  // saved; empty: Done stops at the zone check
  QTest::addColumn<QString>("targetZone");
  QTest::newRow("last entry of the source list")
      << "cmbTimeZone_0" << int(Qt::Key_End) << "+12:00" << "-05:00";
  QTest::newRow("first entry of the target list")
      << "cmbTimeZone_1" << int(Qt::Key_Home) << "+08:00" << "-12:00";
  QTest::newRow("source list focused, nothing chosen") << "cmbTimeZone_0" << 0 << "" << "";
  QTest::newRow("lists untouched, Enter in the year box") << "txtYear_0" << 0 << "+08:00" << "-05:00";
}

// Enter presses Done while the focus is still where it was: the zone a list
// shows is the zone saved, as when Done is clicked.
void TestOptionDialog::doneSavesTheZoneEachListShows() {
  QFETCH(QString, focus);
  QFETCH(int, key);
  QFETCH(QString, sourceZone);
  QFETCH(QString, targetZone);
  CounterSettings s = FirstRunSettings();
  s.SourceTZ = "+08:00";
  s.TargetTZ = "-05:00";
  Harness h(s);
  QVERIFY(h.Show());
  QWidget* control = h.Widget(qPrintable(focus));
  control->setFocus(Qt::TabFocusReason);
  if (key != 0) QTest::keyClick(control, Qt::Key(key));
  QTest::keyClick(control, Qt::Key_Return);

  if (sourceZone.isEmpty()) {
    // Leaving a list without a choice blanks its label, and Done stops there.
    QVERIFY(h.dialog->isVisible());
    QCOMPARE(h.FocusName(), focus);
    QCOMPARE(h.Get<QLabel>("lblZone_0")->text(), "GMT ");
    QVERIFY(StoreLines().isEmpty());
    return;
  }
  QVERIFY(!h.dialog->isVisible());
  QCOMPARE(QString::fromStdString(h.settings.SourceTZ), sourceZone);
  QCOMPARE(QString::fromStdString(h.settings.TargetTZ), targetZone);
  QCOMPARE(StoreLines().value(2), StoredLine(counterstore::kSourceZone, sourceZone));
  QCOMPARE(StoreLines().value(3), StoredLine(counterstore::kTargetZone, targetZone));
}

void TestOptionDialog::unchangedDoneKeepsTheCountersResult_data() {
  QTest::addColumn<QString>("sourceZone");  // as stored, perhaps by hand
  QTest::addColumn<QString>("targetZone");
  QTest::addColumn<QString>("savedSource");
  QTest::addColumn<QString>("savedTarget");
  QTest::newRow("short zone") << "+00:00" << "+8:00" << "+00:00" << "+00:00";
  QTest::newRow("short zone beside a real one") << "+05:00" << "+8:00" << "+05:00" << "+00:00";
  QTest::newRow("long zone") << "-03:00" << "+08:00 (Taipei)" << "-03:00" << "+00:00";
  QTest::newRow("zone with minutes") << "+05:30" << "-05:00" << "+05:30" << "-05:00";
  QTest::newRow("blank before the hours") << "+03:00" << " +8:00" << "+03:00" << " +8:00";
  QTest::newRow("character beyond 16 bits")
      << "+08:00" << QString::fromUtf8("-01:0\xF0\x9D\x9F\x98") << "+08:00"
      << QString::fromUtf8("-01:0\xF0\x9D\x9F\x98");
}

// Done pressed without a change: the counter shows what it showed before,
// however the zones were written in the store.
void TestOptionDialog::unchangedDoneKeepsTheCountersResult() {
  QFETCH(QString, sourceZone);
  QFETCH(QString, targetZone);
  QFETCH(QString, savedSource);
  QFETCH(QString, savedTarget);
  CounterSettings s = FirstRunSettings();
  s.theSourceTime = "20240115123456";
  s.SourceTZ = sourceZone.toStdString();
  s.TargetTZ = targetZone.toStdString();
  const ClockReading clock{2024, 1, 20, 8, 30, 0};
  const CounterDisplay before = CounterTexts(s, clock);
  Harness h(s);
  QVERIFY(h.Show());
  QTest::mouseClick(h.Widget("cmdDone"), Qt::LeftButton);
  QVERIFY(!h.dialog->isVisible());

  QCOMPARE(QString::fromStdString(h.settings.SourceTZ), savedSource);
  QCOMPARE(QString::fromStdString(h.settings.TargetTZ), savedTarget);
  const CounterDisplay after = CounterTexts(h.settings, clock);
  QCOMPARE(after.dayText, before.dayText);
  QCOMPARE(after.timeText, before.timeText);
  using modRegistry::ReadSetting;
  QCOMPARE(ReadSetting(modRegistry::kSettingsKey, counterstore::kSourceZone),
           modRegistry::Setting(savedSource.toStdString()));
  QCOMPARE(ReadSetting(modRegistry::kSettingsKey, counterstore::kTargetZone),
           modRegistry::Setting(savedTarget.toStdString()));
}

void TestOptionDialog::keyboardReachesOnlyControlsInSight_data() {
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("editor");  // opened from the target side's message button
  QTest::addColumn<Qt::Key>("key");
  const struct {
    const char* tab;
    Qt::Key key;
  } ways[] = {{"Tab", Qt::Key_Tab}, {"Shift+Tab", Qt::Key_Backtab}};
  for (const auto& way : ways) {
    QTest::addRow("both specific, %s", way.tab) << "19811228130000" << "20000620000000" << false << way.key;
    QTest::addRow("source now, %s", way.tab) << "Now" << "20000620000000" << false << way.key;
    QTest::addRow("editor over the source panel, %s", way.tab) << "19811228130000" << "Now" << true << way.key;
    QTest::addRow("editor, both now, %s", way.tab) << "Now" << "Now" << true << way.key;
  }
}

// Tab and Shift+Tab all the way round: every control that takes the focus
// is the one drawn at its own middle, never one that a frame covers.
void TestOptionDialog::keyboardReachesOnlyControlsInSight() {
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(bool, editor);
  QFETCH(Qt::Key, key);
  CounterSettings s = FirstRunSettings();
  s.theSourceTime = source.toStdString();
  s.theTargetTime = target.toStdString();
  s.TargetTZ = "+08:00";  // the zone panel shown
  Harness h(s);
  QVERIFY(h.Show());
  if (editor) {
    QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
    QVERIFY(h.Widget("fraMsg")->isVisible());
  }
  QStringList visited;
  for (int k = 0; k < 60; ++k) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    if (visited.contains(focus->objectName())) break;
    visited << focus->objectName();
    QWidget* drawn = h.dialog->childAt(focus->mapTo(h.dialog.get(), focus->rect().center()));
    QVERIFY2(drawn == focus || focus->isAncestorOf(drawn),
             qPrintable(focus->objectName() + " lies under " + drawn->objectName()));
  }
  QVERIFY2(visited.size() > 5, qPrintable(visited.join(' ')));
  QCOMPARE(visited.contains("txtMsg"), editor);
}

// The message editor opened from the keyboard takes what is typed next, and
// the buttons it covers take no key.
void TestOptionDialog::editorOpenedFromTheKeyboardTakesTheTyping() {
  CounterSettings s = FirstRunSettings();
  s.theMessage = "stored";
  Harness h(s);
  QVERIFY(h.Show());
  h.Widget("chkYear")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(h.FocusName(), "cmdMsg_1");  // the one in sight: the target is "Now"
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QVERIFY(h.Widget("fraMsg")->isVisible());
  QCOMPARE(h.FocusName(), "txtMsg");
  QLineEdit* message = h.Edit("txtMsg");
  QTest::keyClick(message, Qt::Key_End);
  QTest::keyClicks(message, " and typed");
  QCOMPARE(message->text(), "stored and typed");

  // Back past the two covered message buttons to "Show Year".
  QTest::keyClick(message, Qt::Key_Backtab);
  QCOMPARE(h.FocusName(), "chkYear");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCOMPARE(h.settings.ifShowYear, 1);
  QCOMPARE(message->text(), "stored and typed");
  QTest::mouseClick(h.Widget("cmdCloseMsg"), Qt::LeftButton);
  QCOMPARE(h.settings.theMessage, "stored and typed");
}

void TestOptionDialog::blankPartOfAButtonActsAsItsText_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("panel");  // the panel that the click shows or hides
  QTest::addColumn<bool>("shown");
  QTest::newRow("source Use Current Time") << "optTgtNow_0" << "fraSpc_0" << false;
  QTest::newRow("target Specific Time") << "optTgtSpc_1" << "fraSpc_1" << true;
  QTest::newRow("world time correction") << "chkTimeZone" << "fraTimeZone" << true;
  QTest::newRow("Show Year") << "chkYear" << "" << false;
}

// A click right of the indicator and text, where the button's rectangle
// is blank, acts as a click on its text.
void TestOptionDialog::blankPartOfAButtonActsAsItsText() {
  QFETCH(QString, name);
  QFETCH(QString, panel);
  QFETCH(bool, shown);
  Harness h;  // source 13:00 on its day, target "Now", no correction
  QVERIFY(h.Show());
  auto* button = h.Get<QAbstractButton>(name);
  const bool wasChecked = button->isChecked();

  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
  const QRect indicatorAndText = button->style()->subElementRect(
      radio ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect, &option, button);
  // Right of the text, or where the text is as wide as the button, below it.
  QPoint blank((indicatorAndText.right() + button->width()) / 2, button->height() / 2);
  if (blank.x() <= indicatorAndText.right() + 2) blank = QPoint(button->width() - 2, button->height() - 1);
  QVERIFY2(!indicatorAndText.contains(blank), "the point lies beside the indicator and the text");

  QTest::mouseClick(button, Qt::LeftButton, {}, blank);
  QCOMPARE(h.FocusName(), name);
  QCOMPARE(button->isChecked(), radio || !wasChecked);
  if (radio) QVERIFY(!wasChecked);
  if (!panel.isEmpty()) QCOMPARE(h.Widget(qPrintable(panel))->isVisible(), shown);
  QCOMPARE(h.settings.ifShowYear, name == "chkYear" ? 1 : 0);
  if (name == "optAM_0") QVERIFY(!h.Option("optPM_0")->isChecked());
}

// Done refuses the source time while the message editor is open: the editor
// closes as its Close button closes it, so that the year box is in sight.
void TestOptionDialog::rejectedTimeClosesTheEditorFirst() {
  CounterSettings s = FirstRunSettings();
  s.theMessage = "stored";
  Harness h(s);
  QVERIFY(h.Show());
  // 31 April on the source side.
  h.Combo("cmbMonth_0")->setFocus(Qt::MouseFocusReason);
  TypeInto(h.Combo("cmbMonth_0"), "04");
  QTest::keyClick(h.Combo("cmbMonth_0"), Qt::Key_Tab);
  TypeInto(h.Combo("cmbDay_0"), "31");
  QTest::keyClick(h.Combo("cmbDay_0"), Qt::Key_Tab);
  QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  QLineEdit* message = h.Edit("txtMsg");
  QTest::mouseClick(message, Qt::LeftButton);
  TypeInto(message, QString(50, 'e'));

  BoxAnswerer answer;
  QTest::keyClick(message, Qt::Key_Return);
  QTRY_COMPARE(h.FocusName(), "txtYear_0");
  QCOMPARE(answer.seen, 1);
  QVERIFY(!h.Widget("fraMsg")->isVisible());
  QVERIFY(!h.Widget("fraMsg")->isEnabled());
  const QString cut = QString(44, 'e') + "...";
  QCOMPARE(QString::fromStdString(h.settings.theMessage), cut);
  QCOMPARE(h.message.text(), cut);
  QLineEdit* year = h.Edit("txtYear_0");
  QCOMPARE(h.dialog->childAt(year->mapTo(h.dialog.get(), year->rect().center())), year);
  QVERIFY(h.dialog->isVisible());
  QCOMPARE(h.settings.theSourceTime, "19811228130000");
  QVERIFY(StoreLines().isEmpty());
}

void TestOptionDialog::textsStayReadableOnADarkDesktop_data() {
  QTest::addColumn<QString>("name");     // a control, or a combo box and " list" for its drop-down
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("editor");
  QTest::addColumn<double>("minimum");  // contrast ratio of the text to its face

  const QString spc0 = "19811228130000";
  const QString spc1 = "20000620000000";
  auto row = [](const QString& name, const QString& source, const QString& target, bool editor,
                double minimum = 4.5) {
    QTest::newRow(qPrintable(name)) << name << source << target << editor << minimum;
  };
  for (const char* name :
       {"cmdDone", "chkYear", "chkTimeZone", "fraSource", "fraTarget", "cmbTimeZone_0",
        "cmbTimeZone_1", "lblZone_0", "lblZone_1", "lblZone_2", "lblZone_3", "lblColon_0",
        "lblColon_1", "lblColon_2", "lblColon_3", "cmbMonth_0 list", "cmbDay_1 list"})
    row(name, spc0, spc1, false);
  for (int i = 0; i < 2; ++i)
    for (const char* stem : {"optTgtNow", "optTgtSpc", "txtYear", "cmbMonth", "cmbDay", "optAM",
                             "optPM", "txtHour", "txtMin", "txtSec"})
      row(QStringLiteral("%1_%2").arg(stem).arg(i), spc0, spc1, false);
  row("cmdMsg_0", "Now", "Now", false);
  row("cmdMsg_1", "Now", "Now", false);
  row("txtMsg", spc0, "Now", true);
  row("cmdCloseMsg", spc0, "Now", true);
  // White on red, as the layout gives them both: 4.0 to 1 as colours, a
  // little less where the small help text's strokes are thinner than a pixel.
  row("fraMsg", spc0, "Now", true, 3.5);
  row("lblMsghelp", spc0, "Now", true, 3.5);
}

// Under a desktop palette of light text on dark faces, each text is drawn
// in a colour that stands out from the face the dialog gives it.
void TestOptionDialog::textsStayReadableOnADarkDesktop() {
  QFETCH(QString, name);
  QFETCH(QString, source);
  QFETCH(QString, target);
  QFETCH(bool, editor);
  QFETCH(double, minimum);
  const QPalette desktop = QApplication::palette();
  QApplication::setPalette(drawncontrast::DarkDesktopPalette());
  const auto restore = qScopeGuard([&desktop] { QApplication::setPalette(desktop); });
  CounterSettings s = FirstRunSettings();
  s.theSourceTime = source.toStdString();
  s.theTargetTime = target.toStdString();
  s.SourceTZ = "+08:00";
  s.TargetTZ = "-05:00";
  s.theMessage = "A message";
  Harness h(s);
  QVERIFY(h.Show());
  if (editor) QTest::mouseClick(h.Widget("cmdMsg_1"), Qt::LeftButton);
  // Neither a focus mark nor a selection changes with the text.
  h.Widget("cmdDone")->setFocus(Qt::OtherFocusReason);

  double contrast = 0;
  if (name.endsWith(" list")) {
    QComboBox* box = h.Combo(qPrintable(name.section(' ', 0, 0)));
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QAbstractItemView* view = box->view();
    const QImage drawn = view->viewport()->grab().toImage();
    // A row in sight that is not the current one, which is highlighted.
    QModelIndex row = view->indexAt(QPoint(2, 2));
    if (row.row() == box->currentIndex()) row = row.siblingAtRow(row.row() + 1);
    contrast = drawncontrast::TextContrastInArea(drawn, view->visualRect(row));
    box->hidePopup();
  } else {
    QWidget* control = h.Widget(qPrintable(name));
    std::function<void(bool)> showText;
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      const QString text = edit->text();
      showText = [edit, text](bool on) { edit->setText(on ? text : QString()); };
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
      const QString text = combo->currentText();
      showText = [combo, text](bool on) { combo->setEditText(on ? text : QString()); };
    } else if (combo != nullptr) {
      showText = [combo](bool on) { combo->setCurrentIndex(on ? 20 : -1); };
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      const QString text = button->text();
      showText = [button, text](bool on) { button->setText(on ? text : QString()); };
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
      const QString text = frame->title();
      showText = [frame, text](bool on) { frame->setTitle(on ? text : QString()); };
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      const QString text = label->text();
      showText = [label, text](bool on) { label->setText(on ? text : QString()); };
    }
    QVERIFY(showText);
    contrast = drawncontrast::DrawnTextContrast(*control, showText);
  }
  QVERIFY2(contrast >= minimum, qPrintable(QString::number(contrast, 'f', 2)));
}

void TestOptionDialog::controlsSayWhatTheyAre_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessible");
  QTest::newRow("dialog") << "frmOption" << "Options";
  QTest::newRow("Done") << "cmdDone" << "Done";
  QTest::newRow("message box") << "txtMsg" << "Message";
  QTest::newRow("Close") << "cmdCloseMsg" << "Close message editor";
  QTest::newRow("Show Year") << "chkYear" << "Show Year";
  QTest::newRow("correction") << "chkTimeZone" << "Enable World Time Correction";
  QTest::newRow("zone panel") << "fraTimeZone" << "Time zones";
  const char* const sides[] = {"Source", "Target"};
  for (int i = 0; i < 2; ++i) {
    const QString side = QLatin1String(sides[i]);
    auto row = [i, &side](const char* stem, const char* what) {
      const QString name = QStringLiteral("%1_%2").arg(stem).arg(i);
      QTest::newRow(qPrintable(name)) << name << side + QLatin1Char(' ') + QLatin1String(what);
    };
    row("cmbTimeZone", "time zone");
    row("optTgtNow", "current time");
    row("optTgtSpc", "specific time");
    row("fraSpc", "date and time");
    row("txtYear", "year");
    row("cmbMonth", "month");
    row("cmbDay", "day");
    row("optAM", "AM");
    row("optPM", "PM");
    row("txtHour", "hour");
    row("txtMin", "minute");
    row("txtSec", "second");
    row("cmdMsg", "side: enter message");
  }
}

// A screen reader names each control by what it is, not by what it holds;
// the texts on screen stay as they are.
void TestOptionDialog::controlsSayWhatTheyAre() {
  QFETCH(QString, name);
  QFETCH(QString, accessible);
  CounterSettings s = FirstRunSettings();
  s.theTargetTime = "20000620000000";
  s.TargetTZ = "+08:00";
  Harness h(s);
  QVERIFY(h.Show());
  QWidget* control = name == "frmOption" ? h.dialog.get() : h.Widget(qPrintable(name));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control);
  QVERIFY(reader != nullptr);
  QCOMPARE(reader->text(QAccessible::Name), accessible);

  // A new value changes the name of nothing.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText("7");
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(3);
  QCOMPARE(reader->text(QAccessible::Name), accessible);
}

// The zone labels, the only place the chosen zone shows, are read as what
// they show, and described by what they are.
void TestOptionDialog::zoneLabelsAreReadAsTheirZone() {
  CounterSettings s = FirstRunSettings();
  s.TargetTZ = "+08:00";
  Harness h(s);
  QVERIFY(h.Show());
  const char* const sides[] = {"Source", "Target"};
  const char* const shown[] = {"GMT +00:00", "GMT +08:00"};
  for (int i = 0; i < 2; ++i) {
    QWidget* label = h.Widget(qPrintable(QStringLiteral("lblZone_%1").arg(i)));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(label);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->role(), QAccessible::StaticText);
    QCOMPARE(reader->text(QAccessible::Name), QLatin1String(shown[i]));
    QCOMPARE(reader->text(QAccessible::Description), QLatin1String(sides[i]) + " offset from GMT");
    QComboBox* list = h.Combo(qPrintable(QStringLiteral("cmbTimeZone_%1").arg(i)));
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(3);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(reader->text(QAccessible::Name), "GMT -09:00");
  }
}

// A screen reader's action on a check box, an option button or a button
// does what a click does: Show Year shows the years at once, Specific Time
// takes the focus and shows its panel, the message button opens the editor.
void TestOptionDialog::screenReaderActionsDoWhatAClickDoes() {
  Harness h;  // both sides "Now"
  QVERIFY(h.Show());
  const auto act = [&h](const char* control) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(h.Widget(control));
    QAccessibleActionInterface* actions = reader->actionInterface();
    QVERIFY2(actions != nullptr && !actions->actionNames().isEmpty(), control);
    actions->doAction(actions->actionNames().first());
  };
  act("chkYear");
  QTRY_COMPARE(h.settings.ifShowYear, 1);
  act("chkYear");
  QTRY_COMPARE(h.settings.ifShowYear, 0);

  QVERIFY(!h.Widget("fraSpc_1")->isVisible());
  act("optTgtSpc_1");
  QTRY_VERIFY(h.Option("optTgtSpc_1")->isChecked());
  QCOMPARE(h.FocusName(), "optTgtSpc_1");
  QVERIFY(h.Widget("fraSpc_1")->isVisible());

  act("cmdMsg_0");
  QTRY_VERIFY(h.Widget("fraMsg")->isVisible());
}

QTEST_MAIN(TestOptionDialog)
#include "options_window_test.moc"
