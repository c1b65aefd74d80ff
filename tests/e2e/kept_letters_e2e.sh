#!/bin/bash
# The dialog and win98cd-path name the same drives, with real mounts in a
# private mount namespace, as a user meets it: the dialog is open on a CD
# and a stick, the CD is unmounted and a disc image mounted, the user picks
# the image's letter, opens WIN98 on it and presses OK; the script's
# win98cd-path --record must then give the image's folder, not the stick's.
#   kept_letters_e2e.sh WIN98CD WIN98CD-PATH XWINDOW
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 companion=$2 xwindow=$3 case=kept-letters

in_mount_namespace "$0" "$@"

begin_case
mkdir -m 700 "$work/runtime"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
table="$XDG_STATE_HOME/win98cd/drive-letters"

# Nothing below is seen outside; the machine's own drives are hidden under
# folders of the namespace's own, so that the CD, the stick and the image
# are the only drives beside C: and the optical drives.
mount --make-rprivate / && mount -t tmpfs media /media && mount -t tmpfs mnt /mnt || fail "cannot mount"
[ -d /run/media ] && { mount -t tmpfs run-media /run/media || fail "cannot mount /run/media"; }
disc() {  # disc NAME [CABINET]: a file system at /media/NAME with a WIN98 folder
  mkdir -p "/media/$1" && mount -t tmpfs "$1" "/media/$1" && mkdir "/media/$1/WIN98" || fail "cannot mount /media/$1"
  [ -z "${2:-}" ] || touch "/media/$1/WIN98/PRECOPY2.CAB"
}
disc cd cabinet
disc usb
letter_of() {  # the letter that win98cd-path --list gives the root
  "$companion" --list | awk -F '\t' -v root="$1" '$2 == root { print substr($1, 1, 1) }'
}

start_xvfb 1024x768
export DISPLAY="$xvfb_display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

(cd "$work" && exec "$exe") >"$work/out" 2>&1 &
app=$!
window=$(window_named 'Please insert Win98 CD')
[ -n "$window" ] || fail "no dialog appeared"
cd_letter=$(grep -m 1 ' /media/cd$' "$table" | cut -c 1)
[ -n "$cd_letter" ] || fail "the dialog kept no letter for the CD: $(cat "$table" 2>/dev/null)"

umount /media/cd || fail "cannot unmount /media/cd"
disc iso cabinet
# The dialog takes the image in, and keeps the CD's letter for the CD; a
# loaded machine (the sanitizers, tests run side by side) may take seconds.
within 60 grep -q ' /media/iso$' "$table"
iso_letter=$(grep ' /media/iso$' "$table" | cut -c 1)
[ -n "$iso_letter" ] || fail "the dialog did not take in the image: $(cat "$table")"
[ "$iso_letter" != "$cd_letter" ] || fail "the image got the CD's letter $cd_letter"
[ "$(letter_of /media/iso)" = "$iso_letter" ] || fail "win98cd-path --list gives the image $(letter_of /media/iso)"

record_win98_on "$iso_letter"
grep -qx "path=$iso_letter:\\\\WIN98" "$XDG_CONFIG_HOME/98CD.ini" ||
  fail "record is '$(cat "$XDG_CONFIG_HOME/98CD.ini" 2>/dev/null)'"

"$companion" --record >"$work/record" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] && [ "$(cat "$work/record")" = /media/iso/WIN98 ] ||
  fail "--record: status $status, '$(cat "$work/record")' '$(cat "$work/err")'"

# Still so once the CD is back and another stick has come.
disc cd cabinet
disc stick
[ "$("$companion" --record)" = /media/iso/WIN98 ] || fail "--record after more mounts: $("$companion" --record 2>&1)"
[ "$(letter_of /media/cd)" = "$cd_letter" ] || fail "the CD came back at $(letter_of /media/cd), not $cd_letter"
echo "PASS (kept-letters)"
