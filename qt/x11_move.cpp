#include "qt/x11_move.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <optional>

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

// The X server counts device pixels. The program's global coordinates are
// whole numbers of its own, scaled ones, and so miss up to half of one of
// them; the window's own place on the server and the press within it, both
// exact, give the press to the pixel.
// The window's top left on the server; nullopt where it cannot say.
std::optional<QPoint> ServerOrigin(xcb_connection_t* connection, xcb_window_t root, const QWidget& window) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  auto* place = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
                                                nullptr);
  if (place == nullptr) return std::nullopt;
  const QPoint origin(place->dst_x, place->dst_y);
  std::free(place);
  return origin;
}

QPoint ToDevicePixels(xcb_connection_t* connection, xcb_window_t root, const QWidget& window,
                      QPointF inWindow) {
  const qreal ratio = window.windowHandle() != nullptr ? window.windowHandle()->devicePixelRatio() : 1.0;
  const QPoint origin =
      ServerOrigin(connection, root, window).value_or((window.mapToGlobal(QPointF(0, 0)) * ratio).toPoint());
  return origin + (inWindow * ratio).toPoint();
}

void SendMoveResize(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                    QPoint at, std::uint32_t action) {
  xwm::SendToManager(connection, root, window, type,
                     {static_cast<std::uint32_t>(at.x()), static_cast<std::uint32_t>(at.y()), action,
                      XCB_BUTTON_INDEX_1, kFromProgram});
}

}  // namespace
#endif

bool StartX11Move(QWidget& window, QPointF pressInWindow) {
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
  const QPoint press = ToDevicePixels(connection, root, window, pressInWindow);
  SendMoveResize(connection, root, id, moveResize, press, kMove);
  return true;
#else
  (void)window;
  (void)pressInWindow;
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

bool MoveX11WindowBy(QWidget& window, QPoint way) {
#ifdef SPANWRIGHT_HAVE_XCB
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = xwm::Root(connection, id);
  const xcb_atom_t moveWindow = xwm::Atom(connection, "_NET_MOVERESIZE_WINDOW");
  if (root == XCB_NONE || moveWindow == XCB_ATOM_NONE || !xwm::ManagerSupports(connection, root, moveWindow))
    return false;
  const std::optional<QPoint> origin = ServerOrigin(connection, root, window);
  if (!origin) return false;
  const QPoint to = *origin + way;
  // Static gravity: the place given is the window's own, inside any frame;
  // x and y given, from a normal application.
  constexpr std::uint32_t kStaticGravity = 10;
  constexpr std::uint32_t kXAndY = (1u << 8) | (1u << 9);
  xwm::SendToManager(connection, root, id, moveWindow,
                     {kStaticGravity | kXAndY | (kFromProgram << 12), static_cast<std::uint32_t>(to.x()),
                      static_cast<std::uint32_t>(to.y()), 0, 0});
  return true;
#else
  (void)window;
  (void)way;
  return false;
#endif
}
