#!/usr/bin/python3
"""The Windows program's start under Wine beside its floor, a bare Win32
window with the same five controls (bare_win32_window.exe), alternating
the two round by round on one Xvfb display, at Windows 98 and at Windows 10.

  wine_start.py XMAP_TIME WINDOWS_BUILD_DIR OUTPUT.json [--rounds N]

Each start is timed from launch until the X server maps the window
(bench/xmap_time), with the peak memory of the Windows process and its
memory of its own when the window is mapped. Each version's prefix and its
Wine server are made once and kept running across its rounds, as they are
on a desktop where Wine is in use, so that what is measured is the
program's own start. Both start in the CD folder of a CD-ROM drive D:.
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.dirname(HERE), os.path.join(os.path.dirname(HERE), "..", "tests", "wine")]
import wine_prefix  # noqa: E402
from xvfb import start_xvfb  # noqa: E402

OURS, FLOOR = "win98cd.exe", "bare Win32"
VERSIONS = ("win98", "win10")


def launch(xmap_time, exe, folder, env):
    """(seconds to map, peak RSS KiB, anonymous KiB at the map)"""
    status, out = wine_prefix.run([xmap_time, "--", "wine", exe], env, cwd=folder)
    if status != 0:
        sys.exit(f"{exe} did not show its window under Wine")
    seconds, rss, anonymous = out.split()
    return float(seconds), int(rss), int(anonymous)


def prepared_prefix(work, version, cd):
    """A prefix at `version` with the CD as D:, its server running."""
    template = os.path.join(work, version)
    wine_prefix.make_template(template, version)
    prefix = os.path.join(template, "prefix")
    os.symlink(cd, os.path.join(prefix, "dosdevices", "d:"))
    server = os.path.join(template, "server")
    os.makedirs(server)
    env = wine_prefix.wine_environment(prefix, server)
    subprocess.run(["wineserver", "-p"], env=env, check=True)
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("xmap_time")
    parser.add_argument("build")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=30)
    args = parser.parse_args()
    xmap_time = os.path.abspath(args.xmap_time)  # run from the CD's folder
    programs = {OURS: os.path.join(os.path.abspath(args.build), "win98cd.exe"),
                FLOOR: os.path.join(os.path.abspath(args.build), "bench", "wine", "bare_win32_window.exe")}

    work = tempfile.mkdtemp(prefix="win98cd-wine-bench-")
    xvfb, display = start_xvfb()
    launches = {(version, name): [] for version in VERSIONS for name in programs}
    try:
        cd = os.path.join(work, "cd")
        folder = os.path.join(cd, "WIN98")
        os.makedirs(folder)
        open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
        with open(os.path.join(cd, ".windows-label"), "w") as label:
            label.write("WIN98\n")
        # One version after the other: every Wine process on the display
        # hears of every window mapped there, so a second prefix's services
        # would slow down whichever program follows a switch.
        for version in VERSIONS:
            env = dict(prepared_prefix(work, version, cd), DISPLAY=display)
            try:
                for exe in programs.values():  # one unmeasured start each: the services, the caches
                    launch(xmap_time, exe, folder, env)
                for round_ in range(args.rounds):
                    for name in programs if round_ % 2 == 0 else reversed(programs):
                        launches[version, name].append(launch(xmap_time, programs[name], folder, env))
            finally:
                subprocess.run(["wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
                subprocess.run(["wineserver", "-w"], env=env, stderr=subprocess.DEVNULL)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    def median_of(index):
        by_version = {}
        for (version, name), values in launches.items():
            by_version.setdefault(version, {})[name] = statistics.median(v[index] for v in values)
        return by_version

    def ratio_of(index):
        """The median of the rounds' own ratios, ours to the floor's."""
        return {version: statistics.median(ours[index] / floor[index] for ours, floor in
                                           zip(launches[version, OURS], launches[version, FLOOR]))
                for version in VERSIONS}

    result = {"wine": {"launch_seconds": median_of(0), "peak_rss_kib": median_of(1),
                       "anonymous_at_map_kib": median_of(2),
                       "ratios": {"launch_seconds": ratio_of(0), "peak_rss_kib": ratio_of(1),
                                  "anonymous_at_map_kib": ratio_of(2)},
                       "rounds": args.rounds,
                       "wine_version": subprocess.run(["wine", "--version"], capture_output=True,
                                                      text=True).stdout.strip()}}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
