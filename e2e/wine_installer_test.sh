#!/usr/bin/env bash
# What a Windows user is offered, tried under Wine:
#   wine_installer_test.sh PACKAGES-FOLDER VERSION LANGUAGES OUTPUT-FOLDER
# PACKAGES-FOLDER holds Spanwright-VERSION-win64.exe (the installer),
# Spanwright-VERSION-win64.msi and Spanwright-VERSION-win64-portable.zip;
# LANGUAGES names the catalogs (comma-separated). In a Wine prefix of its
# own, on an X server of its own (tools/with-x), it checks the installers'
# version resources, installs for all users and for the current user
# (with and without administrator rights), refuses a downgrade, upgrades
# keeping the settings, installs and removes the MSI silently, and looks
# into the zip and starts its program. Screenshots go to OUTPUT-FOLDER.
#
# Wine gives every process an administrator's token, whatever the
# installer's requested level: a user without administrator rights is
# what Windows gives an installer run as the invoker
# (__COMPAT_LAYER=RunAsInvoker), which the installer reads itself. What
# Wine cannot show is a real standard account: Program Files and HKLM stay
# writable to it, and no elevation prompt comes.
# Needs: wine, Xvfb, openbox, xdotool, unzip, python3, import (imagemagick).
set -uo pipefail

. "$(dirname "$0")/lib.sh"
packages=$(realpath "$1")
version=$2
languages=$3
out=$4
under_own_x "$@"
mkdir -p "$out"
rm -f "$out"/*.png "$out"/*.log
work=$(mktemp -d /tmp/spanwright-wine-installer.XXXXXX)
readonly installer="$packages/Spanwright-$version-win64.exe"
readonly msi="$packages/Spanwright-$version-win64.msi"
readonly zip="$packages/Spanwright-$version-win64-portable.zip"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
unset LANGUAGE LC_MESSAGES LANG
export LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
if [ -x /usr/lib/wine/wine64 ]; then wine=/usr/lib/wine/wine64; else wine=wine64; fi
trap 'stop_started; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
poll_seconds=0.1

reg_value() {
  "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_has_key() { "$wine" reg query "$1" >/dev/null 2>&1; }
no_key() { ! reg_has_key "$1"; }
expect() {  # expect NAME GOT EXPECTED
  if [ "$2" = "$3" ]; then pass "$1"; else fail "$1" "got: $2" "expected: $3"; fi
}

# --- Without Wine: the version resources and the zip -----------------------------

# has_version PROGRAM DESCRIPTION: its version resource names the version
# and the product.
has_version() {
  local info
  info=$(python3 "$(dirname "$0")/windows_version.py" "$1" 2>&1)
  grep -qx "fixed ${version}.0.0 ${version}.0.0" <<<"$info" &&
    grep -qx "FileVersion=$version" <<<"$info" && grep -qx "ProductVersion=$version" <<<"$info" &&
    grep -qx "ProductName=Spanwright" <<<"$info" && grep -qx "CompanyName=Quillmarsh" <<<"$info" ||
    { echo "  $2: $info" | head -n 3; return 1; }
}
check "the installer carries a version resource of version $version" has_version "$installer" installer

# The portable zip: one folder named with the version, holding the program,
# the licence and every catalog, and nothing else.
expected_entries() {
  local top="Spanwright-$version-win64-portable" language
  {
    echo "$top/spanwright.exe"
    echo "$top/LICENSE.txt"
    for language in ${languages//,/ }; do echo "$top/locale/$language/LC_MESSAGES/spanwright.mo"; done
  } | sort
}
zip_files=$(unzip -Z1 "$zip" 2>&1 | grep -v '/$' | sort)
if [ "$zip_files" = "$(expected_entries)" ]; then
  pass "the portable zip holds the program, the licence and the $(wc -w <<<"${languages//,/ }") catalogs in a folder named with the version"
else
  fail "the portable zip holds the program, the licence and the catalogs" \
    "differences (< zip, > expected): $(diff <(echo "$zip_files") <(expected_entries) | grep '^[<>]' | paste -sd' ')"
fi

# --- The prefix ------------------------------------------------------------------

wineboot -i </dev/null >"$out/wineboot.log" 2>&1
wineserver -w
# One server and its services for the whole test, rather than one for each
# program: each program below is waited for itself.
wineserver -p
readonly machine_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Spanwright Setup'
readonly user_uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Spanwright Setup'
readonly settings='HKCU\Software\Quillmarsh\Spanwright'
readonly machine_folder="$WINEPREFIX/drive_c/Program Files/Spanwright"
readonly machine_menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Spanwright"
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
readonly user_folder="$profile/AppData/Local/Programs/Spanwright"
readonly user_menu="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Spanwright"
# Settings of an earlier session, which no installation or removal touches.
"$wine" reg add "$settings" /v theMessage /d "kept across installations" /f >/dev/null 2>&1
settings_kept() { [ "$(reg_value "$settings" theMessage)" = "kept across installations" ]; }

# run_installer [VAR=VALUE...] -- ARGS...: runs the installer with ARGS (and
# the environment's VARs) and sets status.
run_installer() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  env "${env[@]}" "$wine" "$installer" "$@" </dev/null >>"$out/install.log" 2>&1
  status=$?
}
# uninstall FOLDER DONE [VAR=VALUE...]: the folder's uninstaller, silent, as
# the Uninstall key's QuietUninstallString runs it; it copies itself aside
# and returns at once, so DONE (a command) is waited for, up to 30 s.
uninstall() {
  local folder=$1 done=$2
  shift 2
  env "$@" "$wine" "$(sed 's|.*/drive_c|C:|; s|/|\\|g' <<<"$folder")\\Uninstall.exe" /S \
    </dev/null >>"$out/uninstall.log" 2>&1
  wait_for 30 "$done"
}
installed_for_all_users() {
  test -s "$machine_folder/spanwright.exe" && test -s "$machine_folder/Uninstall.exe" &&
    test -s "$machine_menu/Spanwright.lnk" && reg_has_key "$machine_uninstall"
}
installed_for_the_user() {
  test -s "$user_folder/spanwright.exe" && test -s "$user_folder/Uninstall.exe" &&
    test -s "$user_menu/Spanwright.lnk" && reg_has_key "$user_uninstall"
}
nothing_for_all_users() {
  test ! -e "$machine_folder" && test ! -e "$machine_menu" && no_key "$machine_uninstall" &&
    no_key 'HKLM\Software\Quillmarsh'
}
nothing_for_the_user() {
  test ! -e "$user_folder" && test ! -e "$user_menu" && no_key "$user_uninstall" &&
    no_key 'HKCU\Software\Quillmarsh\Spanwright Setup'
}

# --- Without administrator rights ---------------------------------------------------

run_installer __COMPAT_LAYER=RunAsInvoker -- /S /AllUsers
if [ "$status" != 0 ] && nothing_for_all_users && nothing_for_the_user; then
  pass "without administrator rights, /AllUsers fails (status $status) and installs nothing"
else
  fail "without administrator rights, /AllUsers fails and installs nothing" "status: $status"
fi
run_installer __COMPAT_LAYER=RunAsInvoker -- /S
expect "without administrator rights, the silent installer succeeds" "$status" 0
if installed_for_the_user && nothing_for_all_users; then
  pass "without administrator rights it installs for the current user only (LOCALAPPDATA, HKCU)"
else
  fail "without administrator rights it installs for the current user only" \
    "user: $(ls "$user_folder" 2>&1 | paste -sd' ')" "machine: $(ls "$machine_folder" 2>&1 | paste -sd' ')"
fi
expect "the user's Uninstall key names the user's folder" "$(reg_value "$user_uninstall" UninstallString)" \
  "\"$(sed 's|.*/drive_c|C:|; s|/|\\|g' <<<"$user_folder")\\Uninstall.exe\""
check "the uninstaller carries a version resource of version $version" has_version "$user_folder/Uninstall.exe" uninstaller
uninstall "$user_folder" nothing_for_the_user __COMPAT_LAYER=RunAsInvoker
if nothing_for_the_user && settings_kept; then
  pass "the user's uninstaller removes the user's installation and keeps the settings"
else
  fail "the user's uninstaller removes the user's installation and keeps the settings" \
    "left: $(find "$user_folder" "$user_menu" 2>/dev/null | paste -sd' ')"
fi

# --- With administrator rights: chosen on the command line --------------------------

run_installer -- /S /CurrentUser
if [ "$status" = 0 ] && installed_for_the_user && nothing_for_all_users; then
  pass "/CurrentUser installs for the current user"
else
  fail "/CurrentUser installs for the current user" "status: $status"
fi
uninstall "$user_folder" nothing_for_the_user
check "its uninstaller removes it" nothing_for_the_user
# Interactive: the page after the licence asks for whom; "Only for me"
# (Alt+M) installs for the current user.
setup_window() { setup=$(xdotool search --onlyvisible --name '^Spanwright Setup *$' 2>/dev/null | head -n 1); [ -n "$setup" ]; }
setup_ended() { ! kill -0 "$setup_program" 2>/dev/null; }
setup_key() {  # setup_key KEY: the key to the installer's window
  setup_window && xdotool windowactivate "$setup" 2>/dev/null
  xdotool key "$1"
}
setup=
"$wine" "$installer" </dev/null >>"$out/install.log" 2>&1 &
setup_program=$!
started+=("$setup_program")
# (The first window in the prefix takes longer: Wine's font cache.)
shown_from=$(now_ms)
if wait_for 30 setup_window; then
  echo "the installer's first page came after $(($(now_ms) - shown_from)) ms"
  sleep 1
  setup_key Return  # I Agree
  sleep 1
  setup_key alt+m
  sleep 0.3
  shot 01-for-whom
  setup_key Return  # Next
  sleep 1
  shot 02-folder-for-the-user
  setup_key Return  # Install
  wait_for 20 installed_for_the_user
  sleep 1
  setup_key Return  # Finish
  if wait_for 15 setup_ended; then
    wait "$setup_program"
    status=$?
    if [ "$status" = 0 ] && installed_for_the_user && nothing_for_all_users; then
      pass "an administrator choosing \"Only for me\" installs for the current user"
    else
      fail "an administrator choosing \"Only for me\" installs for the current user" "status: $status"
    fi
  else
    fail "the interactive installer finishes" "still running after 15 s"
  fi
else
  fail "the interactive installer shows its pages" "no window titled Spanwright Setup" \
    "running: $(setup_ended && echo no || echo yes)" \
    "windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | sort -u | paste -sd'|')"
fi
kill "$setup_program" 2>/dev/null
uninstall "$user_folder" nothing_for_the_user
check "its uninstaller removes it" nothing_for_the_user

run_installer -- /S /AllUsers
if [ "$status" = 0 ] && installed_for_all_users && nothing_for_the_user; then
  pass "/AllUsers installs for all users"
else
  fail "/AllUsers installs for all users" "status: $status"
fi

# --- Downgrade and upgrade ----------------------------------------------------------

# An installation of a newer version, as its installer would have left it.
echo "installed before" >>"$machine_folder/LICENSE.txt"
untouched() { grep -q "installed before" "$machine_folder/LICENSE.txt" && installed_for_all_users; }

# A program running in the program's place that holds no mutex, as an
# older version's did (here the installer itself, which stays on its
# first window): the installed program cannot be written, so the
# installer refuses as for the program.
cp "$machine_folder/spanwright.exe" "$work/spanwright.exe"
cp "$installer" "$machine_folder/spanwright.exe"
"$wine" 'C:\Program Files\Spanwright\spanwright.exe' </dev/null >>"$out/install.log" 2>&1 &
holder=$!
started+=("$holder")
if wait_for 30 setup_window; then
  run_installer -- /S
  if [ "$status" != 0 ] && untouched; then
    pass "over a running program that holds no mutex the silent installer fails (status $status) and replaces nothing"
  else
    fail "over a running program that holds no mutex the silent installer fails and replaces nothing" "status: $status"
  fi
else
  fail "a program runs in the program's place" "no window"
fi
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder_ended() { cp "$work/spanwright.exe" "$machine_folder/spanwright.exe" 2>/dev/null; }
wait_for 10 holder_ended || fail "the program's place is free again"

"$wine" reg add "$machine_uninstall" /v DisplayVersion /d 9.0 /f >/dev/null 2>&1
run_installer -- /S
if [ "$status" != 0 ] && untouched && [ "$(reg_value "$machine_uninstall" DisplayVersion)" = 9.0 ]; then
  pass "over a newer version the silent installer fails (status $status) and changes nothing"
else
  fail "over a newer version the silent installer fails and changes nothing" "status: $status"
fi
# Interactive: a message, then the installer ends on its OK.
"$wine" "$installer" </dev/null >>"$out/install.log" 2>&1 &
setup_program=$!
started+=("$setup_program")
if wait_for 20 setup_window; then
  sleep 0.5
  shot 03-downgrade-refused
  xdotool windowactivate "$setup" 2>/dev/null
  xdotool key Return
  if wait_for 10 setup_ended; then
    wait "$setup_program"
    status=$?
    if [ "$status" != 0 ] && untouched; then
      pass "over a newer version the interactive installer says so and ends (status $status)"
    else
      fail "over a newer version the interactive installer says so and ends" "status: $status"
    fi
  else
    fail "over a newer version the interactive installer ends on OK" "still running after 10 s"
  fi
else
  fail "over a newer version the interactive installer says so" "no window titled Spanwright Setup"
fi
kill "$setup_program" 2>/dev/null

# An older version: replaced, the settings kept.
"$wine" reg add "$machine_uninstall" /v DisplayVersion /d 1.0 /f >/dev/null 2>&1
run_installer -- /S
if [ "$status" = 0 ] && ! grep -q "installed before" "$machine_folder/LICENSE.txt" &&
   [ "$(reg_value "$machine_uninstall" DisplayVersion)" = "$version" ] && settings_kept; then
  pass "over an older version the installer replaces it and keeps the settings"
else
  fail "over an older version the installer replaces it and keeps the settings" "status: $status"
fi

# Without administrator rights, an installation for all users stays.
mkdir -p "$work/uninstaller"
cp "$machine_folder/Uninstall.exe" "$work/uninstaller/"
# (through cmd, which hands _?= on unquoted, as the uninstaller reads it).
env __COMPAT_LAYER=RunAsInvoker "$wine" cmd /c \
  "$(sed 's|/|\\|g; s|^|Z:|' <<<"$work/uninstaller/Uninstall.exe") /S _?=C:\Program Files\Spanwright" \
  </dev/null >>"$out/uninstall.log" 2>&1
status=$?
if [ "$status" != 0 ] && installed_for_all_users; then
  pass "without administrator rights the uninstaller of an installation for all users fails (status $status)"
else
  fail "without administrator rights the uninstaller of an installation for all users fails" "status: $status"
fi
uninstall "$machine_folder" nothing_for_all_users
if nothing_for_all_users && settings_kept; then
  pass "the uninstaller removes the installation for all users and keeps the settings"
else
  fail "the uninstaller removes the installation for all users and keeps the settings"
fi

# --- The Windows Installer package ------------------------------------------------------

"$wine" msiexec /i "$(sed 's|/|\\|g; s|^|Z:|' <<<"$msi")" /qn </dev/null >>"$out/msi.log" 2>&1
status=$?
expect "msiexec /i /qn installs the package" "$status" 0
check "the package installs the program and its catalogs to Program Files" \
  test -s "$machine_folder/spanwright.exe" -a -s "$machine_folder/LICENSE.txt" \
       -a -s "$machine_folder/locale/${languages%%,*}/LC_MESSAGES/spanwright.mo"
# Wine's msiexec puts a package's Start menu entries into the user's own
# Start menu even for all users, where Windows uses the common one.
check "the package adds the Start menu shortcut" test -s "$machine_menu/Spanwright.lnk" -o -s "$user_menu/Spanwright.lnk"
package_key=$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
  tr -d '\r' | grep -i '\\{[0-9A-F-]*}$' | while read -r key; do
    [ "$(reg_value "$key" DisplayName)" = Spanwright ] && echo "$key"; done | head -n 1)
if [ -n "$package_key" ]; then
  pass "the package has an Uninstall entry named Spanwright"
  expect "its Publisher" "$(reg_value "$package_key" Publisher)" Quillmarsh
  expect "its DisplayVersion" "$(reg_value "$package_key" DisplayVersion)" "$version"
else
  fail "the package has an Uninstall entry named Spanwright"
fi
"$wine" msiexec /x "$(sed 's|/|\\|g; s|^|Z:|' <<<"$msi")" /qn </dev/null >>"$out/msi.log" 2>&1
status=$?
expect "msiexec /x /qn removes the package" "$status" 0
if nothing_for_all_users && test ! -e "$user_menu" && { [ -z "$package_key" ] || no_key "$package_key"; } &&
   settings_kept; then
  pass "removing the package leaves no file, shortcut or key of it, and keeps the settings"
else
  fail "removing the package leaves no file, shortcut or key of it, and keeps the settings" \
    "left: $(find "$machine_folder" "$machine_menu" 2>/dev/null | paste -sd' ')"
fi

# --- The portable zip's program ---------------------------------------------------------

# Unpacked anywhere, it runs without an installation.
unzip -q "$zip" -d "$WINEPREFIX/drive_c/unpacked"
"$wine" "C:\\unpacked\\Spanwright-$version-win64-portable\\spanwright.exe" </dev/null >>"$out/portable.log" 2>&1 &
portable=$!
started+=("$portable")
program_window() {
  local w
  for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    xprop -id "$w" WM_CLASS 2>/dev/null | grep -qi spanwright && return 0
  done
  return 1
}
if wait_for 30 program_window; then
  sleep 0.5
  shot 04-portable-program
  pass "the portable zip's program runs from the folder it is unpacked to"
else
  fail "the portable zip's program runs from the folder it is unpacked to" "no window within 30 s"
fi
kill "$portable" 2>/dev/null

finish "screenshots in $out"
