// The options dialog with the keyboard alone: the focus shows on every
// control that has it from the first moment, on a light and a dark desktop
// (and, run again by CTest, at 1.5 and 2 times the size), and Enter presses
// the push button that has it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "qt/options_window.h"
#include "testing/widget_test.h"
#include "qt/drawn_contrast.h"

using namespace testsupport;

namespace {

struct Dialog {
  SettingsHome home;
  QWidget main;
  QLabel message{&main};
  CounterSettings settings;
  std::unique_ptr<frmOption> dialog;
  explicit Dialog(CounterSettings start) : settings(std::move(start)) {
    main.setGeometry(200, 200, 334, 107);
    main.show();
    dialog = std::make_unique<frmOption>(main, settings, ShowsIn(message));
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
  }
};

QImage Drawn(QWidget& control) { return control.grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class TestOptionFocus : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { desktop_ = QApplication::palette(); }
  void cleanup() { QApplication::setPalette(desktop_); }

  // The control that has the focus draws a mark of it, without a key having
  // moved the focus there: the first focus as the dialog opens, and each
  // kind of control given the focus by the program: pixels that stand out
  // 3:1 from what they cover, over more than a text cursor's column.
  void focusShowsFromTheFirstMoment_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("control");  // empty: the first focus
    QTest::addColumn<bool>("darkDesktop");
    const std::pair<const char*, const char*> rows[] = {
        {"19811228130000", ""},       {"Now", ""},          {"Now", "cmdDone"},
        {"Now", "chkYear"},           {"Now", "chkTimeZone"}, {"Now", "cmdMsg_1"},
        {"19811228130000", "txtYear_0"}, {"19811228130000", "cmbMonth_0"}, {"19811228130000", "optPM_0"}};
    for (const auto& [source, control] : rows) {
      for (const bool dark : {false, true})
        QTest::addRow("%s, source %s%s", *control ? control : "first focus", source, dark ? ", dark desktop" : "")
            << QString::fromLatin1(source) << QString::fromLatin1(control) << dark;
    }
  }
  void focusShowsFromTheFirstMoment() {
    QFETCH(QString, source);
    QFETCH(QString, control);
    QFETCH(bool, darkDesktop);
    if (darkDesktop) QApplication::setPalette(drawncontrast::DarkDesktopPalette());
    CounterSettings start = FirstRunSettings();
    start.theSourceTime = source.toStdString();
    Dialog d(start);
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    QWidget* focused = control.isEmpty() ? d.dialog->focusWidget() : Child<QWidget>(*d.dialog, control);
    QVERIFY(focused != nullptr);
    // Away to a control whose leaving and entering change nothing.
    QWidget* away = Child<QWidget>(*d.dialog, focused->objectName() == "chkYear" ? "cmdDone" : "chkYear");

    const QImage first = Drawn(*focused);
    away->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(away->hasFocus());
    const QImage without = Drawn(*focused);
    focused->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(QApplication::focusWidget() == focused || focused->isAncestorOf(QApplication::focusWidget()));
    const QImage with = control.isEmpty() ? first : Drawn(*focused);

    const QRect mark = drawncontrast::StandingOut(with, without);
    const int least = qCeil(3 * with.devicePixelRatio());
    QVERIFY2(mark.width() > least && mark.height() > least,
             qPrintable(QStringLiteral("%1: the focus shows in %2 x %3 pixels")
                            .arg(focused->objectName())
                            .arg(mark.width())
                            .arg(mark.height())));
  }

  // Enter and keypad Enter press the focused push button, as Space does:
  // a message button opens the editor, its Close closes it, Done closes the
  // dialog.
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }
  void enterPressesTheFocusedButton() {
    QFETCH(int, key);
    const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    Dialog d(Settings("Now", "Now", "+00:00", "+00:00", 0, "", 0));
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    auto* open = Child<QPushButton>(*d.dialog, "cmdMsg_1");
    auto* editor = Child<QWidget>(*d.dialog, "fraMsg");
    open->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(open, Qt::Key(key), modifiers);
    QTRY_VERIFY(editor->isVisible());
    auto* close = Child<QPushButton>(*d.dialog, "cmdCloseMsg");
    close->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(close, Qt::Key(key), modifiers);
    QTRY_VERIFY(!editor->isVisible());
    auto* done = Child<QPushButton>(*d.dialog, "cmdDone");
    done->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(done, Qt::Key(key), modifiers);
    QTRY_VERIFY(!d.dialog->isVisible());
  }

private:
  QPalette desktop_;
};

QTEST_MAIN(TestOptionFocus)
#include "options_window_focus_test.moc"
