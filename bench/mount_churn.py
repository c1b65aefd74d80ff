#!/usr/bin/python3
"""The open dialog on a machine that mounts and unmounts all the time, as a
container host does: thousands of mounts, and a steady stream of mount
events. Measures, round by round, the dialog's share of one core while the
events come, how long Cancel takes to end it while they still come, and its
wake-ups once they stop (0: it waits on nothing but news).

Runs as root in a private mount namespace of its own, so that none of the
mounts is seen outside it and all go with it; for another user it measures
nothing and writes an empty result.

  mount_churn.py WIN98CD OUTPUT.json [--mounts N] [--rate EVENTS_PER_SECOND]
                 [--seconds N] [--rounds N]
"""
import argparse
import ctypes
import glob
import json
import multiprocessing
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from idle_wakeups import context_switches
from mount_namespace import in_private_mount_namespace
from xvfb import start_xvfb

MS_BIND = 4096
LIBC = ctypes.CDLL(None, use_errno=True)
TITLE = "^Please insert Win98 CD$"


def mount_bind(source, target):
    if LIBC.mount(source.encode(), target.encode(), None, MS_BIND, None) != 0:
        raise OSError(ctypes.get_errno(), f"mount --bind {source} {target}")


def unmount(target):
    if LIBC.umount2(target.encode(), 0) != 0:
        raise OSError(ctypes.get_errno(), f"umount {target}")


def churn(source, target, rate, stop, events):
    """Mounts and unmounts target, one event every 1/rate seconds, until stop."""
    interval, mounted = 1.0 / rate, False
    next_at = time.monotonic()
    while not stop.is_set():
        if mounted:
            unmount(target)
        else:
            mount_bind(source, target)
        mounted = not mounted
        events.value += 1
        next_at += interval
        time.sleep(max(0.0, next_at - time.monotonic()))
    if mounted:
        unmount(target)


class Churn:
    """A child process that makes mount events while it runs."""

    def __init__(self, work, rate):
        self.work, self.rate = work, rate
        self.events = multiprocessing.Value("L", 0)

    def __enter__(self):
        self.stop = multiprocessing.Event()
        self.started, self.start_count = time.monotonic(), self.events.value
        self.process = multiprocessing.Process(
            target=churn, args=(os.path.join(self.work, "source"), os.path.join(self.work, "churn"), self.rate,
                                self.stop, self.events))
        self.process.start()
        return self

    def rate_so_far(self):
        return (self.events.value - self.start_count) / (time.monotonic() - self.started)

    def __exit__(self, *exc):
        self.stop.set()
        self.process.join()


class Pointer:
    """The X server's pointer, pressed through XTest from this process, so
    that the time of a click is that of its release, not of a tool's start."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XFlush.argtypes = self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")

    def button(self, pressed):
        self.xtest.XTestFakeButtonEvent(self.display, 1, int(pressed), 0)
        self.x11.XFlush(self.display)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def cpu_seconds(pid):
    """CPU time of every thread of the process, from the scheduler's own count."""
    total = 0
    for path in glob.glob(f"/proc/{pid}/task/*/schedstat"):
        with open(path) as f:
            total += int(f.read().split()[0])
    return total / 1e9


def one_round(program, env, work, rate, seconds):
    """(share of a core under churn, its event rate, Cancel's time in ms, wake-ups a second after)"""
    dialog = subprocess.Popen([program], cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE], env=env,
                                capture_output=True, text=True, timeout=30, check=True).stdout.split()[0]
        time.sleep(1)  # the first paint and whatever start-up leaves behind
        with Churn(work, rate) as events:
            time.sleep(1)  # the stream under way
            before, started = cpu_seconds(dialog.pid), time.monotonic()
            time.sleep(seconds)
            share = (cpu_seconds(dialog.pid) - before) / (time.monotonic() - started)
            achieved = events.rate_so_far()
        time.sleep(1)  # the last news taken in
        switches = context_switches(dialog.pid)
        time.sleep(3)
        wakeups = (context_switches(dialog.pid) - switches) / 3
        pointer = Pointer(env["DISPLAY"])
        with Churn(work, rate):
            subprocess.run(["xdotool", "mousemove", "--window", window, "276", "60"], env=env, check=True)
            time.sleep(1)
            pointer.button(True)
            time.sleep(0.1)
            # The button acts on its release; Cancel has answered once the
            # dialog has ended.
            released = time.monotonic()
            pointer.button(False)
            dialog.wait(timeout=10)
            cancel_ms = (time.monotonic() - released) * 1e3
        pointer.close()
        return share, achieved, cancel_ms, wakeups
    finally:
        if dialog.poll() is None:
            dialog.kill()
            dialog.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--mounts", type=int, default=3000)
    parser.add_argument("--rate", type=float, default=160)
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    if not in_private_mount_namespace(args.output):
        return

    work = tempfile.mkdtemp(prefix="win98cd-churn-")
    subprocess.run(["mount", "-t", "tmpfs", "churn", work], check=True)
    xvfb = None
    try:
        os.mkdir(os.path.join(work, "source"))
        os.mkdir(os.path.join(work, "churn"))
        for i in range(args.mounts):
            target = os.path.join(work, f"m{i}")
            os.mkdir(target)
            mount_bind(os.path.join(work, "source"), target)
        xvfb, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"))
        env.pop("QT_QPA_PLATFORM", None)
        rounds = [one_round(program, env, work, args.rate, args.seconds) for _ in range(args.rounds)]
    finally:
        if xvfb:
            xvfb.terminate()
        subprocess.run(["umount", "--recursive", "--lazy", work])
        shutil.rmtree(work, ignore_errors=True)

    shares, rates, cancels, wakeups = zip(*rounds)
    result = {"mount_churn": {
        "mounts": args.mounts,
        "events_per_second": round(statistics.median(rates), 1),
        "percent_of_a_core_median": round(100 * statistics.median(shares), 2),
        "percent_of_a_core_max": round(100 * max(shares), 2),
        "cancel_ms_median": round(statistics.median(cancels), 1),
        "cancel_ms_max": round(max(cancels), 1),
        "wakeups_per_second_after_churn_max": max(wakeups),
        "rounds": args.rounds,
    }}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
