#include "qt/frame_extents.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include "qt/x11_manager.h"

#ifdef SPANWRIGHT_HAVE_XCB
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#endif

namespace {

constexpr char kMarginsProperty[] = "spanwrightExpectedFrameMargins";

#ifdef SPANWRIGHT_HAVE_XCB

// How long the window manager is given to answer; it answers at once, so
// this bounds only a manager that has stopped.
constexpr std::chrono::milliseconds kAnswerTime(300);
constexpr std::chrono::milliseconds kPollStep(2);

using xwm::Reply;

// The window's _NET_FRAME_EXTENTS (left, right, top, bottom), once set.
std::optional<QMargins> FrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
  const auto* value = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  return QMargins(static_cast<int>(value[0]), static_cast<int>(value[2]), static_cast<int>(value[1]),
                  static_cast<int>(value[3]));
}

QMargins AskTheWindowManager(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return {};
  xcb_connection_t* connection = x11->connection();
  // The native window, with the hints the manager estimates the frame from.
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xwm::Root(connection, id);
  if (root == XCB_NONE) return {};
  const xcb_atom_t request = xwm::Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = xwm::Atom(connection, "_NET_FRAME_EXTENTS");
  if (request == XCB_ATOM_NONE || !xwm::ManagerSupports(connection, root, request)) return {};
  xwm::SendToManager(connection, root, id, request);

  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  for (;;) {
    if (const std::optional<QMargins> margins = FrameExtents(connection, id, extents)) {
      // The manager counts device pixels.
      const qreal ratio = window.devicePixelRatioF();
      return QMargins(qRound(margins->left() / ratio), qRound(margins->top() / ratio),
                      qRound(margins->right() / ratio), qRound(margins->bottom() / ratio));
    }
    if (std::chrono::steady_clock::now() >= deadline) return {};
    std::this_thread::sleep_for(kPollStep);
  }
}

#endif

}  // namespace

QMargins ExpectedFrameMargins(QWidget& window) {
  if (const QVariant known = window.property(kMarginsProperty); known.isValid())
    return known.value<QMargins>();
  QMargins margins;
#ifdef SPANWRIGHT_HAVE_XCB
  if (window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
      QGuiApplication::platformName() == QLatin1String("xcb"))
    margins = AskTheWindowManager(window);
#endif
  window.setProperty(kMarginsProperty, QVariant::fromValue(margins));
  return margins;
}

QRect OuterFrame(QWidget& window) {
  // Once shown, the window system knows the frame.
  const bool shown = window.testAttribute(Qt::WA_WState_Created) &&
                     window.testAttribute(Qt::WA_WState_ExplicitShowHide);
  if (window.isVisible() || shown) return window.frameGeometry();
  // Before, a window placed with move() shows with its frame's top-left
  // there, and the frame around its client area.
  const QRect placed = window.geometry();
  return {placed.topLeft(), placed.size().grownBy(ExpectedFrameMargins(window))};
}
