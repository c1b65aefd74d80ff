#!/usr/bin/python3
"""One OK through the real dialog into an initialization file of 1 GB,
timed from the click to the end of the process, less the same into 1 KB:
what the size of the file adds to a user's OK, for setting beside the
profile service's own figure. A Cancel is timed the same way, in the same
rounds: what the click (xdotool's own start takes some 100 ms of it) and the
end of the process cost, which OK less Cancel leaves out.

  record_through_dialog.py WIN98CD BENCH_DATA OUTPUT.json [--rounds N]

BENCH_DATA holds the benchmarks' initialization files (ini-1024 and
ini-1073741824, key at the end). Each is copied once, flushed, and then
written by the dialog round after round, the two sizes alternating and
each OK recording the other of two folders, so that every OK really
rewrites the file, as the benchmark's runs do.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from xvfb import start_xvfb

SIZES = {"1 KB": 1 << 10, "1 GB": 1 << 30}
# The buttons' middles, in the client area as designed.
OK_BUTTON = ("276", "28")
CANCEL_BUTTON = ("276", "60")
CANCEL = "Cancel"


def copy_flushed(source, target):
    shutil.copyfile(source, target)
    with open(target, "rb+") as f:
        os.fsync(f.fileno())


def one_click(program, folder, env, button):
    """Seconds from the click on the button to the end of the dialog."""
    dialog = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(dialog.pid)], env=env,
                               capture_output=True, text=True, timeout=20)
        window = found.stdout.split()[0]
        time.sleep(0.3)  # the first paint, and the focus, before the click
        start = time.perf_counter()
        subprocess.run(["xdotool", "mousemove", "--window", window, *button, "click", "1"], env=env, check=True)
        if dialog.wait(timeout=120) != 0:
            sys.exit(f"the dialog ended with status {dialog.returncode}")
        return time.perf_counter() - start
    finally:
        if dialog.poll() is None:
            dialog.kill()
            dialog.wait()


def recorded(record, folder):
    with open(record, "rb") as f:
        f.seek(max(0, os.path.getsize(record) - 512))
        tail = f.read().decode(errors="replace")
    return tail.rstrip("\r\n").endswith(folder.replace("/", "\\"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("data")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    program = os.path.abspath(args.program)

    # Beside the benchmarks' files: the same file system, the same disk.
    work = tempfile.mkdtemp(prefix="dialog-record-", dir=args.data)
    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP")}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=os.path.join(work, "runtime"),
                   XDG_STATE_HOME=os.path.join(work, "state"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        folders = []
        for name in ("A", "B"):
            folder = os.path.join(work, name, "WIN98")
            os.makedirs(folder)
            open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
            folders.append(folder)
        configs = {}
        for label, size in SIZES.items():
            configs[label] = os.path.join(work, "config-" + str(size))
            os.makedirs(configs[label])
            copy_flushed(os.path.join(args.data, f"ini-{size}"), os.path.join(configs[label], "98CD.ini"))

        cases = list(SIZES) + [CANCEL]
        times = {label: [] for label in cases}
        # Round -1 is unmeasured: the first OK into each file.
        for round_ in range(-1, args.rounds):
            folder = folders[round_ % 2]
            for label in cases[round_ % 3:] + cases[:round_ % 3]:
                if label == CANCEL:
                    seconds = one_click(program, folder, dict(env, XDG_CONFIG_HOME=configs["1 KB"]), CANCEL_BUTTON)
                else:
                    seconds = one_click(program, folder, dict(env, XDG_CONFIG_HOME=configs[label]), OK_BUTTON)
                    if not recorded(os.path.join(configs[label], "98CD.ini"), folder):
                        sys.exit(f"OK did not record {folder} into the {label} file")
                if round_ >= 0:
                    times[label].append(seconds)
    finally:
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)

    result = {"dialog_ok_seconds": {label: statistics.median(values) for label, values in times.items()},
              # OK less the Cancel of the same round: what recording adds to the click and the end.
              "dialog_ok_less_cancel_seconds": {
                  label: statistics.median(ok - cancel for ok, cancel in zip(times[label], times[CANCEL]))
                  for label in SIZES},
              "dialog_ok_range_seconds": {label: [min(values), max(values)] for label, values in times.items()},
              "dialog_ok_rounds": args.rounds}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
