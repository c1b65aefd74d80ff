#!/usr/bin/python3
"""Side-by-side runs against what a user or a script author would pick
instead, alternating the programs round by round on one Xvfb display.

  compare.py BUILD_DIR OUTPUT.json [--rounds N]

Measures time from launch until the X server maps the first window and the
peak memory of win98cd, zenity, a Tk window with the same widgets and a
bare Qt window with them (what Qt Widgets itself costs); and
the time to record the key into a 24 MB file, win98cd's profile service
against crudini --set on a copy of the same file.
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

HERE = os.path.dirname(os.path.abspath(__file__))


def start_xvfb(work):
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    display = b""
    while not display.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        display += chunk
    os.close(read)
    return xvfb, ":" + display.decode().strip()


def launch(build, command, cwd, env):
    out = subprocess.run([os.path.join(build, "bench", "xmap_time"), "--"] + command, cwd=cwd, env=env,
                         capture_output=True, text=True, check=True)
    seconds, rss = out.stdout.split()
    return float(seconds), int(rss)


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
    xvfb, display = start_xvfb(work)
    try:
        env = dict(os.environ, DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"))
        env.pop("QT_QPA_PLATFORM", None)
        folder = os.path.join(work, "CDROM", "WIN98")
        os.makedirs(folder)
        open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
        programs = {
            "win98cd": [os.path.join(build, "win98cd")],
            "zenity": ["zenity", "--file-selection", "--directory"],
            "python3-tk": ["/usr/bin/python3", os.path.join(HERE, "tk_dialog.py")],
            "bare Qt": [os.path.join(build, "bench", "bare_qt_window")],
        }
        launches = {name: [] for name in programs}
        for command in programs.values():  # one unmeasured start each, to warm the caches
            launch(build, command, folder, env)
        for round_ in range(args.rounds):
            names = list(programs)
            if round_ % 2:
                names.reverse()
            for name in names:
                launches[name].append(launch(build, programs[name], folder, env))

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
        xvfb.terminate()
        shutil.rmtree(work, ignore_errors=True)

    result = {
        "launch_seconds": {n: statistics.median(t for t, _ in v) for n, v in launches.items()},
        "peak_rss_kib": {n: statistics.median(r for _, r in v) for n, v in launches.items()},
        "record_24mb_seconds": {n: statistics.median(v) for n, v in records.items()},
        "rounds": args.rounds,
    }
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
