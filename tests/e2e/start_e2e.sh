#!/bin/bash
# What the real program says on standard error as it starts: one line and
# status 1 when the Wayland display it is given is gone, nothing at all on
# a start that works.
#   start_e2e.sh WIN98CD CASE
# CASE: wayland-gone (WAYLAND_DISPLAY names no socket, no DISPLAY),
# wayland-dead (a socket that nobody answers on, and an X display that
# cannot be opened), wayland-dead-x (the same with an X display that works:
# the dialog starts on X), runtime-unset (no XDG_RUNTIME_DIR), runtime-other
# (another user's XDG_RUNTIME_DIR, as under sudo -E).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 case=$2
begin_case
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime"
unset DISPLAY WAYLAND_DISPLAY WAYLAND_SOCKET QT_QPA_PLATFORM XDG_SESSION_TYPE

# A socket file that a compositor left when it died: nothing listens on it.
dead_socket() {
  python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$XDG_RUNTIME_DIR/$1" ||
    fail "cannot make a dead socket"
}

# The program starts, its window shows, and it says nothing.
starts_quietly() {
  "$@" "$exe" >"$work/out" 2>"$work/err" &
  app=$!
  window=$(window_named "Please insert Win98 CD")
  [ -n "$window" ] || fail "no dialog appeared: $(cat "$work/err")"
  cancel_dialog
  wait "$app"
  status=$?
  app=""
  [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "said on standard error: $(cat "$work/err")"
}

# The program ends at once with status 1 and one line that starts so.
says_one_line() {
  local expected=$1
  shift
  "$@" "$exe" >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
  [[ $(cat "$work/err") == "win98cd: cannot open "$expected* ]] || fail "said: $(cat "$work/err")"
}

case $case in
  wayland-gone)
    says_one_line "the Wayland display wayland-9: no Wayland compositor answers at $XDG_RUNTIME_DIR/wayland-9: " \
      env WAYLAND_DISPLAY=wayland-9 ;;
  wayland-dead)
    dead_socket wayland-1
    says_one_line "the Wayland display wayland-1: no Wayland compositor answers at $XDG_RUNTIME_DIR/wayland-1: Connection refused; nor the X display :60999: " \
      env WAYLAND_DISPLAY=wayland-1 DISPLAY=:60999 ;;
  wayland-dead-x)
    dead_socket wayland-1
    start_xvfb 1024x768
    export DISPLAY="$xvfb_display"
    starts_quietly env WAYLAND_DISPLAY=wayland-1 ;;
  runtime-unset)
    start_xvfb 1024x768
    export DISPLAY="$xvfb_display"
    starts_quietly env -u XDG_RUNTIME_DIR ;;
  runtime-other)
    [ "$(id -u)" -eq 0 ] || skip "needs root, whose runtime folder another user's is"
    chown 65534 "$XDG_RUNTIME_DIR"
    start_xvfb 1024x768
    export DISPLAY="$xvfb_display"
    starts_quietly env ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case)"
