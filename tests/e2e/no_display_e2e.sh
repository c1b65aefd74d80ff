#!/bin/bash
# The real program started with no display at all, and with Qt's own ways
# of choosing one.
#   no_display_e2e.sh WIN98CD
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 case=no-display
begin_case
export XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

"$exe" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1"
[ ! -s "$work/out" ] || fail "printed on standard output: $(cat "$work/out")"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
grep -q 'DISPLAY' "$work/err" && grep -q 'WAYLAND_DISPLAY' "$work/err" || fail "said: $(cat "$work/err")"

# Qt's own options and variable still choose a platform: the dialog starts.
for way in "-platform offscreen" "--platform offscreen" "QT_QPA_PLATFORM=offscreen"; do
  if [[ $way == QT_QPA_PLATFORM=* ]]; then
    env "$way" "$exe" 2>"$work/err" &
  else
    # shellcheck disable=SC2086
    "$exe" $way 2>"$work/err" &
  fi
  app=$!
  # The drive box keeps its letters as the dialog is made.
  within 60 test -s "$XDG_STATE_HOME/win98cd/drive-letters" && ! ended "$app" ||
    fail "$way: the dialog did not start: $(cat "$work/err")"
  rm -r "$XDG_STATE_HOME"
  kill "$app"
  wait "$app" 2>/dev/null
  app=""
  if grep -q WAYLAND_DISPLAY "$work/err"; then fail "$way: said there is no display"; fi
done
echo PASS
