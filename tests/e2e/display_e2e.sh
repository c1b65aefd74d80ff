#!/bin/bash
# The real program given an X display that cannot be opened: one line that
# names the display and says why, status 1, never Qt's abort.
#   display_e2e.sh WIN98CD CASE
# CASE: no-server (nothing answers at that display), not-a-name, no-screen
# (a screen the server has not), refused (the server wants a cookie that
# the program has not: sudo without the X authority), option (-display
# names a display that cannot be opened, DISPLAY one that can), cookie
# (the right cookie: the dialog starts).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 case=$2
begin_case
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XAUTHORITY

# A server of the test's own; with a cookie it lets in only who has it.
serve() {
  start_xvfb 640x480 "$@"
  served=$xvfb_display
}
with_cookie() {
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  touch "$work/server-auth" "$work/client-auth"
  xauth -q -f "$work/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
  serve -auth "$work/server-auth"
}

# A display that no server has: far above the numbers that servers started
# with -displayfd take (the lowest free), and with no socket there.
unused_display() {
  local number=60000
  while [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
  echo ":$number"
}

case $case in
  no-server) display=$(unused_display) expected="Connection refused|No such file" ;;
  not-a-name) display="no display here" expected="not a display name" ;;
  no-screen) serve; display="$served.3" expected="no screen 3" ;;
  refused) with_cookie; display=$served expected="refused the connection: .*[Aa]uthoriz" ;;
  option) serve; display=$(unused_display) expected="Connection refused|No such file" ;;
  cookie)
    with_cookie
    xauth -q -f "$work/client-auth" add "$served" MIT-MAGIC-COOKIE-1 "$cookie"
    DISPLAY=$served XAUTHORITY="$work/client-auth" "$exe" >"$work/out" 2>&1 &
    app=$!
    window=$(DISPLAY=$served XAUTHORITY="$work/client-auth" window_named 'Please insert Win98 CD')
    [ -n "$window" ] || fail "no dialog with the right cookie: $(cat "$work/out")"
    echo "PASS ($case)"
    exit 0 ;;
  *) fail "unknown case" ;;
esac

if [ "$case" = option ]; then
  DISPLAY=$served "$exe" -display "$display" >"$work/out" 2>"$work/err"
else
  DISPLAY=$display "$exe" >"$work/out" 2>"$work/err"
fi
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
line=$(cat "$work/err")
[[ $line == "win98cd: cannot open the X display $display: "* ]] || fail "does not name the display: $line"
grep -Eq "$expected" "$work/err" || fail "does not say why ($expected): $line"
echo "PASS ($case)"
