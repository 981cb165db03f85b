#!/usr/bin/env bash
# The Windows program as a Windows user meets it, under Wine:
#   wine_session_test.sh INSTALLER OUTPUT-FOLDER READER VERSION
# In a Wine prefix of its own it installs the program silently, runs the
# installed program on a real X server (Xvfb, on a free display) with
# openbox, through tools/with-x, acts with xdotool and looks with xprop,
# xwininfo and Wine's reg, and listens as a screen reader does with READER
# (read_window.exe of the build, which prints what a window's accessible
# objects say), checks that the installation names VERSION, then uninstalls
# it silently. Screenshots at 96
# and 144 dots per inch and the stages' times go to OUTPUT-FOLDER. Every
# wait is bounded; whatever the test started is stopped by its process id,
# and the prefix's own wineserver at the end.
# Needs: wine, Xvfb, openbox, xdotool, xprop, xwininfo and xmessage (x11-utils),
# import (imagemagick), the Liberation fonts.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
installer=$(realpath "$1")
out=$2
reader=$(realpath "$3")
version=$4
under_own_x "$@"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log "$out"/times.txt
work=$(mktemp -d /tmp/spanwright-wine.XXXXXX)

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# English windows, whatever the machine's language: the checks read titles.
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C.UTF-8
# No Mono or Gecko installer prompts, no menu entries on the host.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if [ -x /usr/lib/wine/wine64 ]; then wine=/usr/lib/wine/wine64; else wine=wine64; fi

trap 'stop_started; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT

poll_seconds=0.1  # each look at a window under Wine costs more
stage_began=$(now_ms)
stage() {  # stage NAME: the time since the last stage, for the report
  local now
  now=$(now_ms)
  echo "$1: $((now - stage_began)) ms" | tee -a "$out/times.txt"
  stage_began=$now
}

# reg_value KEY NAME: prints the value's data as `wine reg query` shows it.
reg_value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
no_key() { ! reg_has_key "$1"; }
# The settings' text values as name=value, sorted by name: Wine's registry
# keeps a key's values sorted so, whatever order they were written in.
stored_values() {
  "$wine" reg query 'HKCU\Software\Quillmarsh\Spanwright' 2>/dev/null | tr -d '\r' |
    sed -n 's/^ *\([A-Za-z]*\) *REG_SZ *\(.*\)$/\1=\2/p' | sort -f | paste -sd' '
}
by_name() { tr ' ' '\n' <<<"$1" | sort -f | paste -sd' '; }
# heard TITLE: what a screen reader hears of the window of that title, one
# line per object ("  static text "00:00:05" (Time counted)").
heard() { "$wine" "$reader" "$1" </dev/null 2>>"$out/reader.log" | tr -d '\r'; }
# expect_heard NAME TITLE PATTERN: a line of what is heard matches PATTERN.
expect_heard() {
  local tree
  tree=$(heard "$2")
  if grep -Eq "$3" <<<"$tree"; then pass "$1"; else fail "$1" "heard:" "$tree"; fi
}

# --- The prefix ------------------------------------------------------------------

wineboot -i </dev/null >"$out/wineboot.log" 2>&1
wineserver -w
# The faces the windows name, by the free fonts of the same widths: Arial
# and Times New Roman by Liberation Sans and Serif; Arial Black, which no
# free face matches, by Liberation Sans (the program asks for its weight).
for face in "Arial=Liberation Sans" "Arial Black=Liberation Sans" "Times New Roman=Liberation Serif"; do
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%=*}" /d "${face#*=}" /f \
    >/dev/null 2>&1
done
set_dpi() { "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1; }
set_dpi 96
wineserver -w
stage "fresh Wine prefix"

# --- Silent installation ------------------------------------------------------------

readonly uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Spanwright Setup'
readonly folder="$WINEPREFIX/drive_c/Program Files/Spanwright"
"$wine" "$installer" /S </dev/null >"$out/install.log" 2>&1
status=$?
wineserver -w
stage "silent installation"
check "the silent installer succeeds" test "$status" = 0
check "it installs the program to Program Files" test -s "$folder/spanwright.exe"
check "it installs an uninstaller" test -s "$folder/Uninstall.exe"
check "it adds a Start menu shortcut" \
  test -s "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Spanwright/Spanwright.lnk"
expect_reg() {
  local got
  got=$(reg_value "$uninstall_key" "$1")
  if [ "$got" = "$2" ]; then pass "the Uninstall key's $1 is $2"; else fail "the Uninstall key's $1" "got: $got" "expected: $2"; fi
}
expect_reg DisplayName Spanwright
expect_reg DisplayVersion "$version"
expect_reg Publisher Quillmarsh
expect_reg DisplayIcon 'C:\Program Files\Spanwright\spanwright.exe'
expect_reg UninstallString '"C:\Program Files\Spanwright\Uninstall.exe"'
expect_reg QuietUninstallString '"C:\Program Files\Spanwright\Uninstall.exe" /S'
# reg_type KEY NAME: the value's type as `wine reg query` names it.
reg_type() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *\(REG_[A-Z_]*\) .*/\1/p"
}
for name in NoModify NoRepair EstimatedSize; do
  got=$(reg_type "$uninstall_key" "$name")
  if [ "$got" = REG_DWORD ]; then pass "the Uninstall key's $name is a REG_DWORD"; else fail "the Uninstall key's $name is a REG_DWORD" "got: $got"; fi
done
expect_reg NoModify 0x1
expect_reg NoRepair 0x1
size=$(reg_value "$uninstall_key" EstimatedSize)
kib=$(( $(du -sk "$folder" | cut -f1) ))
if [ -n "$size" ] && [ $((size)) -gt 0 ] && [ $((size)) -le $((kib + 64)) ]; then
  pass "the Uninstall key's EstimatedSize ($((size)) KiB) is the folder's size"
else
  fail "the Uninstall key's EstimatedSize" "got: $size" "folder: $kib KiB"
fi
check "installing writes no settings" no_key 'HKCU\Software\Quillmarsh\Spanwright'

# --- The program ------------------------------------------------------------------

readonly title="Time... is a vector dimension... that never heads back..."
app=
start_program() {
  "$wine" 'C:\Program Files\Spanwright\spanwright.exe' </dev/null >>"$out/program.log" 2>&1 &
  app=$!
  started+=("$app")
}
ended() { ! kill -0 "$app" 2>/dev/null; }
visible_windows() { xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
  [ "$(xprop -id "$w" WM_CLASS 2>/dev/null | grep -c -i 'spanwright')" -gt 0 ] && echo "$w"; done; }
moved_from() { geometry "$1" && { [ "$gx" != "$2" ] || [ "$gy" != "$3" ]; }; }
# at WINDOW TWIPS-X TWIPS-Y DPI: the root position of a point of the client area.
at() { geometry "$1"; echo $((gx + ($2 * $4 + 720) / 1440)) $((gy + ($3 * $4 + 720) / 1440)); }

begin=$(now_ms)
start_program
first_window() { [ -n "$(visible_windows)" ]; }
wait_for 30 first_window || give_up "the first start shows a window" "nothing mapped within 30 s"
sleep 0.5  # a second window would come with the first
options=$(named_window "Options")
if [ -n "$options" ] && [ "$(visible_windows | wc -w)" = 1 ]; then
  pass "the first start shows the options dialog alone"
else
  give_up "the first start shows the options dialog alone" "mapped: $(window_list)"
fi
stage "first start to the options dialog"
shot 01-first-start-options-96dpi
# Alone on screen, the dialog stands for the program in the task bar.
if xprop -id "$options" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
  fail "the first start's options dialog is in the task bar" "$(xprop -id "$options" _NET_WM_STATE)"
else
  pass "the first start's options dialog is in the task bar"
fi

# A source time by the keyboard: the focus starts on "Specific Time"; Tab
# leads through year, month, day, the selected PM button, hour, minute and
# second; Enter presses Done.
xdotool key --delay 60 Tab 1 9 9 0 Tab 5 Tab 1 7 Tab Tab 9 Tab 3 0 Tab 1 5
sleep 0.3
shot 02-source-time-typed
# Another window takes the activation and gives it back: the focus returns
# to the seconds box with the caret after the typed 15, as a Windows dialog
# does, so that BackSpace and 7 make it 17 (a box selected again would
# read 7, a focus not given back 15).
xmessage -geometry +0+0 "another window" </dev/null >/dev/null 2>&1 &
other_program=$!
started+=("$other_program")
other_window() { other=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1); [ -n "$other" ]; }
other=
if wait_for 10 other_window; then
  xdotool windowactivate "$other" 2>/dev/null
  if wait_for 5 is_active "$other"; then
    pass "another window takes the activation from the options dialog"
  else
    fail "another window takes the activation from the options dialog" "active: $(xdotool getactivewindow)"
  fi
  xdotool windowactivate "$options" 2>/dev/null
  check "the options dialog takes the activation back" wait_for 5 is_active "$options"
  kill "$other_program" 2>/dev/null  # out of the screenshots and the way
  wait "$other_program" 2>/dev/null
  sleep 0.3
  xdotool key --delay 60 BackSpace 7
  sleep 0.3
else
  fail "another window shows" "no xmessage window within 10 s"
  xdotool key --delay 60 BackSpace 7  # the seconds box still has the focus
fi
xdotool key Return
counter_shown() { counter=$(named_window "$title"); [ -n "$counter" ]; }
counter=
if wait_for 15 counter_shown; then
  pass "keyboard entry and Enter bring the counter window with its title"
else
  give_up "keyboard entry and Enter bring the counter window with its title" "visible: $(window_list)"
fi
dialog_gone() { [ -z "$(named_window "Options")" ]; }
check "Done closes the options dialog" wait_for 5 dialog_gone
stage "keyboard entry and Done"
six='theSourceTime=19900517213017 theTargetTime=Now SourceTZ=+00:00 TargetTZ=+00:00 ifShowYear=0 theMessage='
if [ "$(stored_values)" = "$(by_name "$six")" ]; then
  pass "Done stores the six values"
else
  fail "Done stores the six values" "stored: $(stored_values)" "expected: $six"
fi
geometry "$counter"
check "the counter window's client area is 334 x 107 at 96 dpi" test "$gw x $gh" = "334 x 107"
sleep 1
shot 03-counter-96dpi

# A screen reader reads the counter's texts through the program's own
# objects, when it asks: the time heard a second later has moved on.
time_heard() { sed -n 's/^  static text "\([0-9][0-9]:[0-9][0-9]:[0-9][0-9]\)" (Time counted)$/\1/p'; }
first_time=$(heard "$title" | tee "$out/counter-heard.txt" | time_heard)
sleep 1.2
second_time=$(heard "$title" | time_heard)
if [ -n "$first_time" ] && [ -n "$second_time" ] && [ "$first_time" != "$second_time" ]; then
  pass "a screen reader hears the time move on ($first_time, then $second_time)"
else
  fail "a screen reader hears the time move on" "heard: '$first_time', then '$second_time'" "$(cat "$out/counter-heard.txt")"
fi
expect_heard "a screen reader hears the day count" "$title" '^  static text "[0-9]+ Days" \(Days counted\)$'
expect_heard "a screen reader hears the picture is not kept on top" "$title" \
  '^  check box "Keep on top: double-click" \(.*Ctrl\+T.*\)$'

# tap_leaves_in_place NAME WINDOW TWIPS-X TWIPS-Y DPI: a press and release
# at once at that point of the client area, then the pointer moving on with
# no button held; the window is where it was (a release always ends a drag).
tap_leaves_in_place() {
  local before px py
  geometry "$2" || { fail "$1" "the window is gone"; return; }
  before="$gx,$gy"
  read -r px py <<<"$(at "$2" "$3" "$4" "$5")"
  xdotool mousemove "$px" "$py" click 1
  sleep 0.3
  xdotool mousemove_relative -- 45 35 sleep 0.2 mousemove_relative -- 20 10
  sleep 0.5
  geometry "$2"
  if [ "$gx,$gy" = "$before" ]; then pass "$1"; else fail "$1" "client area from $before to $gx,$gy"; fi
}
tap_leaves_in_place "a click on the counter's background moves nothing" "$counter" 4900 1500 96
tap_leaves_in_place "a click on the time moves nothing" "$counter" 3500 800 96

# A press on the turning globe opens the About box; the pointer over the
# e-mail address turns it red; a right press closes the box.
read -r px py <<<"$(at "$counter" 480 360 96)"
xdotool mousemove "$px" "$py" click 1
about_shown() { about=$(named_window "About"); [ -n "$about" ]; }
about=
if wait_for 10 about_shown; then
  pass "a press on the globe opens the About box"
  geometry "$about"
  check "the About box is 392 x 227 at 96 dpi" test "$gw x $gh" = "392 x 227"
  read -r px py <<<"$(at "$about" 1600 1320 96)"
  xdotool mousemove "$px" "$py"
  sleep 0.5
  shot 04-about-96dpi
  expect_heard "a screen reader hears the About box's texts" "About" '^  static text "Spanwright" \(Program name\)$'
  tap_leaves_in_place "a click on the About box moves nothing" "$about" 3000 2200 96
  read -r px py <<<"$(at "$about" 3000 2200 96)"
  xdotool mousemove "$px" "$py" click 3
  about_gone() { [ -z "$(named_window "About")" ]; }
  check "a right press closes the About box" wait_for 5 about_gone
  # From the keyboard: F1 on the counter opens the box, Escape closes it.
  xdotool windowactivate --sync "$counter" 2>/dev/null || xdotool windowfocus "$counter"
  sleep 0.3
  xdotool key F1
  if wait_for 10 about_shown; then
    sleep 0.3
    xdotool key Escape
    check "Escape closes the About box" wait_for 5 about_gone
  else
    fail "F1 opens the About box" "visible: $(window_list)"
  fi
else
  fail "a press on the globe opens the About box" "visible: $(window_list)"
fi
stage "the About box"

# drag WINDOW TWIPS-X TWIPS-Y DPI WHAT: a drag from that point of the
# client area moves the window with the pointer.
drag() {
  local x0 y0 px py
  geometry "$1"
  x0=$gx y0=$gy
  read -r px py <<<"$(at "$1" "$2" "$3" "$4")"
  xdotool mousemove "$px" "$py" mousedown 1
  sleep 0.3
  xdotool mousemove_relative -- 30 20
  sleep 0.3
  xdotool mousemove_relative -- 30 20 mouseup 1
  if wait_for 5 moved_from "$1" "$x0" "$y0"; then
    sleep 0.5
    geometry "$1"
    # By exactly the pointer's way, at every dpi.
    if [ "$gx,$gy" = "$((x0 + 60)),$((y0 + 40))" ]; then
      pass "a drag by $5 moves the window by the pointer's way ($x0,$y0 to $gx,$gy)"
    else
      fail "a drag by $5 moves the window by the pointer's way" "from $x0,$y0 to $gx,$gy, not by 60,40"
    fi
  else
    fail "a drag by $5 moves the window" "still at $x0,$y0"
  fi
}
drag "$counter" 4900 1500 96 "the background"
drag "$counter" 3500 800 96 "the time"

# A double-click on the picture where no text covers it: keep on top.
read -r px py <<<"$(at "$counter" 1000 700 96)"
xdotool mousemove "$px" "$py" click --repeat 2 --delay 60 1
if wait_for 5 is_above "$counter"; then
  pass "a double-click on the picture sets _NET_WM_STATE_ABOVE"
else
  fail "a double-click on the picture sets _NET_WM_STATE_ABOVE" "$(xprop -id "$counter" _NET_WM_STATE)"
fi
expect_heard "a screen reader hears the picture now checked" "$title" \
  '^  check box "Keep on top: double-click" \(.*\) checked pressed$'
stage "drag and keep-on-top"

# Closing through the window manager (openbox's Alt+F4) stores onTop.
geometry "$counter"
xdotool mousemove $((gx + gw / 2)) $((gy - 8)) click 1
wait_for 5 is_active "$counter" || fail "a click on the title bar activates the counter window"
xdotool key alt+F4
if wait_for 15 ended; then
  pass "closing through the window manager ends the program"
else
  fail "closing through the window manager ends the program" "still running after 15 s"
fi
wineserver -w
seven="$six onTop=True"
if [ "$(stored_values)" = "$(by_name "$seven")" ]; then
  pass "closing stores onTop=True after the six values"
else
  fail "closing stores onTop=True after the six values" "stored: $(stored_values)" "expected: $seven"
fi
stage "closing"

# --- At 144 dots per inch ---------------------------------------------------------

set_dpi 144
wineserver -w
start_program
wait_for 30 counter_shown || give_up "the program starts again at 144 dpi" "visible: $(window_list)"
sleep 1  # a dialog would come now or never
if [ "$(visible_windows | wc -w)" = 1 ]; then
  pass "a second start opens no dialog"
else
  fail "a second start opens no dialog" "mapped: $(window_list)"
fi
geometry "$counter"
check "the counter window's client area is 501 x 161 at 144 dpi" test "$gw x $gh" = "501 x 161"
if wait_for 5 is_above "$counter"; then pass "a second start comes back on top, as stored"; else fail "a second start comes back on top, as stored"; fi
sleep 1
shot 05-counter-144dpi
# Setup opens the options dialog from the stored settings; Done closes it
# and saves the same six values again.
read -r px py <<<"$(at "$counter" 487 907 144)"
xdotool mousemove "$px" "$py" click 1
options_shown() { options=$(named_window "Options"); [ -n "$options" ]; }
if wait_for 10 options_shown; then
  pass "Setup opens the options dialog"
  geometry "$options"
  check "the options dialog is 626 x 351 at 144 dpi" test "$gw x $gh" = "626 x 351"
  sleep 0.5
  shot 06-options-144dpi
  expect_heard "a screen reader hears the source year by its name" "Options" \
    '^      editable text "Source year" value "1990"'
  check "the open dialog holds the keep-on-top band" wait_for 5 is_above "$options"
  check "the counter window leaves it meanwhile" wait_for 5 not_above "$counter"
  # Escape, and the window manager's Alt+F4, leave the dialog open.
  check "the options dialog opened by Setup is active" wait_for 5 is_active "$options"
  xdotool key Escape
  xdotool key alt+F4
  sleep 1
  check "Escape and Alt+F4 leave the options dialog open" test -n "$(named_window "Options")"
  # The background and the labels drag the dialog.
  drag "$options" 4000 3450 144 "the dialog's background"
  drag "$options" 1687 2062 144 "a colon between the source's fields"
  check "the dialog is still active after the drags" wait_for 5 is_active "$options"
  xdotool key Return
  check "Done closes the options dialog opened by Setup" wait_for 5 dialog_gone
  check "the counter window is on top again" wait_for 5 is_above "$counter"
  check "Done saves the same six values" test "$(stored_values)" = "$(by_name "$seven")"
else
  fail "Setup opens the options dialog" "visible: $(window_list)"
fi
stage "second start at 144 dpi"

# --- Installing and uninstalling while the program runs ---------------------------

# The installer and the uninstaller refuse while the program runs, before
# they change anything: silent, with a failing status; interactive, asking
# for it to be closed (Retry asks again while it still runs, Cancel stops).
# A mark in the installed licence shows whether any file was replaced.
readonly program_exe="$folder/spanwright.exe" licence="$folder/LICENSE.txt"
echo "installed before" >>"$licence"
program_sum=$(sha256sum "$program_exe")
untouched() {
  [ "$(sha256sum "$program_exe" 2>/dev/null)" = "$program_sum" ] && grep -q "installed before" "$licence" &&
    test -s "$folder/Uninstall.exe" && reg_has_key "$uninstall_key" &&
    test -s "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Spanwright/Spanwright.lnk"
}
"$wine" "$installer" /S </dev/null >>"$out/install.log" 2>&1
status=$?
if [ "$status" != 0 ] && untouched; then
  pass "installing over the running program silently fails (status $status) and replaces nothing"
else
  fail "installing over the running program silently fails and replaces nothing" "status: $status"
fi
# The uninstaller's status, as its caller sees it by running a copy of it
# with _?= (an uninstaller otherwise copies itself aside and returns at once).
mkdir -p "$work/uninstaller"
cp "$folder/Uninstall.exe" "$work/uninstaller/"
# (Through cmd, which hands _?= on unquoted, as the uninstaller reads it.)
"$wine" cmd /c "$(sed 's|/|\\|g; s|^|Z:|' <<<"$work/uninstaller/Uninstall.exe") /S _?=C:\Program Files\Spanwright" \
  </dev/null >>"$out/uninstall.log" 2>&1
status=$?
if [ "$status" != 0 ] && untouched; then
  pass "uninstalling the running program silently fails (status $status) and removes nothing"
else
  fail "uninstalling the running program silently fails and removes nothing" "status: $status"
fi
# As Settings › Apps runs it: the copy it starts refuses too (it would act
# at once; the wait is for a change that must not come).
"$wine" 'C:\Program Files\Spanwright\Uninstall.exe' /S </dev/null >>"$out/uninstall.log" 2>&1
sleep 3
check "the uninstaller run as the Uninstall key says leaves the program, its uninstaller and its entries" untouched
# Interactive, the uninstaller asks too; Cancel leaves everything.
uninstall_window() { unwindow=$(xdotool search --onlyvisible --name '^Spanwright Uninstall *$' 2>/dev/null | head -n 1); [ -n "$unwindow" ]; }
no_uninstall_window() { ! uninstall_window; }
unwindow=
"$wine" 'C:\Program Files\Spanwright\Uninstall.exe' </dev/null >>"$out/uninstall.log" 2>&1
if wait_for 20 uninstall_window; then
  sleep 0.5
  shot 07-uninstall-running-program
  xdotool windowactivate "$unwindow" 2>/dev/null
  xdotool key Escape  # Cancel
  if wait_for 10 no_uninstall_window && sleep 1 && untouched; then
    pass "the interactive uninstaller asks for the running program to be closed; Cancel removes nothing"
  else
    fail "the interactive uninstaller asks for the running program to be closed; Cancel removes nothing"
  fi
else
  fail "the interactive uninstaller asks for the running program to be closed" "no window titled Spanwright Uninstall"
fi
# Interactive: a message titled as the installer comes before any page.
setup_window() { setup=$(xdotool search --onlyvisible --name '^Spanwright Setup *$' 2>/dev/null | head -n 1); [ -n "$setup" ]; }
setup_ended() { ! kill -0 "$setup_program" 2>/dev/null; }
setup=
"$wine" "$installer" </dev/null >>"$out/install.log" 2>&1 &
setup_program=$!
started+=("$setup_program")
if wait_for 20 setup_window; then
  sleep 0.5
  shot 08-install-over-running-program
  xdotool windowactivate "$setup" 2>/dev/null
  xdotool key Return  # Retry: the program still runs, so it asks again
  sleep 1
  if setup_window && kill -0 "$setup_program" 2>/dev/null; then
    pass "the interactive installer asks again while the program still runs"
  else
    fail "the interactive installer asks again while the program still runs"
  fi
  xdotool windowactivate "$setup" 2>/dev/null
  xdotool key Escape  # Cancel
  if wait_for 10 setup_ended; then
    wait "$setup_program"
    status=$?
    if [ "$status" != 0 ] && untouched; then
      pass "Cancel ends the interactive installer (status $status) having replaced nothing"
    else
      fail "Cancel ends the interactive installer having replaced nothing" "status: $status"
    fi
  else
    fail "Cancel ends the interactive installer" "still running after 10 s"
  fi
else
  fail "the interactive installer asks for the running program to be closed" "visible: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd'|')"
fi
kill "$setup_program" 2>/dev/null  # when it went on to its pages

# Asked again, the user closes the program and chooses Retry: the installer
# goes on to its pages (the licence, for whom, the folder: Enter on each),
# installs over the same version and finishes.
setup_key() {  # setup_key KEY: the key to the installer's window
  setup_window && xdotool windowactivate "$setup" 2>/dev/null
  xdotool key "$1"
}
"$wine" "$installer" </dev/null >>"$out/install.log" 2>&1 &
setup_program=$!
started+=("$setup_program")
if wait_for 20 setup_window; then
  geometry "$counter"
  xdotool mousemove $((gx + gw / 2)) $((gy - 8)) click 1
  wait_for 5 is_active "$counter" || true
  xdotool key alt+F4
  wait_for 15 ended || fail "the program at 144 dpi closes" "still running after 15 s"
  setup_key Return  # Retry
  sleep 1.5
  shot 09-installer-pages-after-retry
  setup_key Return  # I Agree
  sleep 1
  shot 10-installer-for-whom
  setup_key Return  # Next: for all users, as installed
  sleep 1
  setup_key Return  # Install
  replaced() { ! grep -q "installed before" "$licence" 2>/dev/null; }
  wait_for 20 replaced
  sleep 1
  setup_key Return  # Finish
  if wait_for 15 setup_ended; then
    wait "$setup_program"
    status=$?
    if [ "$status" = 0 ] && replaced && test -s "$program_exe" && test -s "$folder/Uninstall.exe"; then
      pass "once the program is closed, Retry goes on and the interactive installer installs over it"
    else
      fail "once the program is closed, Retry goes on and the interactive installer installs over it" "status: $status"
    fi
  else
    fail "once the program is closed, the interactive installer goes on and finishes" "still running after 15 s"
    kill "$setup_program" 2>/dev/null
  fi
else
  fail "the interactive installer asks again for the running program to be closed" "no window"
  kill "$setup_program" 2>/dev/null
fi
wineserver -w
set_dpi 96
stage "installing and uninstalling while the program runs"

# --- Silent uninstallation ---------------------------------------------------------

# The uninstaller copies itself aside and returns at once; the copy removes
# the folder, and the prefix's processes are waited for.
"$wine" 'C:\Program Files\Spanwright\Uninstall.exe' /S </dev/null >>"$out/uninstall.log" 2>&1
wineserver -w
folder_gone() { [ ! -e "$folder" ]; }
wait_for 30 folder_gone
stage "silent uninstallation"
check "the silent uninstaller leaves no file of the program" folder_gone
check "it removes the Start menu folder" \
  test ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Spanwright"
check "it removes the Uninstall key" no_key "$uninstall_key"
check "it leaves no Quillmarsh key for all users" no_key 'HKLM\Software\Quillmarsh'
check "it keeps the user's settings" test "$(reg_value 'HKCU\Software\Quillmarsh\Spanwright' onTop)" = True

echo "session took $(($(now_ms) - begin)) ms after the installation"
finish "screenshots in $out"
