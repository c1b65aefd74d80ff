#!/bin/bash
# The error box under a real window manager (openbox on Xvfb), in a plain
# session and in a GNOME-like one: what the box asks of the window manager,
# what the window manager then allows, and that both sessions show the same
# box (the stop sign, a plain OK), pixel for pixel.
#   message_box_e2e.sh WIN98CD XWINDOW XPIXEL
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 xwindow=$2 xpixel=$3

begin_case
case=openbox

# The window manager keeps its configuration, cache and state in the test's folder.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state"
export XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME DBUS_SESSION_BUS_ADDRESS
start_xvfb 1024x768
export DISPLAY="$xvfb_display"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
stop_at_exit $!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 60 managed || fail "openbox did not start: $(cat "$work/openbox.log")"

# Whether the window manager lets the window close.
may_close() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q CLOSE; }

# Brings up the error box in the session ($1: the desktop's name, or empty),
# checks what its window asks and is allowed, and prints its picture's digest.
box_in_session() {
  case=${1:-plain}
  rm -rf "$work/CD" && mkdir -p "$work/CD/WIN98" && touch "$work/CD/WIN98/PRECOPY2.CAB"
  (cd "$work/CD/WIN98" && XDG_CURRENT_DESKTOP=$1 exec "$exe") >"$work/out" 2>&1 &
  app=$!
  local window box
  window=$(window_named 'Please insert Win98 CD')
  [ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"
  # OK on a folder that has gone: the error box.
  mv "$work/CD/WIN98" "$work/CD/GONE"
  xdotool mousemove --window "$window" 276 28 click 1
  box=$(window_named win98cd)
  [ -n "$box" ] || fail "no error box"
  within 60 may_close "$box"

  # Asked for: moving and closing; a border and a title bar with the window
  # menu and a close box; one size, no smaller and no larger.
  local motif hints allowed
  motif=$(xprop -id "$box" _MOTIF_WM_HINTS)
  [ "${motif#*= }" = "0x3, 0x24, 0x1a, 0x0, 0x0" ] || fail "asks the window manager for $motif"
  eval "$(xdotool getwindowgeometry --shell "$box")"
  hints=$(xprop -id "$box" WM_NORMAL_HINTS)
  grep -q "minimum size: $WIDTH by $HEIGHT" <<<"$hints" && grep -q "maximum size: $WIDTH by $HEIGHT" <<<"$hints" ||
    fail "not of a fixed ${WIDTH}x$HEIGHT: $hints"
  # Allowed: closing and moving, never resizing or maximising. Openbox keeps
  # minimising for every window it decorates, whatever the window asks.
  allowed=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
  for action in CLOSE MOVE; do
    grep -q "_NET_WM_ACTION_$action\b" <<<"$allowed" || fail "may not $action: $allowed"
  done
  for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    if grep -q "_NET_WM_ACTION_$action\b" <<<"$allowed"; then fail "may $action: $allowed"; fi
  done

  # The box drawn whole: once the program has handled all that came
  # before, its picture no longer changes.
  local now="" before
  for _ in $(seq 600); do
    before=$now
    "$xwindow" sync "$box" || fail "the program did not answer"
    sleep 0.1
    now=$("$xpixel" "$box")
    [ -n "$before" ] && [ "$now" = "$before" ] && break
  done
  echo "$now" >"$work/digest-$case"
  "$xwindow" close "$box"
  xdotool mousemove --window "$window" 276 60 click 1  # Cancel
  within 60 ended "$app" || fail "Cancel did not end the program"
  wait "$app" || fail "the program ended with status $?"
  app=""
}

box_in_session ""
box_in_session GNOME
case=both
[ "$(cat "$work/digest-plain")" = "$(cat "$work/digest-GNOME")" ] ||
  fail "the box looks different in the GNOME-like session: $(cat "$work/digest-plain") and $(cat "$work/digest-GNOME")"
echo PASS
