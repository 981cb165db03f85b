#!/bin/bash
# Faults at start: every system call that touches the settings file, in a
# start and the close after it, fails once in turn (strace's injection),
# with an input/output error, an interrupt and a refusal. The stored
# moments never change: a file that did not read is not taken as nothing
# stored, an interrupted call is made again, and a failed save leaves the
# file as it was.
# Then every sync of a Done's save fails once in turn: the save says it
# failed, also when only the sync of the folder after the rename fails.
#   store_faults_test.sh START_ONCE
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

# strace, with a sanitizer's leak check off in the program it traces (it
# cannot work under ptrace); the runs without strace keep it.
traced() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace "$@"
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[ "$("$program")" = started ] || fail "a start without faults does not start from the stored settings"
traced -qq -o "$folder/trace" -P "$file" "$program" >/dev/null
points=$(wc -l < "$folder/trace")
[ "$points" -ge 4 ] || fail "only $points calls touch the settings file"
for error in EIO EINTR EACCES; do
  for ((n = 1; n <= points; n++)); do
    said=$(traced -qq -o /dev/null -P "$file" -e "inject=all:error=$error:when=$n" "$program")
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

count_syncs() {
  traced -qq -o "$folder/syncs" -e trace=fsync "$program" "$@" >/dev/null
  grep -c '^fsync' "$folder/syncs"
}
# The Done saves before the close does: its syncs come first.
syncs=$(($(count_syncs done) - $(count_syncs)))
[ "$syncs" -ge 2 ] || fail "a Done syncs $syncs times, not the file and its folder"
for ((n = 1; n <= syncs; n++)); do
  said=$(traced -qq -o /dev/null -e trace=fsync -e "inject=fsync:error=EIO:when=$n" "$program" done | tail -n 1)
  case $said in
    "not saved "*) ;;
    *) fail "a Done whose sync $n of $syncs failed: $said" ;;
  esac
done
[ "$("$program" done | tail -n 1)" = saved ] || fail "a Done without faults does not save"
echo "and $syncs syncs of a Done, each failed: $failures failures in all"
[ "$failures" -eq 0 ]
