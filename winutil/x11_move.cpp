#include "winutil/x11_move.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef SPANWRIGHT_HAVE_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

#ifdef SPANWRIGHT_HAVE_XCB
namespace {

constexpr std::uint32_t kMove = 8;         // _NET_WM_MOVERESIZE_MOVE
constexpr std::uint32_t kCancel = 11;      // _NET_WM_MOVERESIZE_CANCEL
constexpr std::uint32_t kFromProgram = 1;  // a normal application's request

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* Connection(QWidget& window) {
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !window.testAttribute(Qt::WA_WState_Created))
    return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window) {
  const Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  return tree ? tree->root : xcb_window_t{XCB_NONE};
}

bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096),
      nullptr));
  if (!reply || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / 4;
  return std::find(atoms, atoms + count, atom) != atoms + count;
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
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  message.data.data32[0] = static_cast<std::uint32_t>(at.x());
  message.data.data32[1] = static_cast<std::uint32_t>(at.y());
  message.data.data32[2] = action;
  message.data.data32[3] = XCB_BUTTON_INDEX_1;
  message.data.data32[4] = kFromProgram;
  xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace
#endif

bool StartX11Move(QWidget& window, QPointF pressGlobal) {
#ifdef SPANWRIGHT_HAVE_XCB
  xcb_connection_t* connection = Connection(window);
  if (connection == nullptr) return false;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const xcb_window_t root = Root(connection, id);
  const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
  if (root == XCB_NONE || moveResize == XCB_ATOM_NONE || !ManagerSupports(connection, root, moveResize))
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
  const xcb_window_t root = Root(connection, id);
  const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
  if (root == XCB_NONE || moveResize == XCB_ATOM_NONE) return;
  SendMoveResize(connection, root, id, moveResize, QPoint(), kCancel);
#else
  (void)window;
#endif
}
