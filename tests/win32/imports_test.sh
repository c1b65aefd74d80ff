#!/bin/sh
# imports_test.sh OBJDUMP PROGRAM.exe ALLOWED: every function the program
# imports is on the list ALLOWED ("DLL function" per line, # comments),
# whose functions are each known to exist on Windows 98; so it imports from
# no DLL beyond the system's either.
set -eu
objdump=$1 program=$2 allowed=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$objdump" -p "$program" | awk '
  /^\tDLL Name: / { dll = toupper($3); next }
  /^\tvma: / { in_table = 1; next }
  in_table && NF == 0 { in_table = 0; next }
  in_table && dll != "" && $1 ~ /^[0-9a-f]+$/ && NF >= 3 { print dll, $3 }
' | sort -u >"$work/imports"
[ -s "$work/imports" ] || { echo "no imports read from $program"; exit 1; }
sed 's/#.*//; s/[[:space:]]*$//; /^$/d' "$allowed" | sort -u >"$work/allowed"

comm -23 "$work/imports" "$work/allowed" >"$work/unknown"
if [ -s "$work/unknown" ]; then
  echo "imported, but not on the list of functions that Windows 98 has:"
  cat "$work/unknown"
  exit 1
fi
echo "$(wc -l <"$work/imports") imports, all on the list"
