# Sourced by the end-to-end scripts, which name their case in $case.
#
#   begin_case
# makes the test's own folder, $work, and at exit ends what the script
# started there (the dialog in $app, the processes given to stop_at_exit,
# then the X server in $xvfb) and removes the folder.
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

# An X server of the script's own, on the display number that the server
# picks itself, so that tests run side by side.
#   start_xvfb WIDTHxHEIGHT [XVFB-ARGUMENT...]
# sets xvfb (its process) and xvfb_display (":N"), in $work.
start_xvfb() {
  size=$1
  shift
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  xvfb_display=":$(cat "$work/display")"
}

# Picks the drive by its letter in the drive box of the dialog ($app, in
# $window), opens WIN98 below its root with a double-click and presses OK;
# fails unless the dialog then ends with status 0. Sets app to "".
#   record_win98_on LETTER
record_win98_on() {
  at() { xdotool mousemove --window "$window" "$1" "$2" "${@:3}"; }
  sleep 0.5  # a click before the window is ready to take the focus is lost
  at 120 24 click 1  # the file list, so that Tab Tab reaches the drive box
  sleep 0.3
  xdotool key Tab Tab
  sleep 0.3
  xdotool key "$(printf '%s' "$1" | tr A-Z a-z)"
  sleep 0.5
  at 120 74 click --repeat 2 --delay 80 1  # the second row: WIN98 below the root
  sleep 0.5
  at 276 28 click 1  # OK
  for _ in $(seq 600); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
  kill -0 "$app" 2>/dev/null && fail "OK did not end the dialog: WIN98 on $1: was not opened"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out")"
}
