#include "winutil/MoveForm.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef _WIN32
#include "winutil/Win32Window.h"
#endif

namespace {

#ifndef _WIN32
// Where the window system will not run a move loop (startSystemMove refuses,
// as on the offscreen platform), the window follows the mouse by the global
// position's distance from the press until the left button is released. One
// follower exists at a time; it watches the whole application for that one
// gesture, since the mouse may leave the pressed surface.
class MouseFollower : public QObject {
public:
  MouseFollower(QWidget& window, QPointF pressGlobal)
      : window_(&window), pressGlobal_(pressGlobal), startPos_(window.pos()) {
    qApp->installEventFilter(this);
  }

  static void Start(QWidget& window, QPointF pressGlobal) {
    delete current_;
    current_ = new MouseFollower(window, pressGlobal);
  }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (window_ == nullptr || !(mouse->buttons() & Qt::LeftButton)) {
          Finish();  // the release went elsewhere, or the window is gone
          break;
        }
        const QPointF delta = mouse->globalPosition() - pressGlobal_;
        window_->move(startPos_ + delta.toPoint());
        break;
      }
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) Finish();
        break;
      default:
        break;
    }
    return false;  // the surfaces still see every event
  }

private:
  void Finish() {
    qApp->removeEventFilter(this);
    if (current_ == this) current_ = nullptr;
    deleteLater();
  }

  static inline QPointer<MouseFollower> current_;

  QPointer<QWidget> window_;
  QPointF pressGlobal_;
  QPoint startPos_;
};
#endif

// A press of any button on a drag surface is taken here; the left one drags.
class DragSurfaceFilter : public QObject {
public:
  DragSurfaceFilter(QWidget& surface, QWidget& window) : QObject(&surface), window_(&window) {}

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress &&
        event->type() != QEvent::MouseButtonDblClick)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (window_ != nullptr)
      DragWindow(*window_, MouseButtonCode(mouse->button()), mouse->globalPosition());
    return true;
  }

private:
  QPointer<QWidget> window_;
};

}  // namespace

int MouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

void DragWindow(QWidget& window, int buttonCode) {
  DragWindow(window, buttonCode, QCursor::pos());
}

void DragWindow(QWidget& window, int buttonCode, QPointF pressGlobal) {
  if (buttonCode != 1) return;
  QWidget& top = *window.window();
#ifdef _WIN32
  (void)pressGlobal;
  win32::StartCaptionDrag(reinterpret_cast<HWND>(top.winId()));
#else
  QWindow* handle = top.windowHandle();
  if (handle == nullptr) return;  // not shown: nothing to move
  if (!handle->startSystemMove()) MouseFollower::Start(top, pressGlobal);
#endif
}

void InstallDragSurface(QWidget& surface, QWidget& window) {
  surface.installEventFilter(new DragSurfaceFilter(surface, window));
}
