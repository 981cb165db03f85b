#!/bin/sh
# Runs a Windows program of the cross build under Wine:
#   wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# PREFIX is a Wine prefix of the build's own, set up on first use. Wine's
# background processes never see the caller's output streams (so CTest does
# not wait for them), and the last program to finish stops the prefix's
# wineserver, so nothing of Wine outlives a test run.
set -eu
prefix=$1
shift

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
export WINEARCH=win64
if [ -z "${WINE:-}" ]; then
  if [ -x /usr/lib/wine/wine64 ]; then WINE=/usr/lib/wine/wine64; else WINE=wine; fi
fi
export WINELOADER="$WINE"

mkdir -p "$prefix.run"
lock="$prefix.run/lock"
users="$prefix.run/users"  # a file per running program, named by its shell's pid
mkdir -p "$users"

# Under the lock: set the prefix up once, and count the programs running.
(
  flock 9
  if [ ! -f "$prefix/.ready" ]; then
    wineboot -i </dev/null >/dev/null 2>&1
    # Windows without a display: Wine's null graphics driver.
    "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f \
      </dev/null >/dev/null 2>&1
    touch "$prefix/.ready"
  fi
  : >"$users/$$"
) 9>"$lock"

output=$(mktemp "$prefix.run/output.XXXXXX")
status=0
"$WINE" "$@" </dev/null >"$output" 2>&1 || status=$?
cat "$output"
rm -f "$output"

(
  flock 9
  rm -f "$users/$$"
  running=0
  for entry in "$users"/*; do
    [ -e "$entry" ] || continue
    # A runner killed before it could remove its file does not count.
    if kill -0 "${entry##*/}" 2>/dev/null; then running=1; else rm -f "$entry"; fi
  done
  if [ "$running" -eq 0 ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
  fi
) 9>"$lock"
exit "$status"
