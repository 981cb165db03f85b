#include "qt/move_form.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// A borderless window with one label as its drag surface; it counts the
// presses that reach the window itself.
class DragFixture : public QWidget {
public:
  DragFixture() : QWidget(nullptr, Qt::FramelessWindowHint), surface(this) {
    setGeometry(100, 120, 200, 100);
    surface.setText("drag me");
    surface.setGeometry(20, 20, 100, 30);
    InstallDragSurface(surface, *this);
  }

  QLabel surface;
  int pressesReachingWindow = 0;

protected:
  void mousePressEvent(QMouseEvent* event) override {
    ++pressesReachingWindow;
    QWidget::mousePressEvent(event);
  }
};

// A movement of the pointer to a global position with the given buttons held.
void MoveTo(QWidget& receiver, QPoint global, Qt::MouseButtons held) {
  QMouseEvent move(QEvent::MouseMove, receiver.mapFromGlobal(QPointF(global)), QPointF(global),
                   Qt::NoButton, held, Qt::NoModifier);
  QApplication::sendEvent(&receiver, &move);
}

}  // namespace

class MoveFormTest : public QObject {
  Q_OBJECT

private slots:
  void buttonCodes_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("code");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 2;
    QTest::newRow("middle") << Qt::MiddleButton << 4;
    QTest::newRow("back") << Qt::BackButton << 0;
    QTest::newRow("none") << Qt::NoButton << 0;
  }
  void buttonCodes() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, code);
    QCOMPARE(MouseButtonCode(button), code);
  }

  // The window follows the pointer from the press, by its distance from the
  // press point, until the left button is released; and no further.
  void leftPressOnSurfaceDragsUntilRelease() {
    DragFixture window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Offscreen refuses the window manager's move; the program moves it.
    QVERIFY(!window.windowHandle()->startSystemMove());
    const QPoint start = window.pos();
    const QPoint press = window.surface.mapToGlobal(QPoint(10, 10));

    QTest::mousePress(&window.surface, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.pressesReachingWindow, 0);
    MoveTo(window.surface, press + QPoint(30, 20), Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(30, 20));
    MoveTo(window.surface, press + QPoint(-15, 5), Qt::LeftButton);
    QCOMPARE(window.pos(), start + QPoint(-15, 5));
    QTest::mouseRelease(&window.surface, Qt::LeftButton, {}, window.surface.mapFromGlobal(press));

    const QPoint dropped = window.pos();
    MoveTo(window.surface, press + QPoint(80, 80), Qt::NoButton);
    MoveTo(window.surface, press + QPoint(90, 90), Qt::LeftButton);
    QCOMPARE(window.pos(), dropped);
    QVERIFY(window.isVisible());
  }

  void otherButtonsDoNotDrag_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }
  void otherButtonsDoNotDrag() {
    QFETCH(Qt::MouseButton, button);
    DragFixture window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    const QPoint press = window.surface.mapToGlobal(QPoint(10, 10));

    QTest::mousePress(&window.surface, button, {}, QPoint(10, 10));
    MoveTo(window.surface, press + QPoint(30, 20), button | Qt::LeftButton);
    QTest::mouseRelease(&window.surface, button, {}, QPoint(10, 10));
    QCOMPARE(window.pos(), start);
    QCOMPARE(window.pressesReachingWindow, 0);  // taken by the surface all the same
  }

  // A press handler of the window's own calls DragWindow with the code.
  void dragWindowFromAPressHandler_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << 1 << true;
    QTest::newRow("right") << 2 << false;
    QTest::newRow("middle") << 4 << false;
    QTest::newRow("other") << 0 << false;
  }
  void dragWindowFromAPressHandler() {
    QFETCH(int, code);
    QFETCH(bool, moves);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(50, 60, 120, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    const QPoint press = window.mapToGlobal(QPoint(5, 5));

    DragWindow(window, code, press);
    MoveTo(window, press + QPoint(7, -9), Qt::LeftButton);
    QCOMPARE(window.pos(), moves ? start + QPoint(7, -9) : start);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(press),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
  }

  void hiddenWindowIsLeftAlone() {
    QWidget window;
    window.move(10, 10);
    DragWindow(window, 1, QPointF(0, 0));
    MoveTo(window, QPoint(40, 40), Qt::LeftButton);
    QCOMPARE(window.pos(), QPoint(10, 10));
  }
};

QTEST_MAIN(MoveFormTest)
#include "move_form_test.moc"
