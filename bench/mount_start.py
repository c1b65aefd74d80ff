#!/usr/bin/python3
"""The dialog's start on a machine with thousands of mounts (a container
host), beside the same start without them, round by round: the time from
launch until the window is mapped, and the median of the rounds' ratios.

Runs as root in a private mount namespace of its own; the mounts are made
in a namespace of their own inside it, held by a child, and the dialog is
started in it, or in another without them, through nsenter, so that both
starts pay the same. For another user it measures nothing and writes an
empty result.

  mount_start.py WIN98CD XMAP_TIME OUTPUT.json [--mounts N] [--rounds N]
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import tempfile

from mount_churn import LIBC, mount_bind
from mount_namespace import in_private_mount_namespace
from xvfb import start_xvfb

CLONE_NEWNS = 0x00020000
MS_REC, MS_PRIVATE = 16384, 1 << 18


def namespace_holder(work, mounts):
    """A child in a mount namespace of its own with that many more mounts,
    which waits until it is ended; its pid."""
    ready_read, ready_write = os.pipe()
    child = os.fork()
    if child == 0:
        os.close(ready_read)
        if LIBC.unshare(CLONE_NEWNS) != 0 or LIBC.mount(None, b"/", None, MS_REC | MS_PRIVATE, None) != 0:
            os._exit(1)
        if mounts:
            source = os.path.join(work, "source")
            os.makedirs(source, exist_ok=True)
            for i in range(mounts):
                target = os.path.join(work, f"m{i}")
                os.makedirs(target, exist_ok=True)
                mount_bind(source, target)
        os.write(ready_write, b"1")
        signal.pause()
        os._exit(0)
    os.close(ready_write)
    if os.read(ready_read, 1) != b"1":
        raise RuntimeError("the namespace's mounts could not be made")
    os.close(ready_read)
    return child


def map_ms(holder, program, xmap_time, folder, env):
    out = subprocess.run(["nsenter", "-t", str(holder), "-m", xmap_time, "--settle", "0.1", "--", program],
                         cwd=folder, env=env, capture_output=True, text=True, timeout=60, check=True).stdout
    return float(out.split()[0]) * 1e3


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("xmap_time")
    parser.add_argument("output")
    parser.add_argument("--mounts", type=int, default=3000)
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    program, xmap_time = os.path.abspath(args.program), os.path.abspath(args.xmap_time)

    if not in_private_mount_namespace(args.output):
        return

    work = tempfile.mkdtemp(prefix="win98cd-mount-start-")
    subprocess.run(["mount", "-t", "tmpfs", "mount-start", work], check=True)
    xvfb = None
    holders = {}
    try:
        folder = os.path.join(work, "CDROM", "WIN98")
        os.makedirs(folder)
        open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
        holders = {"few": namespace_holder(work, 0), "many": namespace_holder(os.path.join(work, "many"), args.mounts)}
        xvfb, display = start_xvfb()
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP")}
        env.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"), XDG_RUNTIME_DIR=work)
        for holder in holders.values():  # unmeasured: the caches
            map_ms(holder, program, xmap_time, folder, env)
        times = {"few": [], "many": []}
        for round_ in range(args.rounds):
            for case in (["few", "many"] if round_ % 2 == 0 else ["many", "few"]):
                times[case].append(map_ms(holders[case], program, xmap_time, folder, env))
    finally:
        for holder in holders.values():
            os.kill(holder, signal.SIGTERM)
            os.waitpid(holder, 0)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        subprocess.run(["umount", "--recursive", "--lazy", work])
        shutil.rmtree(work, ignore_errors=True)

    result = {"mount_start": {
        "mounts": args.mounts,
        "map_ms_few": round(statistics.median(times["few"]), 2),
        "map_ms_many": round(statistics.median(times["many"]), 2),
        "ratio": round(statistics.median(m / f for m, f in zip(times["many"], times["few"])), 3),
        "rounds": args.rounds,
    }}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
