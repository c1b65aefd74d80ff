#!/bin/sh
# copy-win98-setup TARGET: asks for the Windows 98 CD, then copies
# the folder opened on it, the one with precopy2.cab, into TARGET.
set -eu
target=$1

# OK writes the record anew and Cancel leaves it: an OK of an earlier
# run is not taken for one of this run.
before=$(win98cd-path --record-id)
win98cd
if [ "$(win98cd-path --record-id)" = "$before" ]; then
  echo "Cancelled" >&2
  exit 1
fi
folder=$(win98cd-path --record) || exit 1  # no longer the CD's folder
cp -R "$folder/." "$target"
# A disc's files are read-only, and so are their copies: make the copy
# yours to change, to copy into again and to remove.
chmod -R u+w "$target"
echo "Copied $folder to $target"
