#!/bin/bash
# A letter reaches the record or a script's answer only where the stored
# table holds it for its drive. Real mounts in a private mount namespace: a
# stick, then a CD, both with WIN98/PRECOPY2.CAB; the dialog is started in
# the CD's WIN98 and OK pressed; then both go, another stick and another disc
# come, and win98cd-path answers for the record.
#   stored_letters_e2e.sh WIN98CD WIN98CD-PATH XWINDOW CASE
# CASE: the state folder writable, read-only, read-only-kept (read-only, but
# its table already holds both drives) or full; deleted or edited (the table
# deleted, or edited by hand to give the CD's letter to the stick, while the
# dialog is open).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 companion=$2 xwindow=$3 case=$4

in_mount_namespace "$0" "$@"

begin_case
# The state folder's own mount goes before the test's folder is removed.
trap 'umount -l "$work/state" 2>/dev/null; end_case' EXIT
mkdir -m 700 "$work/runtime" "$work/state"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
table="$XDG_STATE_HOME/win98cd/drive-letters"
record="$XDG_CONFIG_HOME/98CD.ini"

# Nothing below is seen outside. What the machine has mounted where drives
# come from is let go here, so that beside C: and the optical drives the
# test's own are the only drives.
mount --make-rprivate / || fail "cannot make the mounts private"
findmnt -rn -o TARGET | grep -E '^/(media|run/media|mnt)/' | sort -r | xargs -r -n 1 umount -l
mount -t tmpfs media /media && mount -t tmpfs mnt /mnt || fail "cannot mount"
[ -d /run/media ] && { mount -t tmpfs run-media /run/media || fail "cannot mount /run/media"; }
drive() {  # drive NAME: a file system at /media/NAME holding WIN98/PRECOPY2.CAB
  mkdir -p "/media/$1" && mount -t tmpfs "$1" "/media/$1" && mkdir "/media/$1/WIN98" &&
    touch "/media/$1/WIN98/PRECOPY2.CAB" || fail "cannot mount /media/$1"
}
# The letters the rules give first: the optical drives take D: on.
optical=$(find /sys/block -maxdepth 1 -name 'sr*' | wc -l)
letter() { printf "\\x$(printf %x $((68 + optical + $1)))"; }
first=$(letter 0) second=$(letter 1)

# Runs win98cd-path; sets status, out and err.
run() {
  "$companion" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}
expect_answer() {  # expect_answer ANSWER OPTION...
  local answer=$1
  shift
  run "$@"
  [ "$status" -eq 0 ] && [ "$out" = "$answer" ] || fail "$*: status $status, '$out', '$err'"
}
expect_refusal() {  # expect_refusal MESSAGE OPTION...: status 1, one line, nothing printed
  local message=$1
  shift
  run "$@"
  [ "$status" -eq 1 ] && [ ! -s "$work/out" ] && [ "$(wc -l <"$work/err")" -eq 1 ] &&
    [ "$err" = "win98cd-path: $message" ] || fail "$*: status $status, '$out', '$err'"
}

drive stick
drive cd
case $case in
  read-only | read-only-kept | full) mount -t tmpfs -o size=64k state "$XDG_STATE_HOME" || fail "cannot mount" ;;
esac
case $case in
  read-only) mount -o remount,ro "$XDG_STATE_HOME" ;;
  read-only-kept)
    "$companion" --list >/dev/null || fail "the table could not be stored before it was made read-only"
    mount -o remount,ro "$XDG_STATE_HOME" ;;
  full)
    dd if=/dev/zero of="$XDG_STATE_HOME/filler" bs=4k 2>/dev/null
    [ "$(df --output=avail "$XDG_STATE_HOME" | tail -n 1)" -eq 0 ] || fail "the state folder is not full" ;;
  deleted | edited)
    # A table of an earlier day, which gave the CD the first letter.
    mkdir -p "$(dirname "$table")"
    printf '%s 0 /media/cd\n%s 0 /media/stick\n' "$first" "$second" >"$table" ;;
esac
# The CD's letter, as the dialog names it; what OK may record.
cd_letter=$second
[ "$case" = deleted ] || [ "$case" = edited ] && cd_letter=$first
expected_record="[Win98CD]
path=$cd_letter:\\WIN98"

start_xvfb 1024x768
export DISPLAY="$xvfb_display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
(cd /media/cd/WIN98 && exec "$exe") >"$work/dialog.out" 2>&1 &
app=$!
window=$(window_named "Please insert Win98 CD")
[ -n "$window" ] || fail "no dialog appeared: $(cat "$work/dialog.out")"
case $case in
  deleted) rm "$table" ;;
  edited) printf '%s 0 /media/stick\n%s 0 /media/cd\n' "$first" "$second" >"$table" ;;
esac
xdotool mousemove --window "$window" 276 28 click 1  # OK

case $case in
  writable | read-only-kept | deleted) recorded=yes ;;
  *) recorded=no ;;
esac
if [ $recorded = yes ]; then
  within 60 ended "$app" || fail "OK did not end the dialog"
  wait "$app" || fail "exit status $?: $(cat "$work/dialog.out")"
  app=""
  [ "$(cat "$record" 2>/dev/null)" = "$expected_record" ] || fail "record is '$(cat "$record" 2>/dev/null)'"
  # What the script that started the dialog then finds.
  expect_answer /media/cd/WIN98 --record
else
  # OK fails as any failed write does: the error box, no record, the
  # dialog still there for Cancel.
  box=$(window_named win98cd)
  [ -n "$box" ] || fail "OK on a letter that is not stored showed no error"
  [ ! -e "$record" ] || fail "a record was written: $(cat "$record")"
  "$xwindow" close "$box"
  "$xwindow" sync "$window" && ! ended "$app" || fail "the error box ended the dialog"
  xdotool mousemove --window "$window" 276 60 click 1  # Cancel
  within 60 ended "$app" || fail "Cancel did not end the dialog"
  wait "$app" || fail "Cancel: exit status $?"
  app=""
  [ ! -e "$record" ] || fail "a record was written: $(cat "$record")"
fi
if [ "$case" = edited ]; then
  [ "$(cat "$table")" = "$first 0 /media/stick
$second 0 /media/cd" ] || fail "the table edited by hand was changed: $(cat "$table")"
fi

# The record of a CD at the second letter; both drives go, another stick
# and another disc come, in that order, where the rules alone would give
# them the same letters.
mkdir -p "$XDG_CONFIG_HOME"
printf '[Win98CD]\npath=%s:\\WIN98\n' "$second" >"$record"
umount /media/stick /media/cd || fail "cannot unmount"
drive stick2
drive disc2
expect_answer 'C:\' -w /
case $case in
  writable)
    expect_refusal "$second: is not a drive" --record
    expect_answer "$(letter 3):\\WIN98" -w /media/disc2/WIN98 ;;
  read-only | full)
    why="Read-only file system"
    [ "$case" = full ] && why="No space left on device"
    refusal="$second: could not be kept for its drive in $table: $why"
    expect_refusal "$refusal" --record
    expect_refusal "$refusal" -w /media/disc2/WIN98
    expect_refusal "$first: could not be kept for its drive in $table: $why" --list ;;
esac
echo "PASS ($case)"
