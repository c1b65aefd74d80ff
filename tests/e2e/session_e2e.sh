#!/bin/bash
# The real program in a GNOME-like session (XDG_CURRENT_DESKTOP=GNOME), with
# a settings portal on a private session bus, or with no bus at all.
#   session_e2e.sh WIN98CD SETTINGS_PORTAL XPIXEL CASE
# CASE: follows-scheme (dark from the portal, then each change; the window
# is up before the portal answers, and GTK is never loaded),
# beside-accessibility (a desktop's bus, where the accessibility bus runs:
# the scheme is shown and followed, and the dialog joins the accessibility
# bus only while an assistive technology is on),
# user-theme (a theme the user names is loaded as named),
# no-bus (the dialog starts and works without one),
# runtime-bus (a bus found only in the runtime folder is followed),
# launcher-run (with no bus, a dbus-launch that could look for one is run),
# input-method (none is loaded unless the user names one).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 portal=$2 xpixel=$3 case=$4

work=$(mktemp -d)
xvfb="" portal_pid="" app="" launcher=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  # The launcher ends its accessibility bus with it.
  [ -n "$launcher" ] && kill "$launcher" 2>/dev/null
  [ -n "$portal_pid" ] && { exec 4>&-; wait "$portal_pid"; }
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1024x768
export DISPLAY="$xvfb_display"
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_CURRENT_DESKTOP=GNOME
# Unless a case says otherwise, no bus and no runtime folder of the desktop
# the tests are run from.
export XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME

start_portal() {
  mkfifo "$work/portal.in"
  "$portal" "$@" <"$work/portal.in" >"$work/bus" 2>"$work/portal.err" &
  portal_pid=$!
  exec 4>"$work/portal.in"
  within 60 test -s "$work/bus" || fail "the portal did not start: $(cat "$work/portal.err")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
  export DBUS_SESSION_BUS_ADDRESS
}

# The accessibility bus's launcher on the session bus, as a desktop starts it;
# it names its bus on the X display too. Its settings are its own: this bus
# starts no settings service.
start_accessibility_bus() {
  GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.err" &
  launcher=$!
  within 60 accessibility_bus >/dev/null || fail "the accessibility bus did not start: $(cat "$work/launcher.err")"
}
accessibility_bus() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
    awk '{ print $1 }'
}
# What a screen reader does when it starts.
assistive_technology_on() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null || fail "IsEnabled could not be set"
}
# Whether the dialog has a connection of its own to the accessibility bus.
on_accessibility_bus() {
  local bus name
  bus=$(accessibility_bus)
  for name in $(dbus-send --bus="$bus" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
                  org.freedesktop.DBus.ListNames); do
    case $name in :*) ;; *) continue ;; esac
    [ "$(dbus-send --bus="$bus" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
          org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '{ print $2 }')" = "$app" ] &&
      return 0
  done
  return 1
}

start_dialog() {
  (cd "$work" && exec "$exe") >"$work/out" 2>&1 &
  app=$!
  window=$(window_named 'Please insert Win98 CD')
  [ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"
}

# The form's own background, below the buttons.
brightness() { "$xpixel" "$window" 300 200 | awk '{ print int(($1 + $2 + $3) / 3) }'; }
shows() {  # dark or light
  level=$(brightness)
  if [ "$1" = dark ]; then [ "$level" -lt 100 ]; else [ "$level" -gt 180 ]; fi
}
wait_for() { within 60 shows "$1" || fail "the window did not turn $1 (brightness $level)"; }
loads() { grep -q "$1" "/proc/$app/maps"; }
loads_gtk() { loads libgtk-3; }
stop_dialog() { kill "$app"; wait "$app" 2>/dev/null; app=""; }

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
  beside-accessibility)
    start_portal 1
    start_accessibility_bus
    start_dialog
    wait_for dark
    echo "scheme 2" >&4
    wait_for light
    echo "scheme 1" >&4
    wait_for dark
    # A loaded machine may answer the bus's questions later than the start
    # waits for them (a tenth of a second), and such a start leaves Qt the
    # bus, as it must: of a few starts, one stays off the accessibility bus
    # unless the program always joins it.
    starts=1
    while on_accessibility_bus; do
      [ "$starts" -lt 5 ] || fail "the dialog joined the accessibility bus with no assistive technology on, $starts starts of $starts"
      stop_dialog
      start_dialog
      starts=$((starts + 1))
    done
    stop_dialog
    assistive_technology_on
    start_dialog
    within 60 on_accessibility_bus || fail "the dialog did not join the accessibility bus for an assistive technology"
    wait_for dark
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
    within 60 ended "$app" || fail "Cancel did not end the program"
    app=""
    ;;
  runtime-bus)
    # Named nowhere but where libdbus looks on its own, which takes a socket
    # there but not a link to one: the bus's socket by a second name.
    start_portal 1
    socket=${DBUS_SESSION_BUS_ADDRESS#unix:path=}
    mkdir -m 700 "$work/runtime"
    ln "${socket%%,*}" "$work/runtime/bus" || fail "the bus's socket cannot be linked"
    export XDG_RUNTIME_DIR="$work/runtime"
    unset DBUS_SESSION_BUS_ADDRESS
    start_dialog
    wait_for dark
    ;;
  launcher-run)
    # libdbus runs its own folder's dbus-launch before the PATH's; a real one
    # would start a bus that outlives the test.
    [ -e /usr/bin/dbus-launch ] && { echo "SKIP: /usr/bin/dbus-launch would start a bus"; exit 77; }
    [ -e /etc/machine-id ] || [ -e /var/lib/dbus/machine-id ] ||
      { echo "SKIP: without a machine id libdbus launches nothing"; exit 77; }
    mkdir "$work/bin" "$work/runtime"
    printf '#!/bin/sh\ntouch "%s/launched"\nexit 1\n' "$work" >"$work/bin/dbus-launch"
    chmod +x "$work/bin/dbus-launch"
    export PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$work/runtime"
    unset DBUS_SESSION_BUS_ADDRESS
    start_dialog
    wait_for light
    [ -e "$work/launched" ] || fail "dbus-launch was not run"
    ;;
  input-method)
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"
    unset QT_IM_MODULE
    start_dialog
    loads platforminputcontexts && fail "an input method was loaded, none named"
    stop_dialog
    export QT_IM_MODULE=compose
    start_dialog
    loads libcomposeplatforminputcontextplugin || fail "the input method the user names was not loaded"
    ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case)"
