// The focus contract on a small window of its own: which moves of the focus
// count, and the select-all that survives a click.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <type_traits>

#include "qt/field_focus.h"

namespace {

// Two boxes, a drop-down list, two option buttons and a last button, in
// that keyboard order, one under another.
class Fixture : public QWidget {
public:
  Fixture()
      : focus(*this, [this](QWidget& c) { log << "in " + c.objectName(); },
              [this](QWidget& c) { log << "out " + c.objectName(); }) {
    first = Add<QLineEdit>("first", "first text");
    second = Add<QLineEdit>("second", "second text");
    list = Add<QComboBox>("list", QString());
    list->addItems({"one", "two", "three"});
    optA = Add<QRadioButton>("optA", "A");
    optB = Add<QRadioButton>("optB", "B");
    last = Add<QPushButton>("last", "last");
    focus.WatchBox(*first);
    focus.WatchBox(*second);
    for (QWidget* control : std::initializer_list<QWidget*>{list, optA, optB, last})
      focus.Watch(*control);
    setGeometry(100, 100, 200, 30 * 7);
  }

  QStringList log;
  FieldFocus focus;
  QLineEdit* first;
  QLineEdit* second;
  QComboBox* list;
  QRadioButton* optA;
  QRadioButton* optB;
  QPushButton* last;

  QString FocusName() const { return focusWidget() == nullptr ? QString() : focusWidget()->objectName(); }

private:
  template <class T>
  T* Add(const char* name, const QString& text) {
    T* control = nullptr;
    if constexpr (std::is_constructible_v<T, QString, QWidget*>)
      control = new T(text, this);
    else
      control = new T(this);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(10, 5 + 30 * static_cast<int>(children().size() - 1), 180, 25);
    return control;
  }
};

enum class Move { kTab, kClick, kDropDownList, kMessageBox, kOtherWindow, kTabAfterStop };

}  // namespace

Q_DECLARE_METATYPE(Move)

class TestFieldFocus : public QObject {
  Q_OBJECT

private slots:
  void onlyMovesBetweenControlsCount_data();
  void onlyMovesBetweenControlsCount();
  void selectAllSurvivesTheClickThatFocused();
};

void TestFieldFocus::onlyMovesBetweenControlsCount_data() {
  QTest::addColumn<Move>("move");
  QTest::addColumn<QString>("focused");  // where the focus is afterwards
  QTest::addColumn<QStringList>("log");
  QTest::newRow("tab") << Move::kTab << "optA" << QStringList{"out list", "in optA"};
  QTest::newRow("click") << Move::kClick << "second" << QStringList{"out list", "in second"};
  QTest::newRow("drop-down list") << Move::kDropDownList << "list" << QStringList{};
  QTest::newRow("message box") << Move::kMessageBox << "list" << QStringList{};
  QTest::newRow("other window") << Move::kOtherWindow << "list" << QStringList{};
  QTest::newRow("stopped") << Move::kTabAfterStop << "optA" << QStringList{};
}

void TestFieldFocus::onlyMovesBetweenControlsCount() {
  QFETCH(Move, move);
  QFETCH(QString, focused);
  QFETCH(QStringList, log);
  Fixture w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  w.list->setFocus(Qt::OtherFocusReason);
  QTRY_COMPARE(w.FocusName(), "list");
  w.log.clear();

  switch (move) {
    case Move::kTab:
      QTest::keyClick(w.list, Qt::Key_Tab);
      break;
    case Move::kClick:
      QTest::mouseClick(w.second, Qt::LeftButton);
      break;
    case Move::kDropDownList:
      w.list->showPopup();
      QTRY_VERIFY(w.list->view()->isVisible());
      w.list->hidePopup();
      QTRY_VERIFY(!w.list->view()->isVisible());
      break;
    case Move::kMessageBox: {
      QMessageBox box(QMessageBox::NoIcon, "box", "!", QMessageBox::Ok, &w);
      box.open();
      QVERIFY(QTest::qWaitForWindowActive(&box));
      box.accept();
      QVERIFY(QTest::qWaitForWindowActive(&w));
      break;
    }
    case Move::kOtherWindow: {
      QLineEdit other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      w.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&w));
      break;
    }
    case Move::kTabAfterStop:
      w.focus.Stop();
      QTest::keyClick(w.list, Qt::Key_Tab);
      break;
  }
  QTRY_COMPARE(w.FocusName(), focused);
  QCOMPARE(w.log, log);
}

void TestFieldFocus::selectAllSurvivesTheClickThatFocused() {
  Fixture w;
  w.show();
  QVERIFY(QTest::qWaitForWindowActive(&w));
  w.last->setFocus(Qt::OtherFocusReason);

  // The press that focuses the box places the caret, and the mouse moving
  // with the button held selects from there; the whole text still ends up
  // selected.
  const QPoint inside(4, w.second->height() / 2);
  QTest::mousePress(w.second, Qt::LeftButton, {}, inside);
  QCOMPARE(w.FocusName(), "second");
  QTRY_COMPARE(w.second->selectedText(), "second text");
  QTest::mouseMove(w.second, inside + QPoint(1, 0));
  QTest::mouseRelease(w.second, Qt::LeftButton, {}, inside + QPoint(1, 0));
  QTRY_COMPARE(w.second->selectedText(), "second text");
  // A second click in the focused box places the caret as usual.
  QTest::mouseClick(w.second, Qt::LeftButton, {}, QPoint(4, w.second->height() / 2));
  QTest::qWait(0);
  QVERIFY(w.second->selectedText().isEmpty());

  // Shift+Tab into the other box selects its text too.
  QTest::keyClick(w.second, Qt::Key_Backtab);
  QCOMPARE(w.FocusName(), "first");
  QTRY_COMPARE(w.first->selectedText(), "first text");
}

QTEST_MAIN(TestFieldFocus)
#include "field_focus_test.moc"
