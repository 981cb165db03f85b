#include "qt/x11_move.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "qt/x11_manager.h"

#ifdef SPANWRIGHT_HAVE_XCB
namespace {

constexpr std::uint32_t kMove = 8;         // _NET_WM_MOVERESIZE_MOVE
constexpr std::uint32_t kCancel = 11;      // _NET_WM_MOVERESIZE_CANCEL
constexpr std::uint32_t kFromProgram = 1;  // a normal application's request

xcb_connection_t* Connection(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.testAttribute(Qt::WA_WState_Created))
    return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The X server counts device pixels; the program's coordinates are scaled
// about each screen's top-left corner.
QPoint ToDevicePixels(const QWidget& window, QPointF global) {
  const QScreen* screen = window.screen();
  const QPointF origin = screen != nullptr ? QPointF(screen->geometry().topLeft()) : QPointF();
  const qreal ratio = window.windowHandle() != nullptr ? window.windowHandle()->devicePixelRatio() : 1.0;
  return (origin + (global - origin) * ratio).toPoint();
}

void SendMoveResize(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                    QPoint at, std::uint32_t action) {
  xwm::SendToManager(connection, root, window, type,
                     {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()), action,
                      XCB_BUTTON_INDEX_1, kFromProgram});
}

}  // namespace
#endif

bool StartX11Move(QWidget& window, QPointF pressGlobal) {
#ifdef SPANWRIGHT_HAVE_XCB
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xwm::Root(connection, id);
  const xcb_atom_t moveResize = xwm::Atom(connection, "_NET_WM_MOVERESIZE");
  if (root == XCB_NONE || moveResize == XCB_ATOM_NONE || !xwm::ManagerSupports(connection, root, moveResize))
    return false;
  // The pointer is the manager's from here on.
  xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
  SendMoveResize(connection, root, id, moveResize, ToDevicePixels(window, pressGlobal), kMove);
  return true;
#else
  (void)window;
  (void)pressGlobal;
  return false;
#endif
}

void CancelX11Move(QWidget& window) {
#ifdef SPANWRIGHT_HAVE_XCB
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xwm::Root(connection, id);
  const xcb_atom_t moveResize = xwm::Atom(connection, "_NET_WM_MOVERESIZE");
  if (root == XCB_NONE || moveResize == XCB_ATOM_NONE) return;
  SendMoveResize(connection, root, id, moveResize, QPoint(), kCancel);
#else
  (void)window;
#endif
}
