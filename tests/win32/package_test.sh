#!/bin/sh
# package_test.sh WINDRES WIN98CD.exe WIN98CD-PATH.exe ZIP: the dialog
# carries its form description, its icon, its manifest and its version; the
# command is a 32-bit console program with its manifest and version; both
# ask for no execution level and hold no word that Windows takes for an
# installer's; the dialog's icon has a 32- and a 16-pixel image; the zip
# unpacks into one folder of its own, which holds both programs, README.txt
# and LICENSE.txt, the text files with CR LF line ends.
set -eu
windres=$1 dialog=$2 command=$3 zip=$4
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

# has_resources PROGRAM NAME RESOURCE...: each resource is in the program.
has_resources() {
  program=$1 name=$2
  shift 2
  "$windres" -i "$program" -J coff -O rc >"$work/resources.rc"
  for resource in '1 24 /\* RT_MANIFEST \*/' 'VALUE "ProductName", "Windows 98 CD Locator"' \
      'VALUE "FileVersion", "[0-9][0-9.]*"' 'VALUE "LegalCopyright", "Copyright [0-9]* The win98cd developers' \
      'VALUE "License", "MIT"' "VALUE \"OriginalFilename\", \"$name\"" "$@"; do
    grep -q "$resource" "$work/resources.rc" || fail "no resource $resource in $program"
  done
  # No execution level, which would turn the virtual store off.
  if grep -q 'requestedExecutionLevel' "$work/resources.rc"; then fail "$name requests an execution level"; fi
  "$here/installer_words.sh" "$windres" "$program" "$name"
}

has_resources "$dialog" win98cd.exe '"TFORM1" RCDATA' '"MAINICON" 14'
# The icon: the 32-pixel image for the window and the 16-pixel one drawn
# for title bars and task bars, each of 16 colours (4 bits).
for image in '"\\040\\040\\020\\000", 1, 4,' '"\\020\\020\\020\\000", 1, 4,'; do
  grep -q "$image" "$work/resources.rc" || fail "MAINICON has no image $image"
done
[ "$(grep -c 'Element no' "$work/resources.rc")" -eq 2 ] || fail "MAINICON has other images than the two"

# The dialog's manifest: themed common controls and the screen's own resolution.
strings -n 6 "$dialog" >"$work/strings"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/strings" ||
  fail "the manifest asks for no common controls 6"
grep -q '<dpiAware[^>]*>true</dpiAware>' "$work/strings" || fail "the manifest is not DPI aware"

has_resources "$command" win98cd-path.exe
# A 32-bit program of the console, as the dialog is one of the desktop.
"${windres%windres}objdump" -p "$command" >"$work/headers"
grep -q 'file format pei-i386' "$work/headers" || fail "win98cd-path.exe is not a 32-bit program"
grep -q '^Subsystem.*(Windows CUI)' "$work/headers" || fail "win98cd-path.exe is not a console program"

# Unpacked, the zip makes one folder, named as the zip, holding the rest.
folder=$(basename "$zip" -windows.zip)
mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$zip")
[ "$(cd "$work/zip" && ls -A)" = "$folder" ] || fail "the zip unpacks into $(cd "$work/zip" && ls -A | tr '\n' ' '), not $folder alone"
unpacked=$work/zip/$folder
[ "$(cd "$unpacked" && ls -A | sort | tr '\n' ' ')" = "LICENSE.txt README.txt win98cd-path.exe win98cd.exe " ] ||
  fail "the zip's folder holds $(cd "$unpacked" && ls -A | tr '\n' ' ')"
cmp -s "$unpacked/win98cd.exe" "$dialog" || fail "the zip's win98cd.exe is not the program built"
cmp -s "$unpacked/win98cd-path.exe" "$command" || fail "the zip's win98cd-path.exe is not the program built"
for text in README.txt LICENSE.txt; do
  [ -s "$unpacked/$text" ] || fail "$text is empty"
  # Every line ends in CR LF: no LF without its CR, no CR without its LF.
  if tr -d '\r' <"$unpacked/$text" | cmp -s - "$unpacked/$text"; then fail "$text has no CR"; fi
  [ "$(tr -cd '\r' <"$unpacked/$text" | wc -c)" -eq "$(tr -cd '\n' <"$unpacked/$text" | wc -c)" ] ||
    fail "$text has line ends other than CR LF"
  grep -q "$(printf '[^\r]$')" "$unpacked/$text" && fail "$text has a line without CR LF"
done
echo "resources, zip and line ends as shipped"
