#include "qt/window_hints.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// A window of fixed size that asked for nothing else.
struct FixedWindow {
  FixedWindow() : window(nullptr, Qt::Window) {
    window.setWindowTitle("fixed");
    window.setFixedSize(334, 107);
    RefuseMaximise(window);
  }
  QWidget window;
};

// The actions an X11 window manager offers for a window.
QString AllowedActions(const QWidget& window) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                        QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
  xprop.waitForFinished();
  const QString line = QString::fromLocal8Bit(xprop.readAllStandardOutput());
  return line.contains(QLatin1Char('=')) ? line : QString();
}

// The name the running X11 window manager gives itself.
QString ManagerName() {
  QProcess xprop;
  xprop.start(QStringLiteral("sh"),
              {QStringLiteral("-c"),
               QStringLiteral("xprop -id \"$(xprop -root _NET_SUPPORTING_WM_CHECK | sed 's/.* //')\" _NET_WM_NAME")});
  xprop.waitForFinished();
  return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

}  // namespace

class WindowHintsTest : public QObject {
  Q_OBJECT

private slots:
  // A compositor that ends the connection says so; the test stops there.
  void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("fatal error|Protocol error"))); }

  // The manager offers no maximise, and no minimise where it reads the
  // window's hints for its buttons (openbox keeps its minimise button
  // whatever a window asks).
  void noMaximiseOffered() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
    if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) QSKIP("needs xprop");
    FixedWindow fixed;
    fixed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixed.window));
    QTRY_VERIFY_WITH_TIMEOUT(!AllowedActions(fixed.window).isEmpty(), 10000);
    const QString actions = AllowedActions(fixed.window);
    QVERIFY2(!actions.contains(QLatin1String("MAXIMIZE")), qPrintable(actions));
    QVERIFY2(!actions.contains(QLatin1String("FULLSCREEN")) || ManagerName().contains(QLatin1String("Openbox")),
             qPrintable(actions));
    if (!ManagerName().contains(QLatin1String("Openbox")))
      QVERIFY2(!actions.contains(QLatin1String("MINIMIZE")), qPrintable(actions));
  }

  // A maximised or full-screen state the window is put in all the same, as
  // the title bar that the toolkit draws on Wayland puts it, is undone:
  // the window is back in its normal state at its fixed size, and can be
  // made no larger again. On a compositor that checks the surface's size
  // against the state, a wrong size would end the test with a protocol
  // error.
  void largeStatesAreUndone_data() {
    QTest::addColumn<Qt::WindowState>("state");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
  }
  void largeStatesAreUndone() {
    QFETCH(Qt::WindowState, state);
    FixedWindow fixed;
    fixed.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixed.window));
    QWindow& handle = *fixed.window.windowHandle();
    handle.setWindowStates(state);
    QTest::qWait(500);  // the compositor's answer, if any
    QTRY_COMPARE_WITH_TIMEOUT(handle.windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen),
                              Qt::WindowStates(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(fixed.window.size(), QSize(334, 107), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(handle.maximumSize(), QSize(334, 107), 5000);
    QVERIFY(fixed.window.isVisible());
  }
};

QTEST_MAIN(WindowHintsTest)
#include "window_hints_test.moc"
