// The program's own start, as main() runs it: the window is built before the
// event loop starts, and on a first run its start-up opens the options
// dialog modally from there.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include "qt/counter_window.h"
#include "testing/widget_test.h"

class TestFirstRun : public QObject {
  Q_OBJECT

private slots:
  void optionsDialogBeforeTheWindowThenTheCounterRuns();
  void unreadableSettingsAreToldAndLeftAlone();
};

void TestFirstRun::optionsDialogBeforeTheWindowThenTheCounterRuns() {
  testsupport::SettingsHome config;  // an empty store: a first run
  QVERIFY(config.isValid());
  QVERIFY(QGuiApplication::quitOnLastWindowClosed());

  int reads = 0;
  const frmMain::Clock clock = [&reads] {
    ++reads;
    return ClockReading{2001, 12, 28, 13, 0, 5};
  };

  bool windowVisibleAtOptions = true;
  bool dialogShown = false;
  int readsWhileDialogOpen = 0;
  const frmMain::Opener options = [&](frmMain& main) {
    windowVisibleAtOptions = main.isVisible();
    QDialog dialog(&main);
    // The user closes the dialog once the counter has ticked behind it.
    QTimer closer;
    closer.setInterval(20);
    const int readsAtOpening = reads;
    connect(&closer, &QTimer::timeout, &dialog, [&] {
      dialogShown = dialogShown || dialog.isVisible();
      if (reads >= readsAtOpening + 2) {
        readsWhileDialogOpen = reads - readsAtOpening;
        dialog.accept();
      }
    });
    closer.start();
    dialog.exec();
  };

  frmMain counter(options, {}, clock);
  QVERIFY(dialogShown);
  QVERIFY(!windowVisibleAtOptions);
  QVERIFY(readsWhileDialogOpen >= 2);
  QVERIFY(QGuiApplication::quitOnLastWindowClosed());  // as it was

  counter.show();
  // The event loop runs on: closing the dialog ended nothing, and the timer
  // goes on ticking for the counter window.
  const int readsAtShow = reads;
  bool visibleWhileRunning = false;
  QTimer watcher;
  watcher.setInterval(20);
  connect(&watcher, &QTimer::timeout, &counter, [&] {
    if (reads >= readsAtShow + 3) {
      visibleWhileRunning = counter.isVisible();
      QCoreApplication::exit(42);
    }
  });
  watcher.start();
  QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
  QCOMPARE(QApplication::exec(), 42);
  QVERIFY(visibleWhileRunning);
  QCOMPARE(counter.Settings().theSourceTime, std::string("19811228130000"));
  QCOMPARE(counter.Settings().theTargetTime, std::string("Now"));
}

// Stored settings that do not read (here a file that links to itself) are
// no first run: one message box says why before the window shows, the
// options dialog does not open by itself, the counter counts from the
// default settings, and closing the window saves nothing over them.
void TestFirstRun::unreadableSettingsAreToldAndLeftAlone() {
  testsupport::SettingsHome config;
  QVERIFY(config.isValid());
  const QString file = testsupport::SettingsFilePath();
  QVERIFY(QDir().mkpath(QFileInfo(file).path()));
  QVERIFY(QFile::link(QFileInfo(file).fileName(), file));

  int optionsOpened = 0;
  testsupport::BoxAnswerer answer;
  {
    frmMain counter([&](frmMain&) { ++optionsOpened; }, {},
                    [] { return ClockReading{2001, 12, 28, 13, 0, 5}; });
    QCOMPARE(answer.seen, 1);
    QVERIFY2(answer.text.startsWith("The stored settings could not be read ("), qPrintable(answer.text));
    QVERIFY2(answer.text.contains("symbolic links"), qPrintable(answer.text));
    QCOMPARE(answer.title, QApplication::applicationName());
    QCOMPARE(answer.buttons, 1);
    QCOMPARE(optionsOpened, 0);
    QCOMPARE(counter.Settings().theSourceTime, std::string("19811228130000"));
    counter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&counter));
    counter.close();
  }
  const QFileInfo after(file);
  QVERIFY(after.isSymLink());
  QCOMPARE(after.symLinkTarget(), file);
}

QTEST_MAIN(TestFirstRun)
#include "counter_window_firstrun_test.moc"
