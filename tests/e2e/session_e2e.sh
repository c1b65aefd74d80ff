#!/bin/bash
# The real program in a GNOME-like session (XDG_CURRENT_DESKTOP=GNOME), with
# a settings portal on a private session bus, or with no bus at all.
#   session_e2e.sh WIN98CD SETTINGS_PORTAL XPIXEL CASE
# CASE: follows-scheme (dark from the portal, then each change; the window
# is up before the portal answers, and GTK is never loaded),
# user-theme (a theme the user names is loaded as named),
# no-bus (the dialog starts and works without one).
set -u
exe=$1 portal=$2 xpixel=$3 case=$4

work=$(mktemp -d)
xvfb="" portal_pid="" app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$portal_pid" ] && { exec 4>&-; wait "$portal_pid"; }
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL ($case): $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CURRENT_DESKTOP=GNOME
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME

start_portal() {
  mkfifo "$work/portal.in"
  "$portal" "$@" <"$work/portal.in" >"$work/bus" 2>"$work/portal.err" &
  portal_pid=$!
  exec 4>"$work/portal.in"
  for _ in $(seq 200); do [ -s "$work/bus" ] && break; sleep 0.05; done
  [ -s "$work/bus" ] || fail "the portal did not start: $(cat "$work/portal.err")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

start_dialog() {
  (cd "$work" && exec "$exe") >"$work/out" 2>&1 &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Please insert Win98 CD$' | head -n 1)
  [ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"
}

# The form's own background, below the buttons.
brightness() { "$xpixel" "$window" 300 200 | awk '{ print int(($1 + $2 + $3) / 3) }'; }
wait_for() {  # dark or light
  local level
  for _ in $(seq 100); do
    level=$(brightness)
    if [ "$1" = dark ]; then [ "$level" -lt 100 ] && return; else [ "$level" -gt 180 ] && return; fi
    sleep 0.05
  done
  fail "the window did not turn $1 (brightness $level)"
}
loads_gtk() { grep -q 'libgtk-3' "/proc/$app/maps"; }

case $case in
  follows-scheme)
    start_portal 1 --hold
    start_dialog
    # Up while the portal has not answered yet: the start did not wait.
    wait_for light
    echo answer >&4
    wait_for dark
    echo "scheme 2" >&4
    wait_for light
    echo "scheme 1" >&4
    wait_for dark
    loads_gtk && fail "GTK was loaded"
    ;;
  user-theme)
    export QT_QPA_PLATFORMTHEME=gtk3
    start_dialog
    loads_gtk || fail "the theme the user named was not loaded"
    ;;
  no-bus)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    start_dialog
    wait_for light
    xdotool mousemove --window "$window" 276 60 click 1
    for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$app" 2>/dev/null && fail "Cancel did not end the program"
    app=""
    ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case)"
