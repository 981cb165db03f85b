// Prints what a screen reader hears of a window, one line per object:
//   read_window.exe TITLE
// The window is the top-level one with that title; status 1 when there is
// none or it hands out no object. For the session test, which reads the
// installed program's windows with it.
#include <cstdio>
#include <string>

#include "win32/screen_reader_client.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: read_window.exe TITLE\n", stderr);
    return 2;
  }
  HWND window = FindWindowW(nullptr, argv[1]);
  if (window == nullptr) {
    std::fputs("no such window\n", stderr);
    return 1;
  }
  const std::vector<reader::Item> items = reader::Read(window);
  if (items.empty()) {
    std::fputs("the window hands out no object\n", stderr);
    return 1;
  }
  const std::string lines = reader::Lines(items);
  std::fwrite(lines.data(), 1, lines.size(), stdout);
  return 0;
}
