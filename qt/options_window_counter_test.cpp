// The options dialog as the counter window opens it: on a first run before
// the window shows, and from Setup, with the counter ticking behind it.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "counter/counter_store.h"
#include "qt/counter_window.h"
#include "qt/options_window.h"
#include "settings/registry.h"
#include "testing/widget_test.h"

using namespace testsupport;

namespace {

// 28 December 2001, 13:00:05: 7305 days (20 years) after the first-run source.
ClockReading FixedClock() { return {2001, 12, 28, 13, 0, 5}; }

// The options dialog over the counter window, as the program opens it.
void OpenOptions(frmMain& main) {
  frmOption dialog(main, main.Settings(), [&main](std::string_view message) { main.ShowMessage(message); });
  dialog.exec();
}

// Runs one step after another from the event loop, each until it reports
// that it is done; a modal dialog's own loop keeps it going.
class Script : public QObject {
public:
  explicit Script(std::vector<std::function<bool()>> steps) : steps_(std::move(steps)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      while (next_ < steps_.size() && steps_[next_]()) ++next_;
      if (next_ == steps_.size()) timer_.stop();
    });
    timer_.start(10);
  }
  bool Finished() const { return next_ == steps_.size(); }
  std::size_t Reached() const { return next_; }

private:
  std::vector<std::function<bool()>> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

frmOption* OpenDialog();

// Ends a script that got stuck, so that a failing test fails instead of
// waiting for ever in a modal loop; it lives as long as the test.
std::unique_ptr<QTimer> Unblocker() {
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  QObject::connect(timer.get(), &QTimer::timeout, [] {
    if (frmOption* dialog = OpenDialog())
      dialog->done(QDialog::Rejected);
    else if (QWidget* modal = QApplication::activeModalWidget())
      modal->close();
  });
  timer->start(10000);
  return timer;
}

frmOption* OpenDialog() { return qobject_cast<frmOption*>(QApplication::activeModalWidget()); }

template <class T>
T* In(const char* name) {
  frmOption* dialog = OpenDialog();
  return dialog == nullptr ? nullptr : Child<T>(*dialog, name);
}

// Clicks from a fresh event: a click that opens a modal box must not hold
// up the script, whose timer does not fire again while its step runs.
void ClickLater(QWidget* button) {
  QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

bool AnswerMessageBox(QString& text) {
  const std::optional<BoxSeen> box = AnswerOpenBox();
  if (box) text = box->text;
  return box.has_value();
}

QString Shown(frmMain& counter, const char* label) {
  return Child<QLabel>(counter, label)->text();
}

}  // namespace

class TestOptionsFromCounter : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup() { config_.reset(); }
  void firstRunOpensTheDialogThenCountsFromTheEnteredTime();
  void setupShowsEachEndingOfDoneInTheCounter();

private:
  std::unique_ptr<SettingsHome> config_;
};

void TestOptionsFromCounter::init() {
  config_ = std::make_unique<SettingsHome>();
  QVERIFY(config_->isValid());
}

void TestOptionsFromCounter::firstRunOpensTheDialogThenCountsFromTheEnteredTime() {
  bool counterHiddenAtOpening = false;
  QString yearsWhileOpen;
  Script script({
      [&] {
        frmOption* dialog = OpenDialog();
        if (dialog == nullptr || !dialog->isActiveWindow()) return false;
        counterHiddenAtOpening = !dialog->parentWidget()->isVisible();
        return true;
      },
      [&] {
        // The first-run source: 28 December 1981, 1 PM, counted up to now.
        if (In<QLineEdit>("txtYear_0")->text() != "1981") return false;
        if (!In<QRadioButton>("optPM_0")->isChecked()) return false;
        QTest::mouseClick(In<QCheckBox>("chkYear"), Qt::LeftButton, {}, QPoint(5, 8));
        return true;
      },
      [&] {
        // The counter behind the dialog shows the years at its next tick.
        auto* counter = qobject_cast<frmMain*>(OpenDialog()->parentWidget());
        yearsWhileOpen = Shown(*counter, "lblDispDay");
        return yearsWhileOpen == "20 Years, 0 Days";
      },
      [&] {
        ClickAndTypeInto(In<QLineEdit>("txtMin_0"), "30");
        QTest::mouseClick(In<QPushButton>("cmdDone"), Qt::LeftButton);
        return true;
      },
  });
  const auto guard = Unblocker();

  frmMain counter(&OpenOptions, [](frmMain&) {}, &FixedClock);
  QVERIFY(script.Finished());
  QVERIFY(counterHiddenAtOpening);
  QCOMPARE(yearsWhileOpen, "20 Years, 0 Days");
  QVERIFY(counter.findChildren<frmOption*>().isEmpty());  // destroyed when closed

  using namespace counterstore;
  QCOMPARE(StoreLines(), (QStringList{StoredLine(kSourceTime, "19811228133000"), StoredLine(kTargetTime, "Now"),
                                      StoredLine(kSourceZone, "+00:00"), StoredLine(kTargetZone, "+00:00"),
                                      StoredLine(kShowYear, "1"), StoredLine(kMessage, "")}));
  counter.show();
  QTRY_COMPARE(Shown(counter, "lblDispDay"), "19 Years, 364 Days");
  QCOMPARE(Shown(counter, "lblDispTime"), "23:30:05");
}

void TestOptionsFromCounter::setupShowsEachEndingOfDoneInTheCounter() {
  using namespace modRegistry;
  using namespace counterstore;
  CreateKey(kSettingsKey, HKEY_CURRENT_USER);
  WriteSetting(kSettingsKey, kSourceTime, std::string("19811228130000"), kRegSz);
  WriteSetting(kSettingsKey, kTargetTime, std::string("Now"), kRegSz);
  WriteSetting(kSettingsKey, kMessage, std::string("exam"), kRegSz);
  const QStringList stored = StoreLines();

  frmMain counter(&OpenOptions, [](frmMain&) {}, &FixedClock);
  counter.show();
  QVERIFY(QTest::qWaitForWindowActive(&counter));
  QTRY_COMPARE(Shown(counter, "lblDispDay"), "7305 Days");

  QString boxText;
  QString dayWhileOpen;
  QString sourceWhileOpen;
  QStringList storeWhileOpen;
  QElapsedTimer sinceRefusal;
  Script script({
      [&] { return OpenDialog() != nullptr && OpenDialog()->isActiveWindow(); },
      [&] {
        // Source one year later; target 31 April, which no calendar has.
        ClickAndTypeInto(In<QLineEdit>("txtYear_0"), "1982");
        QTest::mouseClick(In<QRadioButton>("optTgtSpc_1"), Qt::LeftButton, {}, QPoint(8, 8));
        ClickAndTypeInto(In<QComboBox>("cmbMonth_1"), "04");
        ClickAndTypeInto(In<QComboBox>("cmbDay_1"), "31");
        ClickLater(In<QPushButton>("cmdDone"));
        return true;
      },
      [&] { return AnswerMessageBox(boxText); },
      [&] {
        // The dialog is still open; the counter already counts from the new
        // source, and nothing is saved.
        if (OpenDialog() == nullptr || !OpenDialog()->isActiveWindow()) return false;
        // A tick or two for the counter to show what it holds.
        if (!sinceRefusal.isValid()) sinceRefusal.start();
        if (Shown(counter, "lblDispDay") == "7305 Days" && sinceRefusal.elapsed() < 1500) return false;
        dayWhileOpen = Shown(counter, "lblDispDay");
        sourceWhileOpen = QString::fromStdString(counter.Settings().theSourceTime);
        storeWhileOpen = StoreLines();
        ClickAndTypeInto(In<QComboBox>("cmbMonth_1"), "5");
        ClickLater(In<QPushButton>("cmdDone"));
        return true;
      },
  });
  const auto guard = Unblocker();
  QTest::mouseClick(counter.findChild<QPushButton*>("cmdSetup"), Qt::LeftButton);
  QVERIFY2(script.Finished(), qPrintable(QString::number(script.Reached())));
  QCOMPARE(boxText, "!");
  QCOMPARE(dayWhileOpen, "6940 Days");
  QCOMPARE(sourceWhileOpen, "19821228130000");
  QCOMPARE(storeWhileOpen, stored);  // nothing saved by a Done that stopped
  QCOMPARE(counter.Settings().theSourceTime, "19821228130000");
  QCOMPARE(counter.Settings().theTargetTime, "20000531000000");
  QCOMPARE(counter.Settings().theMessage, "exam");
  const QStringList saved = StoreLines();
  QVERIFY(saved.contains(StoredLine(kSourceTime, "19821228130000")));
  QVERIFY(saved.contains(StoredLine(kTargetTime, "20000531000000")));
  QVERIFY(saved.contains(StoredLine(kShowYear, "0")));
  QTRY_COMPARE(Shown(counter, "lblDispDay"), "6363 Days");
  QCOMPARE(Shown(counter, "lblDispTime"), "11:00:00");
}

QTEST_MAIN(TestOptionsFromCounter)
#include "options_window_counter_test.moc"
