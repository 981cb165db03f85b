#!/bin/bash
# Faults at start: every system call that touches the settings file, in a
# start and the close after it, fails once in turn (strace's injection),
# with an input/output error, an interrupt and a refusal. The stored
# moments never change: a file that did not read is not taken as nothing
# stored, an interrupted call is made again, and a failed save leaves the
# file as it was.
#   start_faults_test.sh START_ONCE
set -u
program=$1
command -v strace >/dev/null || { echo "strace is needed (tools/packages.sh)"; exit 1; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_CONFIG_HOME=$folder/config
file=$XDG_CONFIG_HOME/Quillmarsh/Spanwright.reg
mkdir -p "${file%/*}"
cat > "$file" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Quillmarsh\Spanwright]
"theSourceTime"="20000101000001"
"theTargetTime"="30000101000001"
"SourceTZ"="+00:00"
"TargetTZ"="+00:00"
"ifShowYear"="0"
"theMessage"="kept"
"onTop"="False"
REG
cp "$file" "$folder/stored"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ "$("$program")" = started ] || fail "a start without faults does not start from the stored settings"
strace -qq -o "$folder/trace" -P "$file" "$program" >/dev/null
points=$(wc -l < "$folder/trace")
[ "$points" -ge 4 ] || fail "only $points calls touch the settings file"
for error in EIO EINTR EACCES; do
  for ((n = 1; n <= points; n++)); do
    said=$(strace -qq -o /dev/null -P "$file" -e "inject=all:error=$error:when=$n" "$program")
    cmp -s "$file" "$folder/stored" || {
      fail "$error at call $n changed the stored settings ($said)"
      cp "$folder/stored" "$file"
    }
    case $error:$said in
      EINTR:started | EIO:started | EIO:"read failure" | EACCES:started | EACCES:"read failure") ;;
      *) fail "$error at call $n: $said" ;;
    esac
  done
done
echo "$points calls, each failed with EIO, EINTR and EACCES: $failures failures"
[ "$failures" -eq 0 ]
