#!/usr/bin/env bash
# Runs a command as a native Wayland client, with no X server offered, on a
# headless weston of its own that it stops afterwards:
#   under_weston.sh COMMAND [ARGUMENTS...]
set -uo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=spanwright-test
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --no-config --idle-time=0 \
  --socket="$socket" >"$runtime/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$runtime"' EXIT

for _ in $(seq 200); do  # 10 s at most
  [ -S "$runtime/$socket" ] && break
  kill -0 "$weston" 2>/dev/null || break
  sleep 0.05
done
if [ ! -S "$runtime/$socket" ]; then
  echo "weston did not start:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
