// The options dialog as a screen reader is told of it: its panels are
// groupings within the dialog, not windows of their own; the colons
// between hour, minute and second are decoration and left out; the text
// part of each list with typing is named as its list is.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "qt/options_window.h"
#include "testing/widget_test.h"

using namespace testsupport;

class TestOptionReader : public QObject {
  Q_OBJECT

private slots:
  void init() {
    main_ = std::make_unique<QWidget>();
    main_->setGeometry(200, 200, 334, 107);
    message_ = std::make_unique<QLabel>(main_.get());
    settings_ = Settings("19811228130000", "20000620000000", "+08:00", "-05:00", 0, "", 0);
    dialog_ = std::make_unique<frmOption>(*main_, settings_, ShowsIn(*message_));
  }
  void cleanup() {
    dialog_.reset();
    message_.reset();
    main_.reset();
  }

  // Each panel is a grouping; among its children no colon, and the colons
  // are all that is left out.
  void panelsAreGroupings_data() {
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("decorations");  // the colons it holds
    QTest::newRow("source date and time") << "fraSpc_0" << 2;
    QTest::newRow("target date and time") << "fraSpc_1" << 2;
    QTest::newRow("zones") << "fraTimeZone" << 0;
  }
  void panelsAreGroupings() {
    QFETCH(QString, panel);
    QFETCH(int, decorations);
    QWidget* widget = Child<QWidget>(*dialog_, panel);
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(reader != nullptr);
    QCOMPARE(reader->role(), QAccessible::Grouping);
    int controls = 0;
    for (QObject* child : widget->children()) controls += child->isWidgetType() ? 1 : 0;
    QCOMPARE(reader->childCount(), controls - decorations);
    for (int k = 0; k < reader->childCount(); ++k) {
      QAccessibleInterface* child = reader->child(k);
      QVERIFY(child != nullptr);
      QVERIFY2(!child->object()->objectName().startsWith("lblColon"), qPrintable(child->object()->objectName()));
      QVERIFY2(child->text(QAccessible::Name) != ":", qPrintable(child->object()->objectName()));
      QCOMPARE(reader->indexOfChild(child), k);
      QCOMPARE(child->parent()->object(), widget);
    }
  }

  // The text part of a month or day list reads as its list.
  void textPartsAreNamed_data() {
    QTest::addColumn<QString>("list");
    for (const char* name : {"cmbMonth_0", "cmbDay_0", "cmbMonth_1", "cmbDay_1"}) QTest::newRow(name) << name;
  }
  void textPartsAreNamed() {
    QFETCH(QString, list);
    auto* box = Child<QComboBox>(*dialog_, list);
    QVERIFY(!box->accessibleName().isEmpty());
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(box->lineEdit());
    QVERIFY(text != nullptr);
    QCOMPARE(text->text(QAccessible::Name), box->accessibleName());
    QCOMPARE(text->role(), QAccessible::EditableText);
  }

private:
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<QLabel> message_;
  CounterSettings settings_;
  std::unique_ptr<frmOption> dialog_;
};

QTEST_MAIN(TestOptionReader)
#include "options_window_reader_test.moc"
