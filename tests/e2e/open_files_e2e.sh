#!/bin/bash
# The real program started with a limit of 8 open files, which leaves Qt too
# few to work with: it must either work or say at once that it cannot.
#   open_files_e2e.sh WIN98CD CASE
# CASE: hard (ulimit -n 8: one line, status 1), soft (ulimit -S -n 8 under a
# higher hard limit, which the program may raise: the dialog works, and
# Cancel ends it).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 case=$2
begin_case
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
start_xvfb 1024x768
export DISPLAY="$xvfb_display"

case $case in
  hard)
    (ulimit -n 8 && exec timeout 20 "$exe") >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
    grep -Eqx 'win98cd: cannot start: [0-9]+ file descriptors are free under the limit of 8 \(ulimit -n\), and it needs [0-9]+' \
      "$work/err" || fail "said: $(cat "$work/err")" ;;
  soft)
    [ "$(ulimit -H -n)" = unlimited ] || [ "$(ulimit -H -n)" -ge 64 ] || skip "the hard limit of open files is $(ulimit -H -n)"
    (ulimit -S -n 8 && exec "$exe") >"$work/out" 2>&1 &
    app=$!
    window=$(window_named "Please insert Win98 CD")
    [ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"
    cancel_dialog
    wait "$app"
    status=$?
    app=""
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/out")" ;;
  *) fail "unknown case" ;;
esac
echo "PASS ($case)"
