#include "qt/window_hints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;
// How long a request may wait for the compositor's answer.
constexpr int kAnswerMs = 2000;

class Refusal : public QObject {
public:
  explicit Refusal(QWidget& window) : QObject(&window), window_(window) {
    AskForNoButtons();
    window.installEventFilter(this);
    answer_.setSingleShot(true);
    answer_.setInterval(kAnswerMs);
    connect(&answer_, &QTimer::timeout, this, [this] { Restore(); });
    Watch();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show))
      Watch();
    // The window system's own word on the state, not a request.
    if (watched == handle_ && event->type() == QEvent::WindowStateChange) Answered();
    return false;
  }

private:
  // Only the title, the window menu and the close box; set before the
  // window shows, since a new set of flags hides a shown window.
  void AskForNoButtons() {
    const Qt::WindowFlags flags = window_.windowFlags();
    if (window_.isVisible() || (flags & Qt::FramelessWindowHint)) return;
    Qt::WindowFlags wanted = flags & ~(Qt::WindowMinMaxButtonsHint);
    if (!(flags & Qt::CustomizeWindowHint))
      wanted |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (wanted != flags) window_.setWindowFlags(wanted);
  }

  bool OnWayland() const { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

  void Watch() {
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle == handle_) return;
    handle_ = handle;
    handle->installEventFilter(this);
    connect(handle, &QWindow::windowStateChanged, this, [this](Qt::WindowState state) { Changed(state); });
  }

  // Runs at once, also for a request the program makes itself (the
  // toolkit's own title bar on Wayland does), before the window system
  // answers it.
  void Changed(Qt::WindowState state) {
    if (!(state & kLarge) || waiting_) return;
    waiting_ = true;
    if (OnWayland()) {
      lifted_ = true;
      handle_->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }
    // A manager that refuses the request says nothing.
    answer_.start();
  }

  void Answered() {
    if (handle_->windowStates() & kLarge) {
      answer_.stop();
      // Undone from the event loop, not from within the change.
      QTimer::singleShot(0, this, [this] {
        if (handle_ != nullptr && (handle_->windowStates() & kLarge)) handle_->setWindowStates(Qt::WindowNoState);
      });
    } else if (waiting_) {
      Restore();
    }
  }

  void Restore() {
    if (!waiting_ || handle_ == nullptr) return;
    waiting_ = false;
    answer_.stop();
    if (handle_->windowStates() & kLarge) handle_->setWindowStates(Qt::WindowNoState);
    if (lifted_) handle_->setMaximumSize(window_.maximumSize());
    lifted_ = false;
  }

  QWidget& window_;
  QPointer<QWindow> handle_;
  QTimer answer_;
  bool waiting_ = false;  // a large state asked for and not yet undone
  bool lifted_ = false;   // the size limit taken off meanwhile
};

}  // namespace

void RefuseMaximise(QWidget& window) { new Refusal(window); }
