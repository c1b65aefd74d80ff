#!/usr/bin/python3
"""How often the dialog wakes up while nobody touches it: the context
switches of all its threads over an idle minute on an Xvfb display, per
second. An idle dialog waits for the X server, the mount table and udev, and
for nothing else, so this stays at 0; a timer would show here, also one
that fires once, like that of Qt's thread pool, which lets its idle threads
go 30 s after they last worked.

  idle_wakeups.py WIN98CD OUTPUT.json [--seconds N] [--max PER_SECOND]

Exits with 1 when the figure is above --max (0).
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb


def context_switches(pid):
    """Voluntary and involuntary switches of every thread of the process."""
    total = 0
    for status in glob.glob(f"/proc/{pid}/task/*/status"):
        with open(status) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("output")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--max", type=float, default=0)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="win98cd-idle-")
    xvfb, display = start_xvfb()
    dialog = None
    try:
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"))
        env.pop("QT_QPA_PLATFORM", None)
        dialog = subprocess.Popen([os.path.abspath(args.program)], cwd=work, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Please insert Win98 CD$"],
                       env=env, stdout=subprocess.DEVNULL, timeout=20, check=True)
        time.sleep(1)  # the first paint and whatever start-up leaves behind
        before = context_switches(dialog.pid)
        time.sleep(args.seconds)
        after = context_switches(dialog.pid)
    finally:
        if dialog:
            dialog.terminate()
            dialog.wait()
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)

    result = {"idle_wakeups_per_second": (after - before) / args.seconds, "seconds": args.seconds}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))
    return 1 if result["idle_wakeups_per_second"] > args.max else 0


if __name__ == "__main__":
    sys.exit(main())
