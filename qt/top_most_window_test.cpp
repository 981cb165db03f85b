#include "qt/top_most_window.h"

#include <QWidget>
#include <QWindow>
#include <QtTest>

#include "qt/twips.h"

namespace {

bool HasHint(const QWidget& window) {
  return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// The hint as the live window holds it (the widget's record must agree).
bool WindowHasHint(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// The About box's outer size.
constexpr double kBoxWidth = 5880;
constexpr double kBoxHeight = 3405;

}  // namespace

class TopMostWindowTest : public QObject {
  Q_OBJECT

private slots:
  // The dialog is placed from the counter window's outer frame, in pixels
  // after the one conversion from twips.
  void centerOverMain_data() {
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QPointF>("expectedTwips");
    QTest::addColumn<bool>("mainShown");
    QTest::newRow("top 300 twips") << QRect(200, 20, 342, 134) << QPointF(2625, 1) << true;
    QTest::newRow("top 1200 twips") << QRect(200, 80, 342, 134) << QPointF(2625, 502.5) << true;
    QTest::newRow("near the left edge") << QRect(10, 80, 342, 134) << QPointF(1, 502.5) << true;
    // On a first run the options open before the counter window shows.
    QTest::newRow("counter not yet shown") << QRect(200, 80, 342, 134) << QPointF(2625, 502.5)
                                           << false;
  }
  void centerOverMain() {
    QFETCH(QRect, mainFrame);
    QFETCH(QPointF, expectedTwips);
    QFETCH(bool, mainShown);
    QWidget main(nullptr, Qt::FramelessWindowHint);
    main.setGeometry(mainFrame);
    if (mainShown) {
      main.show();
      QVERIFY(QTest::qWaitForWindowExposed(&main));
      QCOMPARE(main.frameGeometry(), mainFrame);
    }

    QWidget dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setFixedSize(twips::Size(kBoxWidth, kBoxHeight));
    CenterOverMain(dialog, main);
    QCOMPARE(dialog.pos(), twips::Point(expectedTwips.x(), expectedTwips.y()));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.frameGeometry().topLeft(), twips::Point(expectedTwips.x(), expectedTwips.y()));
  }

  // Keep-on-top changes the live window: it stays shown, keeps its native
  // window, and the widget's flags agree with the window's.
  void setTopMostOnAShownWindow() {
    QWidget window;
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();
    const Qt::WindowFlags others = window.windowFlags() & ~Qt::WindowStaysOnTopHint;

    struct Step {
      std::int16_t flag;
      bool onTop;
    };
    const Step steps[] = {{-1, true}, {1, false}, {-1, true}, {0, false}, {-1, true}, {-2, false}};
    for (const Step& step : steps) {
      SetTopMost(window, step.flag);
      const QByteArray what = "flag " + QByteArray::number(step.flag);
      QVERIFY2(HasHint(window) == step.onTop, what);
      QVERIFY2(WindowHasHint(window) == step.onTop, what);
      QVERIFY2((window.windowFlags() & ~Qt::WindowStaysOnTopHint) == others, what);
      QVERIFY2(window.isVisible(), what);
      QVERIFY2(window.winId() == id, what);
    }
  }

  void setTopMostBeforeTheWindowExists() {
    QWidget window;
    SetTopMost(window, -1);
    QVERIFY(HasHint(window));
    QVERIFY(window.windowHandle() == nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(WindowHasHint(window));
  }

  // The hand-over acts only when onTop is exactly -1: the dialog takes the
  // band while open, the counter window gets it back after.
  void handOver_data() {
    QTest::addColumn<int>("onTop");
    QTest::addColumn<bool>("mainBefore");
    QTest::addColumn<bool>("mainWhileOpen");
    QTest::addColumn<bool>("dialogWhileOpen");
    QTest::addColumn<bool>("mainAfter");
    QTest::addColumn<bool>("dialogAfter");
    QTest::newRow("on top") << -1 << true << false << true << true << false;
    // Neither window is touched: a hint left in place shows it.
    QTest::newRow("off, both hinted") << 0 << true << true << true << true << true;
    QTest::newRow("off, neither hinted") << 0 << false << false << false << false << false;
    QTest::newRow("1 is not true") << 1 << true << true << true << true << true;
  }
  void handOver() {
    QFETCH(int, onTop);
    QFETCH(bool, mainBefore);
    QFETCH(bool, mainWhileOpen);
    QFETCH(bool, dialogWhileOpen);
    QFETCH(bool, mainAfter);
    QFETCH(bool, dialogAfter);
    QWidget main;
    main.resize(200, 100);
    SetTopMost(main, mainBefore ? -1 : 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget dialog(&main, Qt::Dialog | Qt::FramelessWindowHint);
    dialog.resize(100, 50);
    // Where nothing should change, the dialog starts as the main window.
    if (onTop != -1) SetTopMost(dialog, mainBefore ? -1 : 0);

    const auto flag = static_cast<std::int16_t>(onTop);
    PassTopMostToDialog(dialog, main, flag);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(HasHint(main), mainWhileOpen);
    QCOMPARE(WindowHasHint(main), mainWhileOpen);
    QCOMPARE(HasHint(dialog), dialogWhileOpen);
    QCOMPARE(WindowHasHint(dialog), dialogWhileOpen);

    ReturnTopMostToMain(dialog, main, flag);
    QCOMPARE(HasHint(main), mainAfter);
    QCOMPARE(WindowHasHint(main), mainAfter);
    QCOMPARE(HasHint(dialog), dialogAfter);
    QVERIFY(main.isVisible());
    QVERIFY(dialog.isVisible());
  }
};

QTEST_MAIN(TopMostWindowTest)
#include "top_most_window_test.moc"
