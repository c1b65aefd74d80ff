#!/usr/bin/python3
"""The dialog while another process of the user holds the drive letters'
lock (a win98cd-path that is stopped or traced holds it for good), beside the
same with the lock free, round by round: the time from launch until the
window is mapped, and the time Cancel takes to end the dialog just after a
file system was mounted. Each start and each mount brings a drive that the
table does not hold yet, so the dialog has letters to store each time.

Runs as root in a private mount namespace of its own, so that none of the
mounts is seen outside it and all go with it; for another user it measures
nothing and writes an empty result.

  letters_lock.py WIN98CD XMAP_TIME OUTPUT.json [--rounds N]
"""
import argparse
import contextlib
import fcntl
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from mount_churn import Pointer, TITLE
from mount_namespace import in_private_mount_namespace
from xvfb import start_xvfb

# Cancel's middle, in the client area as designed.
CANCEL = ("276", "60")


def map_seconds(program, xmap_time, work, env):
    """Launch to map, as the X server reports it."""
    out = subprocess.run([xmap_time, "--settle", "0", "--", program], cwd=work, env=env, capture_output=True,
                         text=True, timeout=60, check=True).stdout
    return float(out.split()[0])


def cancel_after_mount_seconds(program, work, env, mount_point):
    """From the release of Cancel, pressed just after a mount, to the end."""
    dialog = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pointer = None
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(dialog.pid), "--name",
                                 TITLE], env=env, capture_output=True, text=True, timeout=30,
                                check=True).stdout.split()[0]
        subprocess.run(["xdotool", "mousemove", "--window", window, *CANCEL], env=env, check=True)
        time.sleep(1)  # the first paint, and the start's own looks
        pointer = Pointer(env["DISPLAY"])
        os.makedirs(mount_point)
        subprocess.run(["mount", "-t", "tmpfs", "late", mount_point], check=True)
        time.sleep(0.05)  # heard: the dialog is taking the new drive in
        pointer.button(True)
        released = time.monotonic()
        pointer.button(False)
        dialog.wait(timeout=60)
        return time.monotonic() - released
    finally:
        if pointer:
            pointer.close()
        if dialog.poll() is None:
            dialog.kill()
            dialog.wait()
        subprocess.run(["umount", mount_point], stderr=subprocess.DEVNULL)


class HeldLock:
    """The letters' lock, held by this process as another of the user's would."""

    def __init__(self, state):
        folder = os.path.join(state, "win98cd")
        os.makedirs(folder, mode=0o700, exist_ok=True)
        # Only its owner may open it, as the writers make it; one that others
        # may open they would give up for a new one.
        self.fd = os.open(os.path.join(folder, ".drive-letters.lock"), os.O_RDWR | os.O_CREAT, 0o600)

    def __enter__(self):
        fcntl.flock(self.fd, fcntl.LOCK_EX)
        return self

    def __exit__(self, *exc):
        fcntl.flock(self.fd, fcntl.LOCK_UN)


def forget_letters(state):
    try:
        os.unlink(os.path.join(state, "win98cd", "drive-letters"))
    except FileNotFoundError:
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("xmap_time")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    program, xmap_time = os.path.abspath(args.program), os.path.abspath(args.xmap_time)

    if not in_private_mount_namespace(args.output):
        return

    work = tempfile.mkdtemp(prefix="win98cd-letters-lock-")
    subprocess.run(["mount", "-t", "tmpfs", "letters-lock", work], check=True)
    subprocess.run(["mount", "-t", "tmpfs", "media", "/media"], check=True)
    xvfb = None
    try:
        state = os.path.join(work, "state")
        lock = HeldLock(state)
        xvfb, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=state)
        env.pop("QT_QPA_PLATFORM", None)
        maps, cancels = {"free": [], "held": []}, {"free": [], "held": []}
        mounts = 0
        for round_number in range(args.rounds):
            # Alternating which goes first, so that neither always meets a
            # machine just warmed up by the other.
            for held in ([False, True] if round_number % 2 == 0 else [True, False]):
                case = "held" if held else "free"
                forget_letters(state)
                with lock if held else contextlib.nullcontext():
                    maps[case].append(map_seconds(program, xmap_time, work, env))
                    mounts += 1
                    cancels[case].append(
                        cancel_after_mount_seconds(program, work, env, f"/media/late-{mounts}"))
    finally:
        if xvfb:
            xvfb.terminate()
        subprocess.run(["umount", "--recursive", "--lazy", work])
        shutil.rmtree(work, ignore_errors=True)

    def median_ms(values):
        return round(statistics.median(values) * 1e3, 2)

    result = {"letters_lock": {
        "map_ms_free": median_ms(maps["free"]),
        "map_ms_held": median_ms(maps["held"]),
        "map_ratio": round(statistics.median(maps["held"]) / statistics.median(maps["free"]), 3),
        "cancel_after_mount_ms_free": median_ms(cancels["free"]),
        "cancel_after_mount_ms_held": median_ms(cancels["held"]),
        "cancel_after_mount_ms_held_max": round(max(cancels["held"]) * 1e3, 2),
        "cancel_ratio": round(statistics.median(cancels["held"]) / statistics.median(cancels["free"]), 3),
        "rounds": args.rounds,
    }}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
