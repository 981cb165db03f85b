#include "qt/button_keys.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window with two push buttons and a text box; in a dialog the second
// button is the default one.
struct Window {
  explicit Window(bool dialog) : window(dialog ? new QDialog : new QWidget) {
    window->resize(200, 120);
    first = new QPushButton("Setup", window.get());
    first->setGeometry(10, 10, 80, 25);
    second = new QPushButton("Done", window.get());
    second->setGeometry(100, 10, 80, 25);
    if (dialog) second->setDefault(true);
    box = new QLineEdit(window.get());
    box->setGeometry(10, 50, 80, 25);
    LetEnterPressButtons(*window);
  }
  std::unique_ptr<QWidget> window;
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  QLineEdit* box = nullptr;
};

// A key event sent to the focused control, as the window system sends it.
void Send(QWidget& focused, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeated) {
  QKeyEvent event(type, key, modifiers, QString(), repeated);
  QApplication::sendEvent(&focused, &event);
}

}  // namespace

class ButtonKeysTest : public QObject {
  Q_OBJECT

private slots:
  // The focused button is pressed once by Enter, keypad Enter and Space, in
  // a plain window as in a dialog; a key with a modifier presses nothing,
  // and a held key's repeats press nothing more in a window.
  void keysPressTheFocusedButton_data() {
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("held");
    QTest::addColumn<int>("firstPresses");
    QTest::addColumn<int>("secondPresses");
    for (const bool dialog : {false, true}) {
      const char* where = dialog ? "dialog" : "window";
      QTest::addRow("%s: Enter", where) << dialog << int(Qt::Key_Return) << 0 << false << 1 << 0;
      QTest::addRow("%s: keypad Enter", where) << dialog << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1 << 0;
      QTest::addRow("%s: Space", where) << dialog << int(Qt::Key_Space) << 0 << false << 1 << 0;
    }
    QTest::newRow("window: Enter held") << false << int(Qt::Key_Return) << 0 << true << 1 << 0;
    QTest::newRow("window: Ctrl+Enter") << false << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << 0 << 0;
  }
  void keysPressTheFocusedButton() {
    QFETCH(bool, dialog);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, held);
    QFETCH(int, firstPresses);
    QFETCH(int, secondPresses);
    Window w(dialog);
    w.window->show();
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.first->setFocus(Qt::TabFocusReason);
    QSignalSpy first(w.first, &QPushButton::clicked);
    QSignalSpy second(w.second, &QPushButton::clicked);

    const auto mods = Qt::KeyboardModifiers(modifiers);
    if (key == Qt::Key_Space) {
      QTest::keyClick(w.first, Qt::Key_Space, mods);
    } else {
      Send(*w.first, QEvent::KeyPress, key, mods, false);
      for (int repeat = 0; held && repeat < 3; ++repeat) Send(*w.first, QEvent::KeyPress, key, mods, true);
      Send(*w.first, QEvent::KeyRelease, key, mods, false);
    }
    QCOMPARE(first.count(), firstPresses);
    QCOMPARE(second.count(), secondPresses);
  }

  // Enter from a text box is no button's in a plain window, and presses the
  // default button of a dialog, as before.
  void enterFromATextBox_data() {
    QTest::addColumn<bool>("dialog");
    QTest::newRow("window") << false;
    QTest::newRow("dialog") << true;
  }
  void enterFromATextBox() {
    QFETCH(bool, dialog);
    Window w(dialog);
    w.window->show();
    QApplication::setActiveWindow(w.window.get());
    QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
    w.box->setFocus(Qt::TabFocusReason);
    QSignalSpy first(w.first, &QPushButton::clicked);
    QSignalSpy second(w.second, &QPushButton::clicked);
    QTest::keyClick(w.box, Qt::Key_Return);
    QCOMPARE(first.count(), 0);
    QCOMPARE(second.count(), dialog ? 1 : 0);
  }
};

QTEST_MAIN(ButtonKeysTest)
#include "button_keys_test.moc"
