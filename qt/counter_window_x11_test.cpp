// The counter window under a real X server and window manager, where the
// window's frame is the manager's: run by tools/with-x.
#include <QAccessible>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QtTest>
#include <vector>

#include "counter/counter_store.h"
#include "qt/counter_window.h"
#include "testing/widget_test.h"
#include "qt/frame_extents.h"
#include "qt/top_most_window.h"
#include "qt/twips.h"

class TestCounterOnX11 : public QObject {
  Q_OBJECT

private slots:
  void firstRunDialogIsCentredOverTheFrame();
  void globeToolTipShowsAndStaysWhileThePointerRests();
  void ticksSendAScreenReaderNothing();
};

void TestCounterOnX11::firstRunDialogIsCentredOverTheFrame() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  testsupport::SettingsHome config;  // an empty store: a first run
  QVERIFY(config.isValid());

  // The options dialog's place, taken as it opens before the counter shows.
  QRect dialogPlace;
  bool counterVisible = true;
  const frmMain::Opener options = [&](frmMain& main) {
    counterVisible = main.isVisible();
    QWidget dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setFixedSize(twips::Size(6255, 3510));
    CenterOverMain(dialog, main);
    dialogPlace = QRect(dialog.pos(), dialog.size());
  };
  frmMain counter(options, {});
  QVERIFY(!counterVisible);
  counter.show();
  QVERIFY(QTest::qWaitForWindowExposed(&counter));

  // Once the manager has framed the window, its title bar lies above the
  // client area.
  QTRY_VERIFY(counter.frameGeometry().top() < counter.geometry().top());
  const QRect frame = counter.frameGeometry();
  const QRect client = counter.geometry();
  const QPointF offset = QRectF(dialogPlace).center() - QRectF(frame).center();
  const QString where = QStringLiteral("dialog centre off the frame's by %1, %2 px; frame %3,%4 %5x%6")
                            .arg(offset.x())
                            .arg(offset.y())
                            .arg(frame.left())
                            .arg(frame.top())
                            .arg(frame.width())
                            .arg(frame.height());
  QVERIFY2(qAbs(offset.x()) <= 1.0 && qAbs(offset.y()) <= 1.0, qPrintable(where));
  QCOMPARE(ExpectedFrameMargins(counter),
           QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom()));
}

// With the pointer resting on the turning globe, its tool tip shows after
// the usual delay and stays, whichever frame the ticks show: the pointer
// is moved by the X server, as a user's mouse moves it.
void TestCounterOnX11::globeToolTipShowsAndStaysWhileThePointerRests() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  testsupport::SettingsHome config;
  QVERIFY(config.isValid());
  counterstore::SaveDoneSettings(testsupport::Settings("20240229120000", "Now", "+00:00", "+00:00", 0, "exam", 0));
  frmMain counter({}, {});
  counter.show();
  QVERIFY(QTest::qWaitForWindowExposed(&counter));
  auto* globe = counter.findChild<QWidget*>(QStringLiteral("imgGlobe"));
  QVERIFY(globe != nullptr);
  QTRY_VERIFY(globe->isVisible());  // the first tick shows it
  QCursor::setPos(globe->mapToGlobal(globe->rect().center()));
  QTRY_VERIFY(globe->underMouse());

  QElapsedTimer resting;
  resting.start();
  QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 1500);
  QCOMPARE(testsupport::ShownToolTip(), QStringLiteral("About"));
  // It stays for as long as a tool tip stays, across a dozen ticks.
  while (resting.elapsed() < 4000) {
    QTest::qWait(100);
    QVERIFY2(QToolTip::isVisible(), qPrintable(QStringLiteral("gone after %1 ms").arg(resting.elapsed())));
  }
  QToolTip::hideText();
}

namespace {

std::vector<QAccessible::Event>* updatesSeen = nullptr;
QWidget* updatesFrom = nullptr;
void RecordUpdate(QAccessibleEvent* event) {
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (updatesSeen != nullptr && widget != nullptr && (widget == updatesFrom || updatesFrom->isAncestorOf(widget)))
    updatesSeen->push_back(event->type());
}

}  // namespace

// Through the program's own bridge to screen readers (AT-SPI, on a bus of
// this test's session): ticks that turn the globe and change both texts
// send a screen reader nothing.
void TestCounterOnX11::ticksSendAScreenReaderNothing() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) QSKIP("needs a D-Bus session (dbus-run-session)");
  const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
  if (!QFileInfo(launcher).isExecutable()) QSKIP("needs the accessibility bus (at-spi2-core)");
  QProcess bus;
  bus.start(launcher, {QStringLiteral("--launch-immediately")});
  QVERIFY(bus.waitForStarted());
  const auto stopBus = qScopeGuard([&bus] {
    bus.terminate();
    if (!bus.waitForFinished(5000)) bus.kill();
  });
  // The bridge turns on once the bus is there (QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
  QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);

  testsupport::SettingsHome config;
  QVERIFY(config.isValid());
  counterstore::SaveDoneSettings(testsupport::Settings("20240229120000", "Now", "+00:00", "+00:00", 0, "exam", 0));
  ClockReading reading{2024, 3, 1, 12, 0, 0};
  frmMain counter({}, {}, [&reading] { return reading; });
  counter.findChild<QTimer*>(QStringLiteral("timRefresh"))->stop();  // the test ticks by hand
  counter.show();
  QVERIFY(QTest::qWaitForWindowExposed(&counter));
  counter.RefreshCounter();  // the globe shows for the first time
  QTest::qWait(100);

  std::vector<QAccessible::Event> updates;
  updatesSeen = &updates;
  updatesFrom = &counter;
  const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler(&RecordUpdate);
  const auto restore = qScopeGuard([before] {
    QAccessible::installUpdateHandler(before);
    updatesSeen = nullptr;
  });
  for (int tick = 0; tick < 12; ++tick) {
    reading.second += 1;
    if (tick == 6) reading.day += 1;
    counter.RefreshCounter();
    QTest::qWait(20);
  }
  QString sent;
  for (const QAccessible::Event type : updates) sent += QString::number(int(type), 16) + QLatin1Char(' ');
  QVERIFY2(updates.empty(), qPrintable(sent));
  // The check itself hears the bridge: showing a control is heard.
  auto* message = counter.findChild<QWidget*>(QStringLiteral("lblMessage"));
  message->hide();
  message->show();
  QVERIFY(!updates.empty());
}

QTEST_MAIN(TestCounterOnX11)
#include "counter_window_x11_test.moc"
