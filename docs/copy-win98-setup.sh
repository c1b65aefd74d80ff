#!/bin/sh
# copy-win98-setup TARGET: asks for the Windows 98 CD, then copies
# the folder opened on it, the one with precopy2.cab, into TARGET.
set -eu
target=$1

# A record of this run's own: Cancel is not taken for an older OK.
XDG_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

win98cd
folder=$(win98cd-path --record) || exit 1  # Cancel, or it is gone
cp -R "$folder/." "$target"
echo "Copied $folder to $target"
