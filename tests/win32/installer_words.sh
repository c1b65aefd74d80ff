#!/bin/sh
# installer_words.sh WINDRES PROGRAM.exe [NAME]: fails when the program's
# version strings or manifest, or its file name (NAME as it ships, the
# program's own by default), hold a word that Windows' installer detection
# takes for an installer, in any case: "setup", "install", "update",
# "patch", "upgrade". Windows asks to elevate such a 32-bit program that
# requests no execution level, and a standard user could not start it.
set -eu
windres=$1 program=$2 name=${3:-$(basename "$2")}
words='setup|install|update|patch|upgrade'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$windres" -i "$program" -J coff -O rc >"$work/resources.rc"
# The version block's values, and the manifest's lines.
awk '/VALUE "/ { print; next }
     /RT_MANIFEST/ { manifest = 1; next }
     manifest && /^END/ { manifest = 0 }
     manifest { print }' "$work/resources.rc" >"$work/strings"
grep -q 'VALUE "FileDescription"' "$work/strings" || { echo "no version strings read from $program"; exit 1; }
found=0
if grep -i -E "$words" "$work/strings"; then found=1; fi
if echo "$name" | grep -i -E "$words"; then found=1; fi
[ "$found" -eq 0 ] || { echo "^ $name would be taken for an installer"; exit 1; }
echo "$name: no installer word in its version strings, manifest or name"
