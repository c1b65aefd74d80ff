# Sourced by the end-to-end scripts, which name their case in $case.
#
#   begin_case
# makes the test's own folder, $work, and at exit ends what the script
# started there (the dialog in $app, the processes given to stop_at_exit,
# then the X server in $xvfb) and removes the folder. The folder is the
# runtime folder too, and the session bus one that is not there: nothing of
# the desktop the tests are run from is reached.
#   fail MESSAGE
# reports the case as failed, with the message, and ends the script.
#   in_mount_namespace "$0" "$@"
# runs the script again in a private mount namespace of its own, as root,
# with /media and /mnt there to mount on; skips where it cannot.
#   skip REASON
# ends it as one that cannot run here (status 77); under CI every case must
# run, so there it fails.
#   record_win98_on LETTER
# records WIN98 on that drive through the dialog, as a user does (below).
begin_case() {
  work=$(mktemp -d)
  export XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
  app="" xvfb="" stopped_at_exit=""
  trap end_case EXIT
}

stop_at_exit() {
  stopped_at_exit="$1 $stopped_at_exit"
}

end_case() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  for pid in $stopped_at_exit; do kill "$pid" 2>/dev/null; done
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}

fail() { echo "FAIL ($case): $*"; exit 1; }

skip() {
  [ "${CI:-}" = true ] && fail "$* (with CI=true this must run)"
  echo "SKIP ($case): $*"
  exit 77
}

in_mount_namespace() {
  [ -n "${IN_NAMESPACE:-}" ] && return
  [ "$(id -u)" -eq 0 ] || skip "real mounts need root"
  unshare -m true 2>/dev/null || skip "no private mount namespace here (unshare -m)"
  [ -d /media ] && [ -d /mnt ] || skip "this system has no /media or /mnt"
  IN_NAMESPACE=1 exec unshare -m "$@"
}

# Runs the command until it succeeds, for up to that many seconds: what a
# case waits for, it waits for as a condition, with a deadline that a slow,
# loaded machine does not reach.
#   within SECONDS COMMAND...
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The id of the visible window of that exact name, once it is there; empty
# when none comes.
#   window_named NAME
window_named() {
  timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# Whether the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# Clicks Cancel at its place in the dialog ($window) until the dialog ($app)
# ends: a click that comes before the window is ready is lost.
#   cancel_dialog
cancel_dialog() {
  within 60 cancelled || fail "Cancel did not end the dialog"
}
cancelled() { xdotool mousemove --window "$window" 276 60 click 1 && ended "$app"; }

# Clicks the point of the window until the window has the keyboard focus: a
# click that comes before the window is ready to take the focus is lost.
# $xwindow is the xwindow tool, which tells when the click was handled.
#   take_focus WINDOW X Y
take_focus() {
  within 60 clicked_into_focus "$@" || fail "the window never took the focus"
}
clicked_into_focus() {
  xdotool mousemove --window "$1" "$2" "$3" click 1 && "$xwindow" sync "$1" &&
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# An X server of the script's own, on the display number that the server
# picks itself, so that tests run side by side. It listens on the abstract
# socket alone: servers that look for a free number remove the socket file
# of the number they try, whoever it is, which would cut off the clients
# of another server that use the file. -noreset: a server that resets when
# its last client leaves drops those that connect meanwhile.
#   start_xvfb WIDTHxHEIGHT [XVFB-ARGUMENT...]
# sets xvfb (its process) and xvfb_display (":N"), in $work, once the
# server answers.
start_xvfb() {
  size=$1
  shift
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -nolisten unix -noreset "$@" \
    3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  within 60 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  xvfb_display=":$(cat "$work/display")"
  within 60 xvfb_answers || fail "Xvfb on $xvfb_display does not answer: $(cat "$work/xvfb.log")"
}
# With its properties, or by refusing a client that has not its cookie.
xvfb_answers() {
  xprop -display "$xvfb_display" -root _XKB_RULES_NAMES 2>&1 | grep -q -e _XKB_RULES_NAMES -e uthoriz
}

# Picks the drive by its letter in the drive box of the dialog ($app, in
# $window), highlights WIN98 below its root with a click and opens it with
# Enter (a double-click's two clicks could come too far apart on a loaded
# machine) and presses OK; fails unless the dialog then ends with status 0.
# Sets app to "". $xwindow is the xwindow tool, for take_focus.
#   record_win98_on LETTER
record_win98_on() {
  at() { xdotool mousemove --window "$window" "$1" "$2" "${@:3}"; }
  take_focus "$window" 120 24  # the file list, so that Tab Tab reaches the drive box
  xdotool key Tab Tab
  xdotool key "$(printf '%s' "$1" | tr A-Z a-z)"
  at 120 74 click 1  # the second row: WIN98 below the root
  xdotool key Return
  at 276 28 click 1  # OK
  within 60 ended "$app" || fail "OK did not end the dialog: WIN98 on $1: was not opened"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out")"
}
