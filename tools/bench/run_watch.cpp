// Starts a program, measures it and ends it:
//
//   run_watch SECONDS PROGRAM [ARGUMENTS...]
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

bool MappedWindowOf(Display* display, pid_t pid) {
  const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
  const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
  for (unsigned long client : Property(display, DefaultRootWindow(display), clientList, XA_WINDOW)) {
    const auto owner = Property(display, client, wmPid, XA_CARDINAL);
    if (owner.empty() || static_cast<pid_t>(owner[0]) != pid) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, client, &attributes) && attributes.map_state == IsViewable) return true;
  }
  return false;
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
  if (argc < 3) {
    std::fprintf(stderr, "usage: run_watch SECONDS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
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
  bool mapped = false;
  while (Now() - start < 30) {
    if (MappedWindowOf(display, pid)) {
      mapped = true;
      break;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    usleep(1000);
  }
  const double mappedAt = Now();
  int status = 1;
  if (mapped) {
    const timespec settle{3, 0};
    nanosleep(&settle, nullptr);
    const double from = Now();
    const double cpuBefore = CpuMs(pid);
    const timespec span{static_cast<time_t>(seconds), static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
    nanosleep(&span, nullptr);
    const double cpu = CpuMs(pid) - cpuBefore;
    const double ran = Now() - from;
    long rss = 0, priv = 0;
    Memory(pid, rss, priv);
    std::printf("map_ms=%.1f cpu_ms_per_min=%.1f rss_kb=%ld private_dirty_kb=%ld\n", (mappedAt - start) * 1000,
                cpu * 60 / ran, rss, priv);
    status = 0;
  } else {
    std::fprintf(stderr, "run_watch: %s mapped no window\n", argv[2]);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return status;
}
