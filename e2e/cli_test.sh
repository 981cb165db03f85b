#!/usr/bin/env bash
# The program's command line, and its start without a usable display:
#   cli_test.sh PROGRAM VERSION
# Each case runs the program in a clean environment and checks its exit
# status, its standard output and its standard error.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
version=$2
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT

# run NAME STATUS STDOUT-PATTERN STDERR-LINES STDERR-PATTERN -- ENV... -- ARGS...
# The patterns are extended regular expressions matched against the whole
# output; STDERR-LINES is the exact number of lines on standard error.
run() {
  local name=$1 want_status=$2 want_out=$3 want_lines=$4 want_err=$5
  shift 5
  [ "$1" = -- ] && shift
  local env=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  local status=0
  mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
  # ulimit -c 0: a failure is to show as a status, not as a core file.
  (ulimit -c 0; cd "$work" && exec env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" \
      XDG_CONFIG_HOME="$work/config" "${env[@]}" timeout 20 "$program" "$@") \
      >"$work/out" 2>"$work/err" </dev/null || status=$?
  local out err lines
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  lines=$(wc -l <"$work/err")
  local problems=()
  [ "$status" = "$want_status" ] || problems+=("exit status $status, expected $want_status")
  [[ "$out" =~ ^${want_out}$ ]] || problems+=("standard output did not match /$want_out/")
  [ "$lines" = "$want_lines" ] || problems+=("$lines lines on standard error, expected $want_lines")
  [[ "$err" =~ ^${want_err}$ ]] || problems+=("standard error did not match /$want_err/")
  if [ ${#problems[@]} -eq 0 ]; then
    pass "$name"
  else
    fail "$name" "${problems[@]}" "stdout: $out" "stderr: $err"
  fi
}

help='Usage: spanwright \[OPTION\]\.\.\..*-h, --help +print this text and exit.*-v, --version +print the version and exit.*'
help+='-platform NAME .*-display DISPLAY .*-reverse .*-style NAME .*'
version="Spanwright ${version//./\\.}"
try="Try 'spanwright --help' for more information\."
# NAME ARGUMENTS...: the help, and the version, whatever the display.
for args in --help -h "-reverse --help" "-platform xcb -h"; do
  run "$args without a display" 0 "$help" 0 "" -- -- $args
done
run "--help with an X display named" 0 "$help" 0 "" -- DISPLAY=:65001 -- --help
for args in --version -v "-style Fusion -v"; do
  run "$args without a display" 0 "$version" 0 "" -- -- $args
done

# A mistake on the command line is named, before any display is looked for.
while IFS='|' read -r args said; do
  run "mistake: $args" 2 "" 2 "spanwright: $said
$try" -- DISPLAY=:65001 -- $args
done <<'CASES'
--foo|unknown option '--foo'
--Version|unknown option '--Version'
--foo --help|unknown option '--foo'
-x --foo bar|unknown option '-x'
bar|unexpected argument 'bar'
-platform|option '-platform' needs a value
-reverse=1|unknown option '-reverse=1'
CASES

run "no display at all" 1 "" 1 "spanwright: no display .*DISPLAY.*WAYLAND_DISPLAY.*" -- --
run "no display, Qt's own options passed" 1 "" 1 "spanwright: no display .*" -- -- -reverse -style Fusion

# Qt's own reason when it cannot start: the plugin that did not start and
# what it said, or the plugin that does not exist, and the plugins there are.
list='[a-z0-9, -]*xcb[a-z0-9, -]*'
plugins="\\(the plugins there are: $list\\)"
no_x=": the Qt platform plugin \"xcb\" did not start \\(could not connect to display :65001; the plugins there are: $list\\)"
run "X display that does not answer" 1 "" 1 \
  "spanwright: cannot open a window on the X display \":65001\"$no_x" -- DISPLAY=:65001 --
run "X display that does not answer, named with -display" 1 "" 1 \
  "spanwright: cannot open a window on the X display \":65001\"$no_x" -- -- -display :65001
run "X display that does not answer, on a Wayland session" 1 "" 1 \
  "spanwright: cannot open a window on the X display \":65001\"$no_x" -- \
  DISPLAY=:65001 WAYLAND_DISPLAY=spanwright-test-none XDG_SESSION_TYPE=wayland --
run "platform the user chose that cannot start" 1 "" 1 \
  "spanwright: cannot open a window on the \"xcb\" platform: the Qt platform plugin \"xcb\" did not start \\(could not connect to display; the plugins there are: $list\\)" \
  -- QT_QPA_PLATFORM=xcb --
run "-platform with a plugin that does not exist" 1 "" 1 \
  "spanwright: cannot open a window on the \"bogus\" platform: there is no Qt platform plugin \"bogus\" $plugins" \
  -- DISPLAY=:65001 -- -platform bogus
run "QT_QPA_PLATFORM naming a plugin that does not exist" 1 "" 1 \
  "spanwright: cannot open a window on the \"bogus\" platform: there is no Qt platform plugin \"bogus\" $plugins" \
  -- QT_QPA_PLATFORM=bogus --
run "-platform over QT_QPA_PLATFORM" 1 "" 1 \
  "spanwright: cannot open a window on the \"bogus\" platform: .*" \
  -- QT_QPA_PLATFORM=offscreen -- -platform bogus

# A display that takes the connection and never answers: after a bounded
# wait, one line and status 1, on a local socket and on TCP.
if silent_display; then
  for display in ":$silent_number" "127.0.0.1:$silent_number"; do
    begun=$SECONDS
    run "X display $display that takes the connection and never answers" 1 "" 1 \
      "spanwright: cannot open a window on the X display \"$display\": the display did not answer within 10 seconds" \
      -- DISPLAY="$display" --
    waited=$((SECONDS - begun))
    check "it waited about 10 seconds for $display (${waited} s)" test "$waited" -ge 9 -a "$waited" -le 15
  done
else
  fail "a display that never answers could be made"
fi

finish
