#!/usr/bin/python3
"""Side-by-side runs against what a user or a script author would pick
instead, alternating the programs round by round on one Xvfb display.

  compare.py BUILD_DIR OUTPUT.json [--rounds N]

Measures time from launch until the X server maps the first window, the
peak memory and the memory that is the program's alone when the window is
mapped, of win98cd, a bare Qt window with the same widgets (what Qt Widgets
itself costs) and the peers: zenity, yad, kdialog and a Tk window with the
same widgets. Each runs in two sessions in the same rounds: without a
desktop, and in a GNOME-like one (XDG_CURRENT_DESKTOP=GNOME, with a session
bus whose settings portal prefers dark). Then the time to record the key
into a 24 MB file, win98cd's profile service against crudini --set on a copy
of the same file.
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

HERE = os.path.dirname(os.path.abspath(__file__))


def launch(build, command, cwd, env):
    """(seconds to map, peak RSS KiB, anonymous KiB at the map)"""
    out = subprocess.run([os.path.join(build, "bench", "xmap_time"), "--"] + command, cwd=cwd, env=env,
                         capture_output=True, text=True, check=True)
    seconds, rss, anonymous = out.stdout.split()
    return float(seconds), int(rss), int(anonymous)


def start_portal(build):
    """A settings portal on a private session bus: (process, bus address)."""
    portal = subprocess.Popen([os.path.join(build, "bench", "portal_for_bench"), "1"], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True)
    address = portal.stdout.readline().strip()
    if not address:
        sys.exit("the settings portal did not start")
    return portal, address


# What tells a program which desktop it is in, or which theme to load.
SESSION_VARIABLES = ["XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                     "KDE_FULL_SESSION", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM",
                     "QT_STYLE_OVERRIDE", "GTK_THEME", "QT_IM_MODULE", "GTK_IM_MODULE"]


def sessions(work, display, bus):
    base = {k: v for k, v in os.environ.items() if k not in SESSION_VARIABLES}
    base.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                XDG_STATE_HOME=os.path.join(work, "state"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(base["XDG_RUNTIME_DIR"], mode=0o700)
    return {"no desktop": base,
            "GNOME-like": dict(base, XDG_CURRENT_DESKTOP="GNOME", DBUS_SESSION_BUS_ADDRESS=bus)}


def record_ours(build, path, value):
    start = time.perf_counter()
    subprocess.run([os.path.join(build, "bench", "record_key"), path, "Win98CD", "path", value], check=True)
    return time.perf_counter() - start


def record_crudini(path, value):
    start = time.perf_counter()
    subprocess.run(["crudini", "--set", path, "Win98CD", "path", value], check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=15)
    parser.add_argument("--record-rounds", type=int, default=4, help="crudini takes about 40 s a round")
    parser.add_argument("--ini", required=True, help="the 24 MB initialization file")
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    work = tempfile.mkdtemp(prefix="win98cd-compare-")
    xvfb, display = start_xvfb()
    portal, bus = start_portal(build)
    try:
        envs = sessions(work, display, bus)
        folder = os.path.join(work, "CDROM", "WIN98")
        os.makedirs(folder)
        open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
        programs = {
            "win98cd": [os.path.join(build, "win98cd")],
            "bare Qt": [os.path.join(build, "bench", "bare_qt_window")],
            "zenity": ["zenity", "--file-selection", "--directory"],
            "yad": ["yad", "--file", "--directory"],
            "kdialog": ["kdialog", "--getexistingdirectory"],
            "python3-tk": ["/usr/bin/python3", os.path.join(HERE, "tk_dialog.py")],
        }
        cases = [(session, name) for name in programs for session in envs]
        launches = {case: [] for case in cases}
        for session, name in cases:  # one unmeasured start each, to warm the caches
            launch(build, programs[name], folder, envs[session])
        for round_ in range(args.rounds):
            order = cases if round_ % 2 == 0 else list(reversed(cases))
            for session, name in order:
                launches[session, name].append(launch(build, programs[name], folder, envs[session]))

        ours, theirs = os.path.join(work, "ours.ini"), os.path.join(work, "theirs.ini")
        shutil.copyfile(args.ini, ours)
        shutil.copyfile(args.ini, theirs)
        records = {"win98cd": [], "crudini": []}
        for round_ in range(args.record_rounds):
            value = "D:\\WIN98" if round_ % 2 else "E:\\WIN98"
            runs = [("win98cd", lambda: record_ours(build, ours, value)),
                    ("crudini", lambda: record_crudini(theirs, value))]
            if round_ % 2:
                runs.reverse()
            for name, run in runs:
                records[name].append(run())
    finally:
        portal.stdin.close()
        portal.wait()
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)

    def median_of(index):
        by_session = {}
        for (session, name), values in launches.items():
            by_session.setdefault(session, {})[name] = statistics.median(v[index] for v in values)
        return by_session

    result = {
        "launch_seconds": median_of(0),
        "peak_rss_kib": median_of(1),
        "anonymous_at_map_kib": median_of(2),
        "record_24mb_seconds": {n: statistics.median(v) for n, v in records.items()},
        "rounds": args.rounds,
    }
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
