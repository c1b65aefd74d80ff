#!/bin/bash
# The documented copy script, run twice into the same folder by a user who
# is not root (root may write read-only files, a user may not), from a CD
# whose files are read-only as a disc's are: the second run copies again,
# and the copy can be removed.
#   copy_example_test.sh WIN98CD WIN98CD-PATH EXAMPLE
set -u
. "$(dirname "$0")/../e2e/e2e.sh"
dialog=$1 command=$2 example=$3 case=copy-example
[ "$(id -u)" -eq 0 ] || skip "needs root to run the script as another user"

begin_case
chmod 755 "$work"
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
home="$work/home"
mkdir -p "$home" "$work/runtime" && chown 65534:65534 "$home" "$work/runtime" && chmod 700 "$work/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"

# The disc: read-only folders and files, as ISO 9660 gives them.
mkdir -p "$work/cd/WIN98/DRIVERS" && echo cab >"$work/cd/WIN98/PRECOPY2.CAB" &&
  echo inf >"$work/cd/WIN98/DRIVERS/DISPLAY.INF" && chmod -R a-w "$work/cd" || fail "cannot make the disc"

start_xvfb 1024x768 -noreset
export DISPLAY="$xvfb_display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export PATH="$(dirname "$dialog"):$(dirname "$command"):$PATH"
target="$home/setup"
as_user mkdir "$target"
for run in first second; do
  (cd "$work/cd/WIN98" && exec setpriv --reuid=65534 --regid=65534 --clear-groups "$example" "$target") \
    >"$work/out" 2>"$work/err" &
  script=$!
  stop_at_exit "$script"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Please insert Win98 CD$' | head -n 1)
  [ -n "$window" ] || fail "no dialog appeared in the $run run"
  xdotool mousemove --window "$window" 276 28 click 1  # OK
  timeout 20 tail --pid="$script" -f /dev/null
  wait "$script"
  status=$?
  [ "$status" -eq 0 ] || fail "the $run run: status $status: $(cat "$work/out" "$work/err")"
  [ "$(cat "$work/out")" = "Copied $work/cd/WIN98 to $target" ] || fail "the $run run printed '$(cat "$work/out")'"
  [ "$(cat "$target/DRIVERS/DISPLAY.INF")" = inf ] || fail "the $run run did not copy DRIVERS"
done
as_user rm -r "$target" 2>"$work/err" || fail "the copy cannot be removed: $(cat "$work/err")"
echo "PASS ($case)"
