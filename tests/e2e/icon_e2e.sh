#!/bin/bash
# The icon that the real program's window offers: every size it is drawn
# in, from 16 to 256 pixels, each with its own pixels, so that no window
# manager has to scale the 32-pixel one.
#   icon_e2e.sh WIN98CD XICON ICONS-FOLDER
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 xicon=$2 icons=$3 case=icon

begin_case
start_xvfb 800x600
export DISPLAY="$xvfb_display" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
export XDG_RUNTIME_DIR="$work"
unset QT_QPA_PLATFORM

"$exe" >"$work/out" 2>&1 &
app=$!
window=$(window_named "Please insert Win98 CD")
[ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"
expected="16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256"
# The large sizes follow the window's first showing.
offers_every_size() {
  sizes=$("$xicon" "$window" | sort -n | tr '\n' ' ')
  [ "$sizes" = "$expected " ]
}
within 60 offers_every_size || fail "the window offers $sizes, not $expected"
# The same pixels as drawn, but for the rounding of Qt's premultiplied
# alpha: each colour, weighted by its alpha, within one step.
same_pixels() {
  python3 - "$1" "$2" <<'PYTHON'
import array, sys
shown, drawn = (array.array("I", open(path, "rb").read()) for path in sys.argv[1:3])
def weighted(word):
    alpha = word >> 24
    return [alpha] + [(word >> shift & 255) * alpha // 255 for shift in (16, 8, 0)]
sys.exit(len(shown) != len(drawn) or any(
    abs(a - b) > 1 for s, d in zip(shown, drawn) for a, b in zip(weighted(s), weighted(d))))
PYTHON
}
for size in 16 32 256; do
  "$xicon" "$window" "$size" >"$work/$size.argb" || fail "cannot read the $size-pixel icon"
  same_pixels "$work/$size.argb" "$icons/win98cd-$size.argb" || fail "the $size-pixel icon is not the one drawn"
done
echo "PASS ($case)"
