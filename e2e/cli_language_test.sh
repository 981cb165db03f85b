#!/usr/bin/env bash
# The program's command line in the user's language:
#   cli_language_test.sh PROGRAM
# --help and a mistaken option speak the language the locale variables
# name, as the program finds its catalogs (beside it in a build, under
# share/locale once installed); under C.UTF-8, or with no locale at all,
# they are the program's own English, byte for byte the same.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
program=$(realpath "$1")
work=$(mktemp -d)
trap 'stop_started; rm -rf "$work"' EXIT

# speak NAME ENV... -- ARGS...: runs the program in a clean environment;
# sets out, err and status.
speak() {
  local env=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  status=0
  env -i PATH="$PATH" HOME="$work" "${env[@]}" timeout 20 "$program" "$@" >"$work/out" 2>"$work/err" </dev/null ||
    status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}
first_line() { head -n 1 <<<"$1"; }

speak -- --help
english=$out
speak LANG=C.UTF-8 -- --help
check "under C.UTF-8 --help is the English of a run without a locale" [ "$out" = "$english" ]
check "the English --help begins with its usage line" \
  [ "$(first_line "$english")" = "Usage: spanwright [OPTION]..." ]
speak LANG=C.UTF-8 LANGUAGE=de -- --help
check "LANGUAGE is not read under C" [ "$out" = "$english" ]
speak LANG=en_GB.UTF-8 -- --help
check "an English locale gets the English" [ "$out" = "$english" ]

speak LANG=de_DE.UTF-8 -- --help
check "LANG=de_DE.UTF-8: --help in German" [ "$(first_line "$out")" = "Aufruf: spanwright [OPTION]..." ]
check "the German --help keeps the options" grep -q -- '^  -platform NAME ' <<<"$out"
speak LANG=de_DE.UTF-8 LANGUAGE=fr:de -- --help
check "LANGUAGE=fr:de: French first" [ "$(first_line "$out")" = "Utilisation : spanwright [OPTION]..." ]

speak LANG=C.UTF-8 -- --bogus
english_status=$status english_err=$err
speak LC_ALL=pl_PL.UTF-8 -- --bogus
check "LC_ALL=pl_PL.UTF-8: a mistaken option named in Polish" [ "$err" = "spanwright: nieznana opcja '--bogus'
Więcej informacji: 'spanwright --help'." ]
check "the same status in Polish as in English" [ "$status" = "$english_status" ]
check "the English mistake as before" [ "$(first_line "$english_err")" = "spanwright: unknown option '--bogus'" ]

# A display that fails, and one that never answers, are told in the same
# language as a missing display.
speak LANG=de_DE.UTF-8 --
check "no display: in German" grep -q '^spanwright: keine Anzeige' <<<"$err"
speak LANG=de_DE.UTF-8 DISPLAY=:65001 --
check "a display that fails: in German ($err)" \
  grep -q '^spanwright: kann auf der X-Anzeige „:65001“ kein Fenster öffnen: das Qt-Plattform-Plugin „xcb“ startete nicht' <<<"$err"
check "a display that fails: status 1 in German too" [ "$status" = 1 ]
speak LANG=C.UTF-8 DISPLAY=:65001 --
check "a display that fails: in English under C ($err)" \
  grep -q '^spanwright: cannot open a window on the X display ":65001": the Qt platform plugin "xcb" did not start' <<<"$err"
if silent_display; then
  speak LC_ALL=fr_FR.UTF-8 DISPLAY=":$silent_number" --
  check "a display that never answers: in French ($err)" \
    [ "$err" = "spanwright: impossible d’ouvrir une fenêtre sur l’affichage X « :$silent_number » : l’affichage n’a pas répondu en 10 secondes" ]
  check "a display that never answers: status 1 in French too" [ "$status" = 1 ]
else
  fail "a display that never answers could be made"
fi

finish
