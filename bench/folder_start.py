#!/usr/bin/python3
"""The dialog started in a large folder, beside the same start in the CD's
folder and beside the least any program must do there: one pass over the
folder's names. Round by round on one Xvfb display, in alternating order:
the dialog in a folder of one file (PRECOPY2.CAB), of 100,000 files (one of
them PRECOPY2.CAB) and of 100,000 sub-folders, each from launch until the
window is mapped; and, timed within a process of their own as the dialog's
reading is within its start, one pass that reads the files' names and one
that reads and keeps the sub-folders' names. What a large folder adds to the
start is its time less the CD folder's in the same round, set against that
round's floor.

  folder_start.py WIN98CD XMAP_TIME FOLDER_PASS OUTPUT.json [--rounds N]

The folders are the benchmarks' own, under $BENCH_DATA.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile

from xvfb import start_xvfb

COUNT = 100000
CD, FILES, FOLDERS = "CD folder", "100,000 files", "100,000 sub-folders"
# What the dialog is told of the desktop: nothing.
SESSION_VARIABLES = ["XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "DBUS_SESSION_BUS_ADDRESS",
                     "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM", "QT_STYLE_OVERRIDE", "QT_IM_MODULE",
                     "AT_SPI_BUS_ADDRESS"]


def start(xmap_time, program, folder, env):
    """(seconds to map, peak RSS KiB)"""
    out = subprocess.run([xmap_time, "--settle", "0", "--", program], cwd=folder, env=env, capture_output=True,
                         text=True, timeout=60, check=True).stdout.split()
    return float(out[0]), int(out[1])


def one_pass(folder_pass, kind, keep):
    """(the folder, seconds of the pass, KiB the kept names took)"""
    out = subprocess.run([folder_pass, kind, str(COUNT)] + (["--keep"] if keep else []), capture_output=True,
                         text=True, timeout=600, check=True).stdout.split()
    return out[0], float(out[1]), int(out[2])


def quartiles(values):
    values = sorted(values)
    return [values[len(values) // 4], values[(3 * len(values)) // 4]]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("win98cd")
    parser.add_argument("xmap_time")
    parser.add_argument("folder_pass")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=21)
    args = parser.parse_args()
    for program in ("win98cd", "xmap_time", "folder_pass"):
        setattr(args, program, os.path.abspath(getattr(args, program)))

    work = tempfile.mkdtemp(prefix="win98cd-folder-start-")
    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items() if k not in SESSION_VARIABLES}
        env.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_STATE_HOME=os.path.join(work, "state"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        cd = os.path.join(work, "CDROM", "WIN98")
        os.makedirs(cd)
        open(os.path.join(cd, "PRECOPY2.CAB"), "w").close()
        files = one_pass(args.folder_pass, "files", False)[0]
        folders = one_pass(args.folder_pass, "folders", False)[0]
        cases = {
            CD: lambda: start(args.xmap_time, args.win98cd, cd, env),
            FILES: lambda: start(args.xmap_time, args.win98cd, files, env),
            FOLDERS: lambda: start(args.xmap_time, args.win98cd, folders, env),
            "files read": lambda: one_pass(args.folder_pass, "files", False)[1:],
            "sub-folders read and kept": lambda: one_pass(args.folder_pass, "folders", True)[1:],
        }
        names = list(cases)
        for name in names:  # warms the caches
            cases[name]()
        rounds = {name: [] for name in names}
        for round_ in range(args.rounds):
            for name in names if round_ % 2 == 0 else reversed(names):
                rounds[name].append(cases[name]())
    finally:
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)

    def measure(case, floor):
        added = [(r[0] - c[0]) * 1e3 for r, c in zip(rounds[case], rounds[CD])]
        floors = [f[0] * 1e3 for f in rounds[floor]]
        ratios = [a / f for a, f in zip(added, floors)]
        return {"map_ms": statistics.median(r[0] * 1e3 for r in rounds[case]),
                "added_ms": statistics.median(added), "added_ms_quartiles": quartiles(added),
                "floor_ms": statistics.median(floors),
                "ratio": statistics.median(ratios), "ratio_quartiles": quartiles(ratios),
                "added_peak_kib": statistics.median(r[1] - c[1] for r, c in zip(rounds[case], rounds[CD])),
                "floor_kept_kib": statistics.median(f[1] for f in rounds[floor])}

    result = {"folder_start": {
        "rounds": args.rounds,
        "cd_map_ms": statistics.median(r[0] * 1e3 for r in rounds[CD]),
        "files": measure(FILES, "files read"),
        "sub_folders": measure(FOLDERS, "sub-folders read and kept"),
    }}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
