// The counter window under a real X server and window manager, where the
// window's frame is the manager's: run by tools/with-x.
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include "counter/frmMain.h"
#include "testing/WidgetTest.h"
#include "winutil/FrameExtents.h"
#include "winutil/TopMostWindow.h"
#include "winutil/Twips.h"

class TestCounterOnX11 : public QObject {
  Q_OBJECT

private slots:
  void firstRunDialogIsCentredOverTheFrame();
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

QTEST_MAIN(TestCounterOnX11)
#include "frmMain_x11_test.moc"
