#!/bin/bash
# The real program on a real X server, used as a person would use it.
#   dialog_e2e.sh WIN98CD XWINDOW CASE
# CASE: ok (started in the CD folder), ok-elsewhere, cancel, close.
set -u
exe=$1 xwindow=$2 case=$3

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null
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
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

mkdir -p "$work/CD/WIN98" "$work/CD/OTHER"
touch "$work/CD/WIN98/PRECOPY2.CAB"
start="$work/CD/WIN98"
[ "$case" = ok-elsewhere ] && start="$work/CD/OTHER"

(cd "$start" && exec "$exe") >"$work/out" 2>&1 &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Please insert Win98 CD$' | head -n 1)
[ -n "$window" ] || fail "no dialog appeared"

ok_button() { xdotool mousemove --window "$window" 276 28 click 1; }
case $case in
  ok | ok-elsewhere) ok_button ;;
  cancel) xdotool mousemove --window "$window" 276 60 click 1 ;;
  close) "$xwindow" close "$window" ;;
  *) fail "unknown case" ;;
esac

if [ "$case" = ok-elsewhere ]; then
  # OK without the file does nothing; the dialog is still there to cancel.
  sleep 0.5
  kill -0 "$app" 2>/dev/null || fail "OK without the file ended the program"
  xdotool mousemove --window "$window" 276 60 click 1
fi

for _ in $(seq 200); do kill -0 "$app" 2>/dev/null || break; sleep 0.05; done
kill -0 "$app" 2>/dev/null && fail "the program did not end"
wait "$app"
status=$?
app=""
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out")"

record="$XDG_CONFIG_HOME/98CD.ini"
if [ "$case" = ok ]; then
  expected="[Win98CD]
path=C:$(printf '%s' "$start" | tr / '\\')"
  [ "$(cat "$record" 2>/dev/null)" = "$expected" ] || fail "record is '$(cat "$record" 2>/dev/null)'"
else
  [ ! -e "$record" ] || fail "a record was written: $(cat "$record")"
fi
echo "PASS ($case)"
