#!/usr/bin/env bash
# The program in the user's language on a real X server and window manager:
#   x11_language_test.sh PROGRAM OUTPUT-FOLDER
# With LANG=de_DE.UTF-8 (and no other locale variable) a first run maps the
# options dialog titled in German, and Done the counter window with its
# German title; under C.UTF-8 the same windows carry their English titles;
# under ar_EG.UTF-8 the Arabic ones, and the options dialog is mirrored:
# its Done button (the only cyan face) lies in its right half, where in
# English and German it lies in the left one.
# Runs under an X server and openbox of its own (tools/with-x), with an empty
# settings folder; screenshots go to OUTPUT-FOLDER. Every wait is bounded,
# and the program is stopped by its process id.
set -uo pipefail

. "$(dirname "$0")/lib.sh"
program=$1
out=$2
under_own_x "$@"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
work=$(mktemp -d)
app=
stop_program() {
  [ -n "$app" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  app=
}
trap 'stop_program; rm -rf "$work"' EXIT

# The program's visible window with this title (_NET_WM_NAME, UTF-8), within
# `seconds`; prints its id.
window_titled() {
  local title=$1 seconds=$2 end=$((SECONDS + $2)) w
  while [ "$SECONDS" -le "$end" ]; do
    for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
      if [ "$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')" = "$title" ]; then
        echo "$w"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}
titles() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    printf '"%s" ' "$(xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = //p')"
  done
}

# The half of a window's picture that holds most of the Done button's face
# (#80FFFF): "left" or "right".
done_side() {
  convert "$1" -fill black +opaque '#80FFFF' -fill white -opaque '#80FFFF' -crop 50%x100% +repage \
    -format '%[fx:mean] ' info: 2>/dev/null | awk '{ print ($1 > $2) ? "left" : "right" }'
}

# session NAME LANG DIALOG-TITLE COUNTER-TITLE SIDE: a first run under LANG,
# Done pressed at once; SIDE is the half of the dialog holding Done.
session() {
  local name=$1 lang=$2 dialog_title=$3 counter_title=$4 side=$5 dialog counter found
  rm -rf "$work/config"
  mkdir -p "$work/config" "$work/runtime"
  chmod 700 "$work/runtime"
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    LANG="$lang" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    "$program" >>"$out/program-$name.log" 2>&1 &
  app=$!
  if dialog=$(window_titled "$dialog_title" 20); then
    pass "$name: the options dialog is titled \"$dialog_title\""
    import -window root "$out/$name-options.png" 2>/dev/null
    import -window "$dialog" "$out/$name-dialog.png" 2>/dev/null
    found=$(done_side "$out/$name-dialog.png")
    if [ "$found" = "$side" ]; then
      pass "$name: Done lies in the dialog's $side half"
    else
      fail "$name: Done lies in the dialog's $side half" "found in the ${found:-no} half"
    fi
    xdotool windowactivate --sync "$dialog" key Return 2>/dev/null
    if counter=$(window_titled "$counter_title" 10); then
      pass "$name: the counter window is titled \"$counter_title\""
      sleep 0.3
      import -window root "$out/$name-counter.png" 2>/dev/null
    else
      fail "$name: the counter window is titled \"$counter_title\"" "visible: $(titles)"
    fi
  else
    fail "$name: the options dialog is titled \"$dialog_title\"" "visible: $(titles)"
  fi
  stop_program
}

session german de_DE.UTF-8 "Optionen" \
  "Die Zeit... ist eine gerichtete Dimension... die niemals zurückläuft..." left
session english C.UTF-8 "Options" "Time... is a vector dimension... that never heads back..." left
session arabic ar_EG.UTF-8 "الخيارات" "الزمن... بُعدٌ ذو اتجاه... لا يعود أبدًا إلى الوراء..." right

finish "screenshots in $out"
