"""A full disk under one file: FILE copied onto a tmpfs of 16 KB that is
then filled but for the slack of the copy's last page, and the copy bound
over FILE, in a mount namespace of its own (run it under `unshare -m`).
Outside the namespace FILE stays as it was.

  unshare -m tiny_disk.py DISK FILE -- COMMAND...

DISK is the folder to mount the tmpfs on. Runs COMMAND and ends with its
status.
"""
import errno
import os
import shutil
import subprocess
import sys

PAGE = 4096


def fill(folder):
    """Writes a file in the folder until the disk holds no more."""
    with open(os.path.join(folder, "filler"), "wb", buffering=0) as filler:
        while True:
            try:
                if filler.write(b"f" * PAGE) == 0:
                    return
            except OSError as error:
                if error.errno == errno.ENOSPC:
                    return
                raise


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit(__doc__)
    disk, file, command = sys.argv[1], sys.argv[2], sys.argv[4:]
    if os.readlink("/proc/self/ns/mnt") == os.readlink(f"/proc/{os.getppid()}/ns/mnt"):
        sys.exit("tiny_disk.py: run it under unshare -m, in a mount namespace of its own")
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    os.makedirs(disk)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16k", "tiny", disk], check=True)
    copy = os.path.join(disk, os.path.basename(file))
    shutil.copyfile(file, copy)
    fill(disk)
    if os.statvfs(disk).f_bavail != 0:
        sys.exit("tiny_disk.py: the disk still has room")
    subprocess.run(["mount", "--bind", copy, file], check=True)
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
