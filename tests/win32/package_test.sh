#!/bin/sh
# package_test.sh WINDRES PROGRAM.exe ZIP: the program carries its form
# description, its icon, its manifest and its version; the zip holds the
# program, README.txt and LICENSE.txt, the text files with CR LF line ends.
set -eu
windres=$1 program=$2 zip=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$windres" -i "$program" -J coff -O rc >"$work/resources.rc"
for resource in '"TFORM1" RCDATA' '"MAINICON" 14' '1 24 /\* RT_MANIFEST \*/' \
    'VALUE "ProductName", "Windows 98 CD Locator"' 'VALUE "FileVersion", "[0-9][0-9.]*"' \
    'VALUE "LegalCopyright", "Copyright [0-9]* The win98cd developers' 'VALUE "License", "MIT"'; do
  grep -q "$resource" "$work/resources.rc" || fail "no resource $resource in $program"
done

# The manifest: themed common controls and the screen's own resolution,
# and no execution level, which would turn the virtual store off.
strings -n 6 "$program" >"$work/strings"
grep -q 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' "$work/strings" ||
  fail "the manifest asks for no common controls 6"
grep -q '<dpiAware[^>]*>true</dpiAware>' "$work/strings" || fail "the manifest is not DPI aware"
if grep -q 'requestedExecutionLevel' "$work/strings"; then fail "the manifest requests an execution level"; fi

mkdir "$work/zip"
(cd "$work/zip" && unzip -q "$zip")
[ "$(cd "$work/zip" && ls | sort | tr '\n' ' ')" = "LICENSE.txt README.txt win98cd.exe " ] ||
  fail "the zip holds $(cd "$work/zip" && ls | tr '\n' ' ')"
cmp -s "$work/zip/win98cd.exe" "$program" || fail "the zip's win98cd.exe is not the program built"
for text in README.txt LICENSE.txt; do
  [ -s "$work/zip/$text" ] || fail "$text is empty"
  # Every line ends in CR LF: no LF without its CR, no CR without its LF.
  if tr -d '\r' <"$work/zip/$text" | cmp -s - "$work/zip/$text"; then fail "$text has no CR"; fi
  [ "$(tr -cd '\r' <"$work/zip/$text" | wc -c)" -eq "$(tr -cd '\n' <"$work/zip/$text" | wc -c)" ] ||
    fail "$text has line ends other than CR LF"
  grep -q "$(printf '[^\r]$')" "$work/zip/$text" && fail "$text has a line without CR LF"
done
echo "resources, zip and line ends as shipped"
