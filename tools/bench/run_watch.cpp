// Starts a program, measures it and ends it:
//
//   run_watch [--also PID] [--pointer over|away] SECONDS PROGRAM [ARGUMENTS...]
//
// It polls the X server every millisecond until a window of the program
// (by _NET_WM_PID, in the window manager's client list) is viewable, lets
// it settle for three seconds (its first paint, which loads its fonts, and
// the first ticks), then lets it run for SECONDS and reads the CPU time its
// threads spent in that span and its memory at the end. One line goes to
// standard output:
//
//   map_ms=<start to mapped> cpu_ms_per_min=<...> rss_kb=<...> private_dirty_kb=<...>
//
// With --also, the CPU time another process spent in the same span follows
// as also_cpu_ms_per_min (under Wine: the Wine server, which does part of
// every program's work). With --pointer, the pointer is moved onto the
// middle of the program's window, or to the screen's corner away from it,
// before the span begins; without it, it stays where it is.
//
// Private memory is counted as the dirty private pages (heap, stacks,
// written data): clean private pages of the shared libraries turn shared
// whenever another program on the machine maps the same library, so they
// say more about the machine than about the program.
//
// Exit status 1 when the window does not appear within 30 seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// A property of 32-bit items, as longs; empty when absent.
std::basic_string<unsigned long> Property(Display* display, Window window, Atom name, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::basic_string<unsigned long> items;
  if (XGetWindowProperty(display, window, name, 0, 4096, False, type, &actualType, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32) items.assign(reinterpret_cast<unsigned long*>(data), count);
    XFree(data);
  }
  return items;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // windows may go while we look

// The program's viewable top-level window; None while there is none.
Window MappedWindowOf(Display* display, pid_t pid) {
  const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
  for (unsigned long client : Property(display, DefaultRootWindow(display), clientList, XA_WINDOW)) {
    const auto owner = Property(display, client, wmPid, XA_CARDINAL);
    if (owner.empty() || static_cast<pid_t>(owner[0]) != pid) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, client, &attributes) && attributes.map_state == IsViewable) return client;
  }
  return None;
}

// CPU time of all the program's threads, in milliseconds.
double CpuMs(pid_t pid) {
  double total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
      double ns = 0;
      if (in >> ns) total += ns / 1e6;
    }
    closedir(dir);
  }
  return total;
}

// Resident and private dirty memory, in kB.
void Memory(pid_t pid, long& rss, long& priv) {
  rss = priv = 0;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    long kb = 0;
    fields >> key >> kb;
    if (key == "Rss:") rss = kb;
    if (key == "Private_Dirty:") priv = kb;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  pid_t also = 0;
  std::string pointer;
  int first = 1;
  for (; first + 1 < argc && argv[first][0] == '-' && argv[first][1] == '-'; first += 2) {
    const std::string option = argv[first];
    if (option == "--also") {
      also = static_cast<pid_t>(std::atol(argv[first + 1]));
    } else if (option == "--pointer") {
      pointer = argv[first + 1];
    } else {
      break;
    }
  }
  if (argc - first < 2 || (!pointer.empty() && pointer != "over" && pointer != "away")) {
    std::fprintf(stderr, "usage: run_watch [--also PID] [--pointer over|away] SECONDS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  argv += first - 1;
  const double seconds = std::atof(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "run_watch: no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);

  const double start = Now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  Window mapped = None;
  while (Now() - start < 30) {
    if ((mapped = MappedWindowOf(display, pid)) != None) break;
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    usleep(1000);
  }
  const double mappedAt = Now();
  int status = 1;
  if (mapped != None) {
    if (!pointer.empty()) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display, mapped, &attributes);
      if (pointer == "over")
        XWarpPointer(display, None, mapped, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
      else
        XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 0, 0);
      XFlush(display);
    }
    const timespec settle{3, 0};
    nanosleep(&settle, nullptr);
    const double from = Now();
    const double cpuBefore = CpuMs(pid);
    const double alsoBefore = also != 0 ? CpuMs(also) : 0;
    const timespec span{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
    nanosleep(&span, nullptr);
    const double cpu = CpuMs(pid) - cpuBefore;
    const double alsoCpu = also != 0 ? CpuMs(also) - alsoBefore : 0;
    const double ran = Now() - from;
    long rss = 0, priv = 0;
    Memory(pid, rss, priv);
    std::printf("map_ms=%.1f cpu_ms_per_min=%.1f rss_kb=%ld private_dirty_kb=%ld", (mappedAt - start) * 1000,
                cpu * 60 / ran, rss, priv);
    if (also != 0) std::printf(" also_cpu_ms_per_min=%.1f", alsoCpu * 60 / ran);
    std::printf("\n");
    status = 0;
  } else {
    std::fprintf(stderr, "run_watch: %s mapped no window\n", argv[2]);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
