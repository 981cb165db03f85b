// Asking the X11 window manager: the few xcb calls that a window's move and
// its expected frame both make. Only where the program is built with xcb.
#pragma once

#ifdef SPANWRIGHT_HAVE_XCB
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace xwm {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
// An xcb reply, freed when it goes.
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// The atom of the name; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name);

// The root window of the window's screen; XCB_NONE when the server does not answer.
xcb_window_t Root(xcb_connection_t* connection, xcb_window_t window);

// True when the window manager lists the atom in the root's _NET_SUPPORTED.
bool ManagerSupports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom);

// Sends the window manager a 32-bit client message about the window: to
// the root, for whoever redirects its substructure, as managers expect.
void SendToManager(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                   const std::array<std::uint32_t, 5>& data = {});

}  // namespace xwm
#endif
