#!/bin/bash
# A Windows 98 CD as an image file, mounted as a user without a disc would,
# with real mounts in a private mount namespace and the image made here:
#   fuse    the user (nobody) mounts it with fuseiso in the home folder;
#   loop    root mounts it on a loop device at /media/USER/LABEL, where
#           udisksctl loop-setup puts it;
#   hidden  a stick at /media/USER/STICK, then a file system mounted on
#           /media/USER over it, so that no path leads to the stick.
# The image is a CD drive with a letter and the image's volume name, the
# user picks the letter in the dialog, opens WIN98 and presses OK, and
# win98cd-path --record gives the image's folder. The hidden stick is no
# drive, for the dialog nor for win98cd-path.
#   image_e2e.sh WIN98CD WIN98CD-PATH XWINDOW CASE
set -u
. "$(dirname "$0")/e2e.sh"
exe=$1 companion=$2 xwindow=$3 kind=$4 case=image-$4

in_mount_namespace "$0" "$@"
if [ "$kind" = loop ] && ! grep -qw iso9660 /proc/filesystems; then
  # A kernel built without ISO 9660 cannot be given it by any package.
  echo "SKIP ($case): this kernel mounts no ISO 9660 file system"
  exit 77
fi

begin_case
chmod 755 "$work"
# The user's own folders, as nobody has them.
home="$work/home"
mkdir -p "$home" "$work/runtime" && chown 65534:65534 "$home" "$work/runtime" && chmod 700 "$work/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_STATE_HOME="$home/.local/state"
export XDG_RUNTIME_DIR="$work/runtime"
as_user() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }

mount --make-rprivate / && mount -t tmpfs media /media && mount -t tmpfs mnt /mnt || fail "cannot mount"
[ -d /run/media ] && { mount -t tmpfs run-media /run/media || fail "cannot mount /run/media"; }

# The CD: WIN98 with its cabinet, under the volume name a disc has.
label="W98 SE"
mkdir -p "$work/cd/WIN98" && touch "$work/cd/WIN98/PRECOPY2.CAB"
xorriso -as mkisofs -V "$label" -o "$work/win98.iso" "$work/cd" >"$work/xorriso.log" 2>&1 ||
  fail "cannot make the image: $(cat "$work/xorriso.log")"
chmod 644 "$work/win98.iso"

case $kind in
  fuse)
    # A FUSE device node that the user may open, in this namespace only.
    mkdir "$work/dev" && mount -t tmpfs dev "$work/dev" && mknod -m 666 "$work/dev/fuse" c 10 229 &&
      mount --bind "$work/dev/fuse" /dev/fuse || fail "cannot give the user /dev/fuse"
    root="$home/win98"
    as_user mkdir "$root"
    # -n: no $HOME/.mtab.fuseiso, which the program does not need. The
    # mount point as the README's ~/win98 gives it, a full path: a relative
    # one would name the mount point of another run of this case as well,
    # and two programs that could serve the mount name no image.
    (cd "$home" && as_user fuseiso -n "$work/win98.iso" "$root") || fail "fuseiso cannot mount the image"
    stop_at_exit "$(pgrep -u 65534 -n -x fuseiso)"
    ;;
  loop)
    root="/media/nobody/$label"
    mkdir -p "$root" && chown 65534:65534 /media/nobody && chmod 700 /media/nobody &&
      mount -o loop,ro -t iso9660 "$work/win98.iso" "$root" || fail "cannot mount the image on a loop device"
    ;;
  hidden)
    mkdir -p /media/nobody/STICK && mount -t tmpfs stick /media/nobody/STICK &&
      mkdir /media/nobody/STICK/WIN98 && mount -t tmpfs over /media/nobody || fail "cannot mount the stick"
    list=$(as_user "$companion" --list)
    printf '%s\n' "$list" | grep -q STICK && fail "--list shows the hidden stick: $list"
    printf '%s\n' "$list" | grep -q $'\t/media/nobody\t' || fail "--list lacks what hides it: $list"
    echo "PASS ($case)"
    exit 0
    ;;
esac

list=$(as_user "$companion" --list) || fail "--list failed"
letter=$(printf '%s\n' "$list" | awk -F '\t' -v root="$root" '$2 == root { print substr($1, 1, 1) }')
[ -n "$letter" ] || fail "no drive for $root: $list"
printf '%s\n' "$list" | grep -qx "$letter:	$root	optical	$label" ||
  fail "the image is not the CD '$label': $(printf '%s\n' "$list" | grep "^$letter:")"

start_xvfb 1024x768
export DISPLAY="$xvfb_display"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
(cd "$home" && exec setpriv --reuid=65534 --regid=65534 --clear-groups "$exe") >"$work/out" 2>&1 &
app=$!
window=$(window_named "Please insert Win98 CD")
[ -n "$window" ] || fail "no dialog appeared: $(cat "$work/out")"

record_win98_on "$letter"
[ -s "$work/out" ] && fail "the dialog wrote on standard error: $(cat "$work/out")"
grep -qx "path=$letter:\\\\WIN98" "$XDG_CONFIG_HOME/98CD.ini" ||
  fail "record is '$(cat "$XDG_CONFIG_HOME/98CD.ini" 2>/dev/null)'"
[ "$(as_user "$companion" --record)" = "$root/WIN98" ] || fail "--record: $(as_user "$companion" --record 2>&1)"
grep -q " $root\$" "$XDG_STATE_HOME/win98cd/drive-letters" ||
  fail "the image's letter is not kept: $(cat "$XDG_STATE_HOME/win98cd/drive-letters")"
[ "$kind" = fuse ] && { as_user fusermount -u "$root" || fail "cannot unmount the image"; }
echo "PASS ($case)"
