# What the tests of the program from outside share; each sources it:
#   . "$(dirname "$0")/lib.sh"
# The checks' report (pass, fail, check, finish), bounded waits, the
# processes a test started (stopped by id at its end), and the X server's
# windows as xprop and xwininfo see them.

# under_own_x ARGS...: runs the calling script again, with ARGS, under an X
# server and a window manager of its own (tools/with-x starts both and stops
# them after it, and starts the script once the manager runs); returns at
# once when it already runs so.
under_own_x() {
  if [ -z "${SPANWRIGHT_OWN_X:-}" ] || [ "${SPANWRIGHT_OWN_X}" != "${DISPLAY:-}" ]; then
    exec "$(dirname "$0")/../tools/with-x" bash "$0" "$@"
  fi
}

# under_own_bus ARGS...: runs the calling script again, with ARGS, under a
# D-Bus session of its own (dbus-run-session), where start_reader_bus starts
# the accessibility bus; returns at once when it already runs so, or where
# dbus-run-session is missing.
under_own_bus() {
  if [ -z "${SPANWRIGHT_OWN_BUS:-}" ] && command -v dbus-run-session >/dev/null; then
    SPANWRIGHT_OWN_BUS=yes exec dbus-run-session -- bash "$0" "$@"
  fi
}

# start_reader_bus: starts the accessibility bus (at-spi2-core) of the
# script's D-Bus session, through which a screen reader hears the program,
# and has the program started after it speak to it; fails where there is
# none to start.
reader=(/usr/bin/python3 "$(dirname "$0")/screen_reader.py")
start_reader_bus() {
  [ -n "${SPANWRIGHT_OWN_BUS:-}" ] && [ -x /usr/libexec/at-spi-bus-launcher ] || return 1
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || return 1
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  started+=("$!")
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# --- The checks' report ------------------------------------------------------

failures=0
pass() { echo "PASS $1"; }
# fail NAME DETAIL...: one line for the check, one indented line per detail.
fail() {
  echo "FAIL $1"
  shift
  [ $# -eq 0 ] || printf '  %s\n' "$@"
  failures=$((failures + 1))
}
give_up() {
  fail "$@"
  echo "stopping: the steps after this one need it"
  exit 1
}
check() {  # check NAME COMMAND...: passes when COMMAND succeeds
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}
# finish [NOTE]: the count of failed checks (then exit status 1), or that all
# passed, with NOTE after it.
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed${1:+; $1}"
    exit 1
  fi
  echo "all checks passed${1:+; $1}"
}

# --- Time and waiting ----------------------------------------------------------

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# wait_for SECONDS COMMAND...: runs COMMAND every poll_seconds (50 ms unless
# the script sets it) until it succeeds; fails when SECONDS have passed.
poll_seconds=0.05
wait_for() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep "$poll_seconds"
  done
}

# --- Processes the test started ---------------------------------------------------

started=()  # process ids, stopped by stop_started in reverse order
stop_started() {
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null
    wait "${started[i]}" 2>/dev/null
  done
  started=()
}

# --- The X server's windows -----------------------------------------------------------

# shot NAME: the whole screen as $out/NAME.png.
shot() { import -window root "$out/$1.png" 2>/dev/null || echo "  (no screenshot $1)"; }
window_name() { xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([A-Z_0-9]*) = "\(.*\)"$/\1/p'; }
# named_window NAME: prints the window of visible_windows (which the script
# defines) with the given name, if any.
named_window() {
  local w
  for w in $(visible_windows); do
    [ "$(window_name "$w")" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}
# window_list: the names of visible_windows, quoted, for a failure's detail.
window_list() {
  local w
  for w in $(visible_windows); do printf '"%s" ' "$(window_name "$w")"; done
}
# geometry WINDOW: sets gx gy gw gh (client area, root coordinates).
geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  gx=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  gy=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  gw=$(sed -n 's/^ *Width: *//p' <<<"$info")
  gh=$(sed -n 's/^ *Height: *//p' <<<"$info")
}
is_above() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_ABOVE'; }
not_above() { ! is_above "$1"; }
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
