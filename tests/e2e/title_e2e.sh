#!/bin/bash
# What task bars and window lists learn of the real program's window: its
# class and icon name are the application's title, which for the installed
# name is the desktop entry's StartupWMClass too.
#   title_e2e.sh WIN98CD DESKTOP-ENTRY CASE
# CASE: installed (started as win98cd), renamed (a copy named WIN98CD.BIN,
# whose title is "Win98cd"), accented (WIN98CD-ÄÖ.BIN: "Win98cd-äö", each
# letter lowered, not A-Z alone).
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 entry=$2 case=$3

begin_case

start_xvfb 800x600
export DISPLAY="$xvfb_display" XDG_CONFIG_HOME="$work/config" XDG_STATE_HOME="$work/state"
unset QT_QPA_PLATFORM RESOURCE_NAME

case $case in
  installed) program=$exe title=win98cd ;;
  renamed) program=$work/WIN98CD.BIN title=Win98cd; cp "$exe" "$program" ;;
  accented) program=$work/WIN98CD-ÄÖ.BIN title=Win98cd-äö; cp "$exe" "$program" ;;
  *) fail "unknown case" ;;
esac
"$program" >"$work/out" 2>&1 &
app=$!
window=$(window_named 'Please insert Win98 CD')
[ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"

# WM_CLASS is the instance name (the program's name as started, as X
# programs give it) and the class; xprop shows its bytes beyond ASCII in octal.
octal() { python3 -c 'import sys; print("".join(chr(b) if b < 128 else "\\%03o" % b for b in sys.argv[1].encode()))' "$1"; }
class=$(xprop -id "$window" WM_CLASS)
[ "${class#*= }" = "\"$(octal "$(basename "$program")")\", \"$(octal "$title")\"" ] || fail "$class"
icon_name=$(LC_ALL=C.UTF-8 xprop -id "$window" _NET_WM_ICON_NAME)
[ "${icon_name#*= }" = "\"$title\"" ] || fail "$icon_name"
if [ "$case" = installed ]; then
  startup_class=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [ "$startup_class" = "$title" ] || fail "the desktop entry's StartupWMClass is '$startup_class'"
fi
echo "PASS ($case)"
