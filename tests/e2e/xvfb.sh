# Sourced by the end-to-end scripts: an X server of the script's own, on the
# display number that the server picks itself, so that tests run side by side.
#   start_xvfb WIDTHxHEIGHT [XVFB-ARGUMENT...]
# sets xvfb (its process, for the script's cleanup) and xvfb_display (":N");
# uses the script's $work folder and its fail function.
start_xvfb() {
  size=$1
  shift
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  xvfb_display=":$(cat "$work/display")"
}
