#!/bin/bash
# The real program on a real X server, used as a person would use it.
#   dialog_e2e.sh WIN98CD XWINDOW CASE
# CASE: ok (started in the CD folder), ok-elsewhere, cancel, close;
# wheel (over the unfocused drive box, then OK), wheel-focused (the box has
# the focus); scaled (QT_SCALE_FACTOR=2 on a 1280x800 screen, then close);
# ok-folder-gone (the CD folder renamed before OK, the error box, Cancel).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 xwindow=$2 case=$3

begin_case

# The wheel cases mount in a private namespace, which only root may make
# with the machine's own mounts let go there.
case $case in
  wheel*)
    [ "$(id -u)" -eq 0 ] || skip "needs root for a private mount namespace" ;;
esac

screen_width=1024 screen_height=768 scale=1
if [ "$case" = scaled ]; then
  screen_width=1280 screen_height=800 scale=2
  export QT_SCALE_FACTOR=2
fi
start_xvfb "${screen_width}x${screen_height}"
export DISPLAY="$xvfb_display"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
unset QT_QPA_PLATFORM

mkdir -p "$work/CD/WIN98" "$work/CD/OTHER"
touch "$work/CD/WIN98/PRECOPY2.CAB"
start="$work/CD/WIN98"
[ "$case" = ok-elsewhere ] && start="$work/CD/OTHER"

case $case in
  wheel*)
    # Exactly one drive beside C: to turn to, in a mount namespace of the
    # program's own so that nothing reaches the machine: what the machine
    # has mounted where drives come from is let go there, and a stick is
    # mounted under /mnt instead.
    (cd "$start" && exec unshare -m sh -c 'mount --make-rprivate / &&
      findmnt -rn -o TARGET | grep -E "^/(media|run/media|mnt)/" | sort -r | xargs -r -n 1 umount -l &&
      mount -t tmpfs e2e /mnt && mkdir /mnt/stick && mount -t tmpfs e2e-stick /mnt/stick &&
      exec "$0"' "$exe") >"$work/out" 2>&1 & ;;
  *) (cd "$start" && exec "$exe") >"$work/out" 2>&1 & ;;
esac
app=$!
window=$(window_named 'Please insert Win98 CD')
[ -n "$window" ] || fail "no dialog appeared"

# The window's place and size on the screen, in screen pixels.
eval "$(xdotool getwindowgeometry --shell "$window")"
if [ "$scale" = 1 ]; then
  [ "$X,$Y" = "328,132" ] || fail "opened at $X,$Y, not at the designed 328,132"
else
  [ "$WIDTH" -eq $((320 * scale)) ] || fail "not scaled: $WIDTH wide"
  [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_width" ] &&
    [ $((Y + HEIGHT)) -le "$screen_height" ] ||
    fail "${WIDTH}x$HEIGHT at $X,$Y is not inside the ${screen_width}x$screen_height screen"
fi

# Points of the client area, as designed at 96 pixels per inch.
at() { xdotool mousemove --window "$window" $(($1 * scale)) $(($2 * scale)) "${@:3}"; }
ok_button() { at 276 28 click 1; }
cancel_button() { at 276 60 click 1; }
file_list() { at 120 24 "$@"; }
drive_box() { at 120 241 "$@"; }
# Once the dialog has handled what came before, it is still there.
still_running() { "$xwindow" sync "$window" && ! ended "$app" || fail "$1"; }
case $case in
  ok | ok-elsewhere) ok_button ;;
  cancel) cancel_button ;;
  close | scaled) "$xwindow" close "$window" ;;
  wheel)
    # Turned over the closed box that has not the focus, the wheel changes
    # no drive: OK still writes the folder the dialog started in.
    drive_box click 5 click 5 click 4 click 5
    ok_button ;;
  wheel-focused)
    # Once the box has the focus, a notch picks the next drive, where OK
    # finds no file; a notch back returns to the first drive's folder.
    take_focus "$window" $((120 * scale)) $((24 * scale))  # the file list
    xdotool key Tab Tab
    drive_box click 5
    ok_button
    still_running "OK wrote after the wheel moved to another drive"
    xdotool key shift+Tab
    drive_box click 4
    ok_button ;;
  ok-folder-gone)
    mv "$start" "$start.OLD"
    ok_button
    box=$(window_named win98cd)
    [ -n "$box" ] || fail "OK on a folder that has gone showed no error"
    # Its title bar shows "win98cd" whole beside the icon and the close box:
    # that takes more than the 139 pixels Qt gives such a box on its own.
    eval "$(xdotool getwindowgeometry --shell "$box")"
    [ "$WIDTH" -ge 160 ] || fail "the error box is only $WIDTH pixels wide"
    "$xwindow" close "$box"
    still_running "closing the error box ended the program"
    cancel_button ;;
  *) fail "unknown case" ;;
esac

if [ "$case" = ok-elsewhere ]; then
  # OK without the file does nothing; the dialog is still there to cancel.
  still_running "OK without the file ended the program"
  cancel_button
fi

within 60 ended "$app" || fail "the program did not end"
wait "$app"
status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out")"

record="$XDG_CONFIG_HOME/98CD.ini"
if [ "$case" = ok ] || [ "${case#wheel}" != "$case" ]; then
  expected="[Win98CD]
path=C:$(printf '%s' "$start" | tr / '\\')"
  [ "$(cat "$record" 2>/dev/null)" = "$expected" ] || fail "record is '$(cat "$record" 2>/dev/null)'"
else
  [ ! -e "$record" ] || fail "a record was written: $(cat "$record")"
fi
echo "PASS ($case)"
