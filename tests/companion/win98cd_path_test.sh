#!/bin/bash
# win98cd-path as a script uses it.
#   win98cd_path_test.sh WIN98CD-PATH CASE [WIN98CD EXAMPLE]
# CASE: options, refusals, bytes, no-qt, docs EXAMPLE DOCUMENT..., mount (a real mount;
# needs root).
set -u
. "$(dirname "$0")/../e2e/e2e.sh"
command=$1 case=$2

if [ "$case" = mount ] && [ -z "${IN_NAMESPACE:-}" ]; then
  [ "$(id -u)" -eq 0 ] || skip "a real mount needs root"
  unshare -m true 2>/dev/null || skip "no private mount namespace here (unshare -m)"
  [ -d /media ] || skip "this system has no /media"
  IN_NAMESPACE=1 exec unshare -m "$0" "$@"
fi

begin_case
# The user's record and kept drive letters are the test's own.
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"

# Runs the command; sets status, out and err.
run() {
  "$command" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}
# The command failed with the status, printed nothing, and said one line.
expect_refusal() {
  local expected=$1 message=$2
  shift 2
  run "$@"
  [ "$status" -eq "$expected" ] || fail "$*: status $status, not $expected"
  [ ! -s "$work/out" ] || fail "$*: printed '$out'"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: not one line on standard error: '$err'"
  [ "$err" = "win98cd-path: $message" ] || fail "$*: said '$err'"
}

case $case in
options)
  for help in --help -h; do
    run $help
    [ "$status" -eq 0 ] && [ -z "$err" ] || fail "$help: status $status, '$err'"
    [[ $out == "Usage: win98cd-path -u FOLDER-PATH"* ]] || fail "$help printed '$out'"
    for option in --record-id --list; do
      [[ $out == *"  $option "* ]] || fail "$help does not tell of $option"
    done
  done
  run --version
  [ "$status" -eq 0 ] && [ "$out" = "win98cd-path 1.0.0" ] && [ -z "$err" ] || fail "--version: $status '$out' '$err'"
  expect_refusal 2 "no option given (see win98cd-path --help)"
  expect_refusal 2 "unknown option -x (see win98cd-path --help)" -x
  expect_refusal 2 "unknown option C:\\ (see win98cd-path --help)" 'C:\'
  expect_refusal 2 "-u needs a path (see win98cd-path --help)" -u
  expect_refusal 2 "-w needs a path (see win98cd-path --help)" -w ''
  expect_refusal 2 "unexpected argument b (see win98cd-path --help)" -w a b
  expect_refusal 2 "unexpected argument -u (see win98cd-path --help)" --record -u
  expect_refusal 2 "unexpected argument x (see win98cd-path --help)" --list x
  expect_refusal 2 "unexpected argument x (see win98cd-path --help)" --record-id x
  ;;
refusals)
  expect_refusal 1 "no folder recorded in $work/config/98CD.ini" --record
  [ ! -e "$work/config" ] || fail "--record created the configuration folder"
  expect_refusal 1 "$work/none: no such folder" -u "C:$(printf '%s' "$work/none" | tr / '\\')"
  expect_refusal 1 "$work/none: no such folder" -w "$work/none"
  expect_refusal 1 "7: is not a drive" -u '7:\'
  expect_refusal 1 '\\server\share: a network path names no drive; give a drive letter' -u '\\server\share'
  run --record-id
  [ "$status" -eq 0 ] && [ "$out" = none ] || fail "--record-id without a record: $status '$out' '$err'"
  mkdir -p "$work/config" "$work/CD/WIN98"
  cd_folder="C:$(printf '%s' "$work/CD/WIN98" | tr / '\\')"
  printf '[Win98CD]\r\npath=%s\r\n' "$cd_folder" >"$work/config/98CD.ini"
  expect_refusal 1 "$cd_folder is $work/CD/WIN98, which holds no precopy2.cab" --record
  touch "$work/CD/WIN98/PRECOPY2.CAB"
  run --record
  [ "$status" -eq 0 ] && [ "$out" = "$work/CD/WIN98" ] && [ -z "$err" ] || fail "--record: $status '$out' '$err'"
  run --record-id
  [ "$status" -eq 0 ] && [ "$out" = "$(stat -L -c %d:%i "$work/config/98CD.ini")" ] || fail "--record-id: '$out'"
  (cd "$work/CD" && "$command" -w WIN98 >"$work/out") && [ "$(cat "$work/out")" = 'C:'"$(printf '%s' "$work/CD/WIN98" | tr / '\\')" ] ||
    fail "-w of a relative path printed '$(cat "$work/out")'"
  # An answer that cannot be written is no answer: said, with status 1.
  for option in --record --list --version --help; do
    "$command" $option >/dev/full 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "$option >/dev/full: status $status"
    [ "$(cat "$work/err")" = "win98cd-path: cannot write to standard output: No space left on device" ] ||
      fail "$option >/dev/full said '$(cat "$work/err")'"
  done
  ;;
bytes)
  # Bytes that a script cannot take back from a result: refused, and shown
  # escaped in the message, never raw, so that they cannot act on a terminal.
  export XDG_CONFIG_HOME="$work/config"
  mkdir -p "$work/config" "$work/CD/x" "$work/CD/x"$'\033'
  touch "$work/CD/x/PRECOPY2.CAB" "$work/CD/x"$'\033'/PRECOPY2.CAB
  cd_path="C:$(printf '%s' "$work/CD" | tr / '\\')"
  # A NUL: $(...) would keep what stands before it, the folder x.
  printf '[Win98CD]\npath=%s\\x\0y\n' "$cd_path" >"$work/config/98CD.ini"
  expect_refusal 1 "$work/CD/x\\x00y: holds a control character" --record
  # Elsewhere in the value, a NUL is shown escaped, and the message goes on.
  printf '[Win98CD]\npath=WIN\0 98\n' >"$work/config/98CD.ini"
  expect_refusal 1 'the record holds no folder path: WIN\x00 98' --record
  printf '[Win98CD]\npath=%s\\no\0ne\n' "$cd_path" >"$work/config/98CD.ini"
  expect_refusal 1 "$work/CD/no\\x00ne: no such folder" --record
  printf '[Win98CD]\npath=%s\\x\033\n' "$cd_path" >"$work/config/98CD.ini"
  expect_refusal 1 "$work/CD/x\\x1b: holds a control character" --record
  expect_refusal 1 "$work/CD/x\\x1b: holds a control character" -u "$cd_path\\x"$'\033'
  printf '[Win98CD]\npath=%s\\none\033[2J\n' "$cd_path" >"$work/config/98CD.ini"
  expect_refusal 1 "$work/CD/none\\x1b[2J: no such folder" --record
  # C1 controls, and bytes that are not UTF-8, which a terminal in another
  # encoding could take as C1 controls; other UTF-8 stays as it is.
  expect_refusal 2 'unknown option -\x1b[31m\xc2\x9b\xff\x9bé (see win98cd-path --help)' -$'\033[31m\xc2\x9b\xff\x9b'é
  # A folder that the dialog does not list, as its name would come back
  # from the record without its last space.
  mkdir "$work/CD/WIN98 "
  expect_refusal 1 "$work/CD/WIN98 : cannot be named with a drive letter" -w "$work/CD/WIN98 "
  ;;
no-qt)
  # It must run where Qt is not installed: no Qt library, directly or not.
  needed=$(readelf -d "$command" | grep NEEDED) || fail "readelf found no libraries"
  libraries=$(ldd "$command") || fail "ldd failed"
  if grep -i qt <<<"$needed$libraries"; then fail "links Qt"; fi
  ;;
docs)
  # The example that the mount case runs is the one the documents show.
  example=$3
  shift 3
  for document in "$@"; do
    [[ $(cat "$document") == *"$(cat "$example")"* ]] || fail "$document does not show $example as it is"
  done
  ;;
mount)
  dialog=$3 example=$4
  # In a private mount namespace: nothing below is seen outside, and /media
  # is a tmpfs of its own, so nothing is left there either.
  mount --make-rprivate / && mount -t tmpfs media /media && mkdir /media/cdrom &&
    mount -t tmpfs -o size=1m cdrom /media/cdrom || fail "cannot mount"
  mkdir /media/cdrom/WIN98 && touch /media/cdrom/WIN98/PRECOPY2.CAB

  run -w /media/cdrom/WIN98
  folder=$out
  [ "$status" -eq 0 ] && [[ $folder == [D-Z]':\WIN98' ]] || fail "-w: $status '$out' '$err'"
  run -u "$folder"
  [ "$status" -eq 0 ] && [ "$out" = /media/cdrom/WIN98 ] || fail "-u '$folder': $status '$out' '$err'"

  # The README's example, with the dialog's OK pressed in the CD folder.
  start_xvfb 1024x768
  export DISPLAY="$xvfb_display"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export PATH="$(dirname "$dialog"):$(dirname "$command"):$PATH"
  for answer in OK Cancel; do
    mkdir "$work/$answer"
    (cd /media/cdrom/WIN98 && exec "$example" "$work/$answer") >"$work/example.out" 2>"$work/example.err" &
    script=$!
    stop_at_exit "$script"
    window=$(window_named 'Please insert Win98 CD')
    [ -n "$window" ] || fail "no dialog appeared"
    y=28
    [ "$answer" = Cancel ] && y=60
    xdotool mousemove --window "$window" 276 $y click 1
    within 60 ended "$script" || fail "the example did not end after $answer"
    wait "$script"
    status=$?
    echo "$answer: status $status; $(cat "$work/example.out" "$work/example.err")"
    if [ "$answer" = OK ]; then
      [ "$status" -eq 0 ] && [ -e "$work/OK/PRECOPY2.CAB" ] || fail "example after OK: $status"
      [ "$(cat "$work/example.out")" = "Copied /media/cdrom/WIN98 to $work/OK" ] || fail "example printed the wrong folder"
    else
      # The record of the OK before is still there: Cancel is told by it not changing.
      [ "$status" -eq 1 ] && [ ! -s "$work/example.out" ] || fail "example after Cancel: $status"
      # After what Qt and the sanitizers may say, the script's own line.
      [ "$(tail -n 1 "$work/example.err")" = Cancelled ] || fail "example after Cancel said '$(cat "$work/example.err")'"
      [ ! -e "$work/Cancel/PRECOPY2.CAB" ] || fail "example after Cancel copied the folder of the OK before"
    fi
  done

  # The disc goes away: its letter goes with it, and the folder path is refused.
  umount /media/cdrom
  expect_refusal 1 "${folder%%\\*} is not a drive" -u "$folder"
  ;;
*) fail "unknown case" ;;
esac
echo "PASS ($case)"
