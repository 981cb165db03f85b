#!/usr/bin/env bash
# A whole session with the program on a real X server and window manager,
# acting only through the X server as a person would:
#   x11_session_test.sh PROGRAM OUTPUT-FOLDER
# It runs under an X server (Xvfb, on a free display) and openbox of its
# own, through tools/with-x, runs PROGRAM twice with an empty settings
# folder of its own, types and clicks
# with xdotool and looks with xprop and xwininfo. Screenshots and the
# program's output go to OUTPUT-FOLDER, and the counter window and the
# options dialog alone to OUTPUT-FOLDER/screenshots, as the metainfo shows
# them. Every wait is bounded; whatever the
# test started is stopped by its process id when it ends.
# A screen reader's view of the counter is read over AT-SPI with pyatspi.
# Needs: Xvfb, openbox, xdotool, xprop and xwininfo (x11-utils), import
# (imagemagick), weston, dbus-run-session (dbus-daemon), at-spi2-core,
# python3-pyatspi.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
program=$1
out=$2
# An X server and a window manager of the test's own, and a D-Bus session
# with the accessibility bus.
under_own_x "$@"
under_own_bus "$@"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/screenshots/*.png
work=$(mktemp -d)

trap 'stop_started; rm -rf "$work"' EXIT

# window_shot WINDOW NAME: one window with its frame, as the metainfo's
# screenshots show it (OUTPUT-FOLDER/screenshots/NAME.png).
window_shot() {
  mkdir -p "$out/screenshots"
  import -window "$1" -frame "$out/screenshots/$2.png" 2>/dev/null ||
    fail "a screenshot of the $2 window for the metainfo" "import failed"
}

echo "display $DISPLAY"

# --- Looking at windows ------------------------------------------------------

readonly title="Time... is a vector dimension... that never heads back..."
app=

visible_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null || true; }
# frame WINDOW: sets fx fy fw fh, the outer frame the window manager draws.
frame() {
  geometry "$1" || return 1
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ' ')
  local left=0 right=0 top=0 bottom=0
  [ -n "$extents" ] && IFS=, read -r left right top bottom <<<"$extents"
  fx=$((gx - left)) fy=$((gy - top)) fw=$((gw + left + right)) fh=$((gh + top + bottom))
}
is_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }
position_is() { geometry "$1" && [ "$gx" = "$2" ] && [ "$gy" = "$3" ]; }

# centred NAME "X Y W H" COUNTER: a dialog's outer frame (as frame gave it)
# is centred over the counter window's outer frame (within a pixel, for the
# halves), as the program places it in twips (15 to the pixel) with the top
# and left edges kept at 1 twip or more.
centred() {
  local name=$1 counter=$3 fx fy fw fh
  read -r fx fy fw fh <<<"$2"
  local dialog_x=$fx dialog_y=$fy dialog_w=$fw dialog_h=$fh
  frame "$counter" || { fail "$name" "the counter window is gone"; return; }
  local cx=$fx cy=$fy cw=$fw ch=$fh
  fx=$dialog_x fy=$dialog_y fw=$dialog_w fh=$dialog_h
  # Doubled twips, so that the halves stay whole numbers.
  local left2=$((30 * cx - 15 * (fw - cw))) top2=$((30 * cy - 15 * (fh - ch)))
  [ "$left2" -le 0 ] && left2=2
  [ "$top2" -le 0 ] && top2=2
  local want_x=$(((left2 + 15) / 30)) want_y=$(((top2 + 15) / 30))
  local dx=$((fx - want_x)) dy=$((fy - want_y))
  if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
    pass "$name"
  else
    fail "$name" "dialog frame at $fx,$fy (${fw}x$fh), expected $want_x,$want_y" \
      "counter window frame at $cx,$cy (${cw}x$ch)"
  fi
}

settings_file() { echo "$work/config/Quillmarsh/Spanwright.reg"; }
# The value lines of the settings file, as name=value.
stored_values() {
  sed -n 's/^"\([^"]*\)"="\([^"]*\)"\r\{0,1\}$/\1=\2/p' "$(settings_file)" 2>/dev/null | paste -sd' '
}

start_program() {
  "$@" "$program" >>"$out/program.log" 2>&1 &
  app=$!
  started+=("$app")
}

mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE
# The texts checked here are the program's own English.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES LANGUAGE

reader_bus=yes
start_reader_bus || reader_bus=

# --- First run -----------------------------------------------------------------

begin=$(now_ms)
start_program env
first_window() { [ -n "$(visible_windows)" ]; }
wait_for 20 first_window || give_up "first run shows a window" "nothing mapped within 20 s"
mapped=$(visible_windows)
options=$(named_window "Options")
if [ -n "$options" ] && [ "$(wc -w <<<"$mapped")" = 1 ]; then
  pass "first run maps the options dialog before the counter window"
else
  give_up "first run maps the options dialog before the counter window" \
    "mapped first: $(for w in $mapped; do printf '"%s" ' "$(window_name "$w")"; done)"
fi
echo "  options dialog mapped $(($(now_ms) - begin)) ms after the start"
wait_for 10 is_active "$options" || fail "the options dialog takes the focus" "not active in 10 s"
# Alone on screen, the dialog stands for the program in the window list.
if xprop -id "$options" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  ! xprop -root _NET_CLIENT_LIST | grep -q "$(printf '0x%x' "$options")"; then
  fail "the first run's options dialog is in the window list" "$(xprop -id "$options" _NET_WM_STATE)"
else
  pass "the first run's options dialog is in the window list"
fi
shot 01-first-run-options
frame "$options"
first_dialog="$fx $fy $fw $fh"

# Type a source time: the focus starts on "Specific Time"; Tab leads through
# year, month, day, the selected PM button, hour, minute and second.
xdotool key --delay 40 Tab 1 9 9 0 Tab 5 Tab 1 7 Tab Tab 9 Tab 3 0 Tab 1 5
shot 02-source-time-typed
if [ -z "$(named_window "$title")" ]; then
  pass "the counter window stays unmapped while the first-run dialog is open"
else
  fail "the counter window stays unmapped while the first-run dialog is open" "it is mapped"
fi
xdotool key Return  # Done is the default button

counter_shown() { counter=$(named_window "$title"); [ -n "$counter" ]; }
counter=
if wait_for 10 counter_shown; then
  pass "Done maps the counter window with its title"
else
  give_up "Done maps the counter window with its title" \
    "visible: $(window_list)"
fi
wait_for 5 is_gone "$options" || fail "Done closes the options dialog" "still mapped after 5 s"
# The first-run dialog is placed before the counter window shows; it is to
# be centred over the frame the counter window then has.
centred "the first-run options dialog is centred over the counter window's frame" \
  "$first_dialog" "$counter"
sleep 0.3  # let the counter tick once for the screenshot
shot 03-counter
window_shot "$counter" counter

six='theSourceTime=19900517213015 theTargetTime=Now SourceTZ=+00:00 TargetTZ=+00:00 ifShowYear=0 theMessage='
if [ "$(stored_values)" = "$six" ]; then
  pass "Done stores the six values in order"
else
  fail "Done stores the six values in order" "stored: $(stored_values)" "expected: $six"
fi

# --- Heard by a screen reader -----------------------------------------------------

# The counter's time as a screen reader reads it, through AT-SPI's text
# interface, twice a second apart.
if [ -n "$reader_bus" ]; then
  first_time=$("${reader[@]}" text "$app" "Time counted" 2>>"$out/reader.log")
  sleep 1.1
  second_time=$("${reader[@]}" text "$app" "Time counted" 2>>"$out/reader.log")
  clock='^[0-9][0-9]:[0-9][0-9]:[0-9][0-9]$'
  if [[ $first_time =~ $clock && $second_time =~ $clock && $first_time != "$second_time" ]]; then
    pass "a screen reader reads the counter's time, a new one a second later"
  else
    fail "a screen reader reads the counter's time, a new one a second later" \
      "read \"$first_time\", then \"$second_time\"" "(see $out/reader.log)"
  fi
else
  fail "a screen reader reads the counter's time, a new one a second later" \
    "no accessibility bus: needs dbus-run-session, at-spi2-core and python3-pyatspi"
fi

# --- Dragging by the background ------------------------------------------------

# Client point (10, 100): below the Setup button and the message, left of the
# picture, where only the background lies.
geometry "$counter"
before_x=$gx before_y=$gy
xdotool mousemove --window "$counter" 10 100 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove_relative -- 10 7
  sleep 0.03
done
xdotool mouseup 1
want_x=$((before_x + 60)) want_y=$((before_y + 42))
if wait_for 5 position_is "$counter" "$want_x" "$want_y"; then
  pass "a drag by the background moves the window by the mouse's distance"
else
  geometry "$counter"
  fail "a drag by the background moves the window by the mouse's distance" \
    "client area from $before_x,$before_y to $gx,$gy; expected $want_x,$want_y"
fi
shot 04-dragged

# --- Quick clicks on the drag surfaces ------------------------------------------

# tap_leaves_in_place NAME WINDOW X Y [REST]: a press and release at once at
# client point X, Y of WINDOW (after the pointer has rested there REST
# seconds, none unless given), then the pointer moving on with no button
# held; the window is where it was (a release always ends the move), and
# the active one still when it was before.
tap_leaves_in_place() {
  local name=$1 window=$2 rest=${5:-0} before was_active=
  geometry "$window" || { fail "$name" "the window is gone"; return; }
  before="$gx,$gy"
  is_active "$window" && was_active=yes
  xdotool mousemove --window "$window" "$3" "$4" sleep "$rest" click 1
  sleep 0.3
  xdotool mousemove_relative -- 45 35 sleep 0.2 mousemove_relative -- 20 10
  sleep 0.5
  geometry "$window"
  if [ "$gx,$gy" = "$before" ]; then
    pass "$name"
  else
    fail "$name" "client area from $before to $gx,$gy"
  fi
  if [ -n "$was_active" ]; then
    if is_active "$window"; then
      pass "$name: the window stays active"
    else
      fail "$name: the window stays active" "active now: $(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null)"
    fi
  fi
}
tap_leaves_in_place "a click on the counter's background moves nothing" "$counter" 10 100
tap_leaves_in_place "a click on the day label moves nothing" "$counter" 180 8
tap_leaves_in_place "a click on the time label moves nothing" "$counter" 200 40
tap_leaves_in_place "a click on the message label moves nothing" "$counter" 200 88
tap_leaves_in_place "a click after a rest on the counter's background moves nothing" "$counter" 10 95 0.6
tap_leaves_in_place "a click after a rest on the message label moves nothing" "$counter" 300 90 0.6
# The window manager still runs a drag after those clicks.
geometry "$counter"
before_x=$gx before_y=$gy
xdotool mousemove --window "$counter" 10 100 mousedown 1
for step in 1 2 3 4 5 6; do
  xdotool mousemove_relative -- 10 7
  sleep 0.03
done
xdotool mouseup 1
if wait_for 5 position_is "$counter" "$((before_x + 60))" "$((before_y + 42))"; then
  pass "a drag by the background after the clicks still moves the window"
else
  geometry "$counter"
  fail "a drag by the background after the clicks still moves the window" \
    "client area from $before_x,$before_y to $gx,$gy; expected $((before_x + 60)),$((before_y + 42))"
fi

# --- The options dialog from Setup ----------------------------------------------

# Setup: 120, 720 twips, 735 x 375 (client pixels 8, 48, 49 x 25).
xdotool mousemove --window "$counter" 32 60 click 1
options_shown() { options=$(named_window "Options"); [ -n "$options" ]; }
options=
if wait_for 10 options_shown; then
  frame "$options"
  centred "Setup opens the options dialog centred over the counter window, frame included" \
    "$fx $fy $fw $fh" "$counter"
  shot 05-setup-options
  window_shot "$options" options
  wait_for 10 is_active "$options" || true
  xdotool key Return
  wait_for 5 is_gone "$options" || fail "Done closes the options dialog opened by Setup" "still mapped"
  if [ "$(stored_values)" = "$six" ]; then
    pass "Done from Setup stores the same six values"
  else
    fail "Done from Setup stores the same six values" "stored: $(stored_values)"
  fi
else
  fail "Setup opens the options dialog" "nothing named Options mapped within 10 s"
fi

# Setup holds the counter window's focus: Enter presses it, as Space does.
wait_for 5 is_active "$counter" || fail "the counter window is active again after Done"
xdotool key Return
options=
if wait_for 10 options_shown; then
  pass "Enter on Setup opens the options dialog"
  wait_for 10 is_active "$options" || true
  # Between the two side frames only the dialog's background lies.
  tap_leaves_in_place "a click on the options dialog's background moves nothing" "$options" 210 100
  xdotool key Return
  wait_for 5 is_gone "$options" || fail "Done closes the options dialog opened by Enter" "still mapped"
else
  fail "Enter on Setup opens the options dialog" "nothing named Options mapped within 10 s"
fi

# --- The About box from the globe -------------------------------------------------

# The globe: 240, 120 twips, 480 x 480 (client pixels 16, 8, 32 x 32).
about_shown() {
  local w
  for w in $(visible_windows); do
    [ "$w" = "$counter" ] && continue
    geometry "$w" && [ "$gw" = 392 ] && [ "$gh" = 227 ] && { about=$w; return 0; }
  done
  return 1
}
about=
xdotool mousemove --window "$counter" 32 24 mousedown 1
if wait_for 10 about_shown; then
  pass "a press on the globe opens the About box"
  xdotool mouseup 1
  frame "$about"
  centred "the About box opens centred over the counter window" "$fx $fy $fw $fh" "$counter"
  shot 06-about
  tap_leaves_in_place "a click on the About box moves nothing" "$about" 20 20
  xdotool mousemove --window "$about" 200 120 mousedown 3
  if wait_for 5 is_gone "$about"; then
    pass "a right-button press closes the About box"
  else
    fail "a right-button press closes the About box" "still mapped after 5 s"
  fi
  xdotool mouseup 3
else
  xdotool mouseup 1
  fail "a press on the globe opens the About box" "no 392 x 227 window within 10 s"
fi

# --- Keep-on-top ------------------------------------------------------------------

# The picture where no label covers it: left 840 to 1320, top 495 to 1080
# twips, so client pixels 56 to 87 across and 33 to 71 down.
double_click_picture() { xdotool mousemove --window "$counter" 70 50 click --repeat 2 --delay 80 1; }
double_click_picture
if wait_for 5 is_above "$counter"; then
  pass "a double-click on the picture sets _NET_WM_STATE_ABOVE"
else
  fail "a double-click on the picture sets _NET_WM_STATE_ABOVE" \
    "$(xprop -id "$counter" _NET_WM_STATE)"
fi
sleep 0.5  # apart from the first, so that no click joins the last pair
double_click_picture
if wait_for 5 not_above "$counter"; then
  pass "a second double-click clears _NET_WM_STATE_ABOVE"
else
  fail "a second double-click clears _NET_WM_STATE_ABOVE" "$(xprop -id "$counter" _NET_WM_STATE)"
fi
sleep 0.5
double_click_picture
wait_for 5 is_above "$counter" || fail "a third double-click sets _NET_WM_STATE_ABOVE again"
shot 07-on-top

# --- Closing through the window manager -------------------------------------------

# A click on the title bar activates the window; Alt+F4 is openbox's Close.
frame "$counter"
xdotool mousemove $((fx + fw / 2)) $((fy + 5)) click 1
wait_for 5 is_active "$counter" || fail "a click on the title bar activates the counter window"
xdotool key alt+F4
ended() { ! kill -0 "$app" 2>/dev/null; }
if wait_for 10 ended; then
  status=0
  wait "$app" || status=$?
  if [ "$status" = 0 ]; then
    pass "closing through the window manager ends the program"
  else
    fail "closing through the window manager ends the program" "exit status $status"
  fi
else
  fail "closing through the window manager ends the program" "still running after 10 s"
  kill "$app"
  wait "$app"
fi
seven="$six onTop=True"
if [ "$(stored_values)" = "$seven" ]; then
  pass "closing stores onTop after the six values"
else
  fail "closing stores onTop after the six values" "stored: $(stored_values)" "expected: $seven"
fi
cp "$(settings_file)" "$work/after-first-run.reg"

# --- Second start -------------------------------------------------------------

# As on a Wayland session that offers this X server through XWayland: with a
# compositor at WAYLAND_DISPLAY, the program still runs as an X client.
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --no-config \
  --idle-time=0 --socket=wayland-spanwright >"$out/weston.log" 2>&1 &
started+=($!)
wayland_ready() { [ -S "$work/runtime/wayland-spanwright" ]; }
wait_for 20 wayland_ready || give_up "weston starts" "no Wayland socket within 20 s"
start_program env WAYLAND_DISPLAY=wayland-spanwright XDG_SESSION_TYPE=wayland
wait_for 20 first_window || give_up "the second start shows a window" "nothing mapped within 20 s"
counter=$(named_window "$title")
if [ -n "$counter" ] && [ "$(visible_windows | wc -w)" = 1 ]; then
  pass "a second start maps the counter window first, as an X client on a Wayland session"
else
  fail "a second start maps the counter window first, as an X client on a Wayland session" \
    "mapped: $(window_list)"
fi
sleep 1  # a dialog would come now or never
if [ -n "$counter" ] && [ "$(visible_windows | wc -w)" = 1 ]; then
  pass "a second start opens no dialog"
else
  fail "a second start opens no dialog" \
    "mapped: $(window_list)"
fi
shot 08-second-start
if [ -n "$counter" ] && wait_for 5 is_above "$counter"; then
  pass "a second start comes back on top, as stored"
else
  fail "a second start comes back on top, as stored"
fi
if cmp -s "$(settings_file)" "$work/after-first-run.reg"; then
  pass "a second start writes nothing"
else
  fail "a second start writes nothing" "the settings file changed"
fi
if [ -n "$counter" ]; then
  frame "$counter"
  xdotool mousemove $((fx + fw / 2)) $((fy + 5)) click 1
  wait_for 5 is_active "$counter" || true
  xdotool key alt+F4
  wait_for 10 ended || true
fi

# --- Qt's options on the command line -----------------------------------------

# The X display named by -display alone (DISPLAY unset), with the other Qt
# options that the help lists: the counter window comes as before.
env -u DISPLAY "$program" -platform xcb -display "$DISPLAY" -reverse -style Windows \
  >>"$out/program.log" 2>&1 &
app=$!
started+=("$app")
if wait_for 20 counter_shown; then
  pass "Qt's -platform, -display, -reverse and -style start the counter window"
  sleep 0.3
  shot 09-qt-options
  frame "$counter"
  xdotool mousemove $((fx + fw / 2)) $((fy + 5)) click 1
  wait_for 5 is_active "$counter" || true
  xdotool key alt+F4
  wait_for 10 ended || fail "the counter window started with Qt's options closes"
else
  fail "Qt's -platform, -display, -reverse and -style start the counter window" \
    "visible: $(window_list)"
fi

echo "session took $(($(now_ms) - begin)) ms"
finish "screenshots in $out"
