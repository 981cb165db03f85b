#include "qt/move_form.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "qt/x11_move.h"
#include "winutil/mouse_buttons.h"

namespace {

// One left-button gesture on a drag surface, from its press to its release.
// The window starts to move with the first motion of the pointer while the
// button is held, never on the press: a click moves nothing, and a press
// released at once leaves the window manager no move to run with no button
// held. Where the window system moves windows itself (X11, Wayland), the
// release then goes to it. Where the window system will not move them (the offscreen platform),
// the window follows the pointer by its distance from the press. One
// gesture exists at a time; it watches the whole application, since the
// pointer may leave the pressed surface.
class DragGesture : public QObject {
public:
  static void Begin(QWidget& window, QPointF pressGlobal, QPointF pressInWindow) {
    delete current_;
    current_ = new DragGesture(window, pressGlobal, pressInWindow);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      Moved(*static_cast<QMouseEvent*>(event));
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      // The event comes through the native window first, then the widget.
      const auto* widget = qobject_cast<QWidget*>(watched);
      const bool inWindow = window_ != nullptr && (widget != nullptr ? widget->window() == window_
                                                                      : watched == window_->windowHandle());
      Released(*static_cast<QMouseEvent*>(event), inWindow);
    }
    return false;  // the surfaces still see every event
  }

private:
  enum class Stage { kPressed, kManagerMoves, kFollowing };

  DragGesture(QWidget& window, QPointF pressGlobal, QPointF pressInWindow)
      : window_(&window), pressGlobal_(pressGlobal), pressInWindow_(pressInWindow), startPos_(window.pos()) {
    qApp->installEventFilter(this);
  }

  void Moved(const QMouseEvent& mouse) {
    if (window_ == nullptr || !(mouse.buttons() & Qt::LeftButton)) {
      Finish();  // the release went elsewhere, or the window is gone
      return;
    }
    if (stage_ == Stage::kManagerMoves) return;
    const QPointF delta = mouse.globalPosition() - pressGlobal_;
    if (stage_ == Stage::kPressed) {
      if (delta.isNull()) return;
      if (StartManagerMove()) {
        stage_ = Stage::kManagerMoves;
        return;
      }
      stage_ = Stage::kFollowing;
    }
    window_->move(startPos_ + delta.toPoint());
  }

  // The X11 manager is told where the press was, so that the motion that
  // started the move counts; elsewhere the window system knows.
  bool StartManagerMove() {
    if (StartX11Move(*window_, pressInWindow_)) return true;
    QWindow* handle = window_->windowHandle();
    return handle != nullptr && handle->startSystemMove();
  }

  // A release that reaches the program came before the manager took the
  // pointer, so it moved nothing: its move is called off and the window
  // put where the pointer went, to the screen's pixel where the release
  // lies in the window (`inWindow`).
  void Released(const QMouseEvent& mouse, bool inWindow) {
    if (stage_ == Stage::kManagerMoves && window_ != nullptr) {
      CancelX11Move(*window_);
      const qreal ratio = window_->devicePixelRatioF();
      const QPoint way = (mouse.scenePosition() * ratio).toPoint() - (pressInWindow_ * ratio).toPoint();
      if (!inWindow || !MoveX11WindowBy(*window_, way))
        window_->move(startPos_ + (mouse.globalPosition() - pressGlobal_).toPoint());
    }
    Finish();
  }

  void Finish() {
    qApp->removeEventFilter(this);
    if (current_ == this) current_ = nullptr;
    deleteLater();
  }

  static inline QPointer<DragGesture> current_;

  QPointer<QWidget> window_;
  QPointF pressGlobal_;
  QPointF pressInWindow_;
  QPoint startPos_;
  Stage stage_ = Stage::kPressed;
};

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
    if (window_ != nullptr) DragWindow(*window_, MouseButtonCode(mouse->button()), *mouse);
    return true;
  }

private:
  QPointer<QWidget> window_;
};

}  // namespace

int MouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return mouse::kLeftButton;
    case Qt::RightButton:
      return mouse::kRightButton;
    case Qt::MiddleButton:
      return mouse::kMiddleButton;
    default:
      return 0;
  }
}

namespace {

void Drag(QWidget& window, int buttonCode, QPointF pressGlobal, QPointF pressInWindow) {
  if (buttonCode != mouse::kLeftButton) return;
  QWidget& top = *window.window();
  if (top.windowHandle() == nullptr) return;  // not shown: nothing to move
  DragGesture::Begin(top, pressGlobal, pressInWindow);
}

}  // namespace

void DragWindow(QWidget& window, int buttonCode, QPointF pressGlobal) {
  const QWidget& top = *window.window();
  Drag(window, buttonCode, pressGlobal, top.mapFromGlobal(pressGlobal));
}

void DragWindow(QWidget& window, int buttonCode, const QMouseEvent& press) {
  // The scene position is the press's place in the native window that the
  // pressed widget lies in: the top-level window of this program.
  Drag(window, buttonCode, press.globalPosition(), press.scenePosition());
}

void InstallDragSurface(QWidget& surface, QWidget& window) {
  surface.installEventFilter(new DragSurfaceFilter(surface, window));
}
