"""A CD drive whose disc can be taken out: a read-only file system (FUSE,
spoken straight to /dev/fuse) holding a few folders and empty files until
SIGUSR1. Without its disc the drive still answers for its root folder
itself (its attributes, opening and closing it), but every other request
fails with an I/O error: Wine then enters the root and reports reading it
as "not ready" (21). (Wine answers "path not found" (3) for a drive root it
cannot find, and for a name it cannot look up below it, whatever the
error.)

  unshare -m disc_drive.py MOUNTPOINT [--no-disc | ENTRY...] -- COMMAND...

ENTRY is a path below the root, a folder when it ends in "/". Mounts the
drive at MOUNTPOINT in a mount namespace of its own (run it under
`unshare -m`), runs COMMAND, serves the drive until COMMAND ends and ends
with its status.
"""
import errno
import os
import signal
import struct
import subprocess
import sys
import threading

INIT, LOOKUP, FORGET, GETATTR, OPEN, READ, STATFS, RELEASE, FLUSH = 26, 1, 2, 3, 14, 15, 17, 18, 25
OPENDIR, READDIR, RELEASEDIR, ACCESS, INTERRUPT, BATCH_FORGET = 27, 28, 29, 34, 36, 42
NO_REPLY = {FORGET, BATCH_FORGET, INTERRUPT}
DRIVE_ITSELF = {GETATTR, OPENDIR, RELEASEDIR}
DIRECTORY, FILE = 0o040555, 0o100444
ROOT = 1


class Disc:
    def __init__(self, entries):
        # node -> (name, parent node, mode); nodes are numbered from the root.
        self.nodes = {ROOT: ("", 0, DIRECTORY)}
        for entry in entries:
            parent = ROOT
            parts = entry.strip("/").split("/")
            for depth, name in enumerate(parts):
                is_folder = depth < len(parts) - 1 or entry.endswith("/")
                found = self.child(parent, name)
                if found is None:
                    found = len(self.nodes) + 1
                    self.nodes[found] = (name, parent, DIRECTORY if is_folder else FILE)
                parent = found
        self.out = False

    def child(self, parent, name):
        return next((n for n, (shown, up, _) in self.nodes.items() if up == parent and shown == name), None)

    def children(self, parent):
        return [(n, name, mode) for n, (name, up, mode) in self.nodes.items() if up == parent and n != ROOT]


def attributes(node, mode):
    # ino, size, blocks, atime, mtime, ctime, their nanoseconds, mode, nlink,
    # uid, gid, rdev, blksize, flags
    return struct.pack("<QQQQQQIIIIIIIIII", node, 0, 0, 0, 0, 0, 0, 0, 0, mode, 2 if mode == DIRECTORY else 1,
                       0, 0, 0, 4096, 0)


def answer(disc, opcode, node, body):
    """(error, reply body) for one request."""
    if disc.out and (node != ROOT or opcode not in DRIVE_ITSELF):
        return -errno.EIO, b""
    if opcode == LOOKUP:
        found = disc.child(node, body.split(b"\0", 1)[0].decode())
        if found is None:
            return -errno.ENOENT, b""
        # Nothing is cached, so that the disc's going is seen at once.
        return 0, struct.pack("<QQQQII", found, 0, 0, 0, 0, 0) + attributes(found, disc.nodes[found][2])
    if opcode == GETATTR:
        return 0, struct.pack("<QII", 0, 0, 0) + attributes(node, disc.nodes[node][2])
    if opcode in (OPENDIR, OPEN):
        return 0, struct.pack("<QII", node, 0, 0)
    if opcode == READDIR:
        offset, size = struct.unpack_from("<QI", body, 8)
        entries = [(node, "."), (disc.nodes[node][1] or ROOT, "..")] + [(n, name) for n, name, _ in
                                                                         disc.children(node)]
        reply = b""
        for index, (number, name) in enumerate(entries[offset:], offset + 1):
            encoded = name.encode()
            kind = 4 if disc.nodes[number][2] == DIRECTORY else 8  # DT_DIR, DT_REG
            dirent = struct.pack("<QQII", number, index, len(encoded), kind) + encoded
            dirent += b"\0" * (-len(dirent) % 8)
            if len(reply) + len(dirent) > size:
                break
            reply += dirent
        return 0, reply
    if opcode == READ:
        return 0, b""
    if opcode == STATFS:
        return 0, struct.pack("<QQQQQIII7I", 0, 0, 0, len(disc.nodes), 0, 2048, 255, 2048, *[0] * 7)
    if opcode in (RELEASE, RELEASEDIR, FLUSH, ACCESS):
        return 0, b""
    return -errno.ENOSYS, b""


def serve(device, disc):
    while True:
        try:
            request = os.read(device, 1 << 20)
        except OSError as error:
            if error.errno == errno.ENODEV:  # unmounted
                return
            if error.errno == errno.EINTR:
                continue
            raise
        _, opcode, unique, node = struct.unpack_from("<IIQQ", request)
        body = request[40:]
        if opcode == INIT:
            error, reply = 0, struct.pack("<IIIIHHIIHHI7I", 7, 31, 0, 0, 0, 0, 4096, 1, 0, 0, 0, *[0] * 7)
        elif opcode in NO_REPLY:
            continue
        else:
            error, reply = answer(disc, opcode, node, body)
        os.write(device, struct.pack("<IiQ", 16 + len(reply), error, unique) + reply)


def main():
    if "--" not in sys.argv[2:]:
        sys.exit(__doc__)
    split = sys.argv.index("--")
    mountpoint, entries, command = sys.argv[1], sys.argv[2:split], sys.argv[split + 1:]
    if os.readlink("/proc/self/ns/mnt") == os.readlink(f"/proc/{os.getppid()}/ns/mnt"):
        sys.exit("disc_drive.py: run it under unshare -m, in a mount namespace of its own")
    disc = Disc([e for e in entries if e != "--no-disc"])
    disc.out = "--no-disc" in entries
    signal.signal(signal.SIGUSR1, lambda *_: setattr(disc, "out", True))
    subprocess.run(["mount", "--make-rprivate", "/"], check=True)
    device = os.open("/dev/fuse", os.O_RDWR)
    subprocess.run(["mount", "-i", "-t", "fuse", "-o", f"ro,fd={device},rootmode=40000,user_id=0,group_id=0",
                    "disc", mountpoint], pass_fds=[device], check=True)
    threading.Thread(target=serve, args=(device, disc), daemon=True).start()
    sys.exit(subprocess.run(command).returncode)


if __name__ == "__main__":
    main()
