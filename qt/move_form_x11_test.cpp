// Dragging by a drag surface under a real X server and window manager,
// where the manager runs the move: run by tools/with-x. The pointer is
// driven through the X server with xdotool, as a person's would be.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include "qt/move_form.h"

namespace {

// A borderless window, as the dialogs are, with one label as its drag
// surface; its own background drags it too, as the counter window's does.
class Window : public QWidget {
public:
  Window() : QWidget(nullptr, Qt::FramelessWindowHint), surface(this) {
    setGeometry(300, 300, 200, 100);
    surface.setText("drag me");
    surface.setGeometry(20, 20, 120, 40);
    InstallDragSurface(surface, *this);
    InstallDragSurface(*this, *this);
  }
  QLabel surface;
};

// Runs xdotool with `arguments` while the program goes on taking events.
bool Xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral("xdotool"), arguments);
  if (!tool.waitForStarted()) return false;
  QElapsedTimer clock;
  clock.start();
  while (tool.state() != QProcess::NotRunning && clock.elapsed() < 10000) QTest::qWait(5);
  return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Where the X server has the window: a manager that moves a window it
// frames may tell the program only once the move ends.
QPoint ServerPlace(const QWidget& window) {
  QProcess info;
  info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
  info.waitForFinished();
  const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
  const QRegularExpression x(QStringLiteral("Absolute upper-left X: *(-?\\d+)"));
  const QRegularExpression y(QStringLiteral("Absolute upper-left Y: *(-?\\d+)"));
  return {x.match(text).captured(1).toInt(), y.match(text).captured(1).toInt()};
}

// The window the manager has made the active one (the root's
// _NET_ACTIVE_WINDOW); 0 for none.
WId ActiveWindow() {
  QProcess info;
  info.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
  info.waitForFinished();
  const QString text = QString::fromLocal8Bit(info.readAllStandardOutput());
  const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
  return static_cast<WId>(id.match(text).captured(1).toULongLong(nullptr, 16));
}

// A point of a widget on the X server, which counts the screen's own
// pixels: the window's place there and the point scaled by the toolkit's
// factor (QT_SCALE_FACTOR).
QPoint ServerPoint(const QWidget& widget, QPoint local) {
  const QWidget& window = *widget.window();
  const QPointF inWindow = QPointF(widget.mapTo(&window, local));
  return ServerPlace(window) + (inWindow * window.devicePixelRatioF()).toPoint();
}

// The window's place once the window manager has left it alone for 300 ms.
QPoint SettledPlace(const QWidget& window) {
  QElapsedTimer clock, still;
  clock.start();
  still.start();
  QPoint last = ServerPlace(window);
  while (clock.elapsed() < 3000 && still.elapsed() < 300) {
    QTest::qWait(20);
    if (const QPoint now = ServerPlace(window); now != last) {
      last = now;
      still.restart();
    }
  }
  return last;
}

}  // namespace

class MoveFormOnX11 : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    for (const char* tool : {"xdotool", "xwininfo", "xprop"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        QSKIP("needs xdotool, xwininfo and xprop");
  }

  // A gesture on the surface moves the window by the pointer's way while the
  // left button is held, and the release ends the move however soon it
  // follows the press: the pointer moving on afterwards, with no button
  // held, leaves the window where it is.
  void releaseEndsTheMove_data() {
    QTest::addColumn<QStringList>("gesture");  // xdotool's commands, from the press point
    QTest::addColumn<QPoint>("moved");
    const QString down = QStringLiteral("mousedown"), up = QStringLiteral("mouseup");
    const QString by = QStringLiteral("mousemove_relative");
    QTest::newRow("click") << QStringList{"click", "1"} << QPoint(0, 0);
    QTest::newRow("double click") << QStringList{"click", "--repeat", "2", "--delay", "60", "1"} << QPoint(0, 0);
    QTest::newRow("right click") << QStringList{"click", "3"} << QPoint(0, 0);
    QTest::newRow("press, move and release at once")
        << QStringList{down, "1", by, "--", "30", "20", up, "1"} << QPoint(30, 20);
    QStringList slow{down, "1", "sleep", "0.05"};
    for (int step = 0; step < 6; ++step) slow << by << "--" << "10" << "7" << "sleep" << "0.03";
    slow << up << "1";
    QTest::newRow("a drag in steps") << slow << QPoint(60, 42);
    // By +40,+32 and back, three times: where the toolkit's scaled
    // coordinates are whole, a scaled screen lost a pixel on each way.
    QStringList back;
    for (int time = 0; time < 3; ++time) {
      for (const char* sign : {"", "-"}) {
        back << down << "1" << "sleep" << "0.05";
        for (int step = 0; step < 4; ++step)
          back << by << "--" << QString("%110").arg(sign) << QString("%18").arg(sign) << "sleep" << "0.03";
        back << up << "1" << "sleep" << "0.3";
      }
    }
    QTest::newRow("there and back three times") << back << QPoint(0, 0);
    QStringList odd{down, "1", "sleep", "0.05"};
    for (int step = 0; step < 3; ++step) odd << by << "--" << "7" << "-5" << "sleep" << "0.03";
    odd << up << "1";
    QTest::newRow("an odd number of pixels") << odd << QPoint(21, -15);
  }
  void releaseEndsTheMove() {
    QFETCH(QStringList, gesture);
    QFETCH(QPoint, moved);
    Window window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A place in whole pixels of the screen that the toolkit's scaled
    // coordinates do not meet, where the scale has fractions.
    const QPoint start = SettledPlace(window) + QPoint(41, 31);
    QVERIFY(Xdotool({"windowmove", QString::number(window.winId()), QString::number(start.x()),
                     QString::number(start.y())}));
    QCOMPARE(SettledPlace(window), start);
    const QPoint press = ServerPoint(window.surface, QPoint(30, 20));

    QVERIFY(Xdotool(QStringList{"mousemove", QString::number(press.x()), QString::number(press.y())} + gesture));
    QCOMPARE(SettledPlace(window), start + moved);
    QVERIFY(Xdotool({"mousemove_relative", "--", "45", "35", "sleep", "0.1", "mousemove_relative", "--", "20", "10"}));
    QCOMPARE(SettledPlace(window), start + moved);
  }

  // A click after the pointer has rested on a drag surface (long enough for
  // the toolkit's hover and tool tip timers to run) leaves the window the
  // manager's active one, and the manager free to run the next drag: a move
  // asked for, or called off, without a button held would leave it with the
  // pointer or the focus.
  void clickAfterARestKeepsTheWindowActive_data() {
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<QString>("rest");  // seconds, for xdotool's sleep
    QTest::newRow("label, half a second") << true << QStringLiteral("0.5");
    QTest::newRow("background, half a second") << false << QStringLiteral("0.5");
    QTest::newRow("background, a second and a half") << false << QStringLiteral("1.5");
  }
  void clickAfterARestKeepsTheWindowActive() {
    QFETCH(bool, onLabel);
    QFETCH(QString, rest);
    Window window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), window.winId(), 5000);
    const QPoint start = SettledPlace(window);
    const QPoint press = onLabel ? ServerPoint(window.surface, QPoint(30, 20)) : ServerPoint(window, QPoint(170, 80));

    QVERIFY(Xdotool({"mousemove", QString::number(press.x()), QString::number(press.y()), "sleep", rest, "click",
                     "1", "sleep", "0.5"}));
    QCOMPARE(SettledPlace(window), start);
    QCOMPARE(ActiveWindow(), window.winId());
    QVERIFY(window.isActiveWindow());

    QStringList drag{"mousedown", "1", "sleep", "0.05"};
    for (int step = 0; step < 6; ++step) drag << "mousemove_relative" << "--" << "10" << "7" << "sleep" << "0.03";
    drag << "mouseup" << "1";
    QVERIFY(Xdotool(drag));
    QCOMPARE(SettledPlace(window), start + QPoint(60, 42));
    QCOMPARE(ActiveWindow(), window.winId());
  }
};

QTEST_MAIN(MoveFormOnX11)
#include "move_form_x11_test.moc"
