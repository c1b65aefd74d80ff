#!/usr/bin/python3
"""Where the time to the map goes: the bare Qt window stopped at each step
of its start (bare_qt_window --until), timed from the launch to its end, and
to the map as xmap_time reports it, all alternating round by round on one
Xvfb display without a desktop or a session bus. The application is also
made on Qt's offscreen platform, which loads no xcb plug-in and connects to
no X server: the difference is what those cost. A program that does nothing
(/bin/true), started and waited for the same way, is what starting any
program costs here; the first step is counted less that.

  start_ladder.py BUILD_DIR OUTPUT.json [--rounds N]
"""
import argparse
import json
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from xvfb import start_xvfb

STEPS = ["main", "application", "widgets"]


def ended(command, env):
    start = time.perf_counter()
    subprocess.run(command, env=env, check=True)
    return time.perf_counter() - start


def mapped(xmap_time, program, env):
    out = subprocess.run([xmap_time, "--settle", "0", "--", program], env=env, capture_output=True, text=True,
                         check=True).stdout
    return float(out.split()[0])


def libraries(program, env):
    """The shared objects the dynamic linker loads before main."""
    listed = subprocess.run(["ldd", program], env=env, capture_output=True, text=True).stdout
    return sum(1 for line in listed.splitlines() if "=>" in line or line.strip().startswith("/"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("output")
    parser.add_argument("--rounds", type=int, default=31)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "bench", "bare_qt_window")
    xmap_time = os.path.join(os.path.abspath(args.build), "bench", "xmap_time")

    work = tempfile.mkdtemp(prefix="win98cd-ladder-")
    xvfb, display = start_xvfb()
    try:
        env = {k: v for k, v in os.environ.items()
               if k not in ("DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP")}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=work, DBUS_SESSION_BUS_ADDRESS="disabled:")
        cases = {step: (lambda step=step: ended([program, "--until", step], env)) for step in STEPS}
        cases["application, offscreen"] = lambda: ended([program, "--until", "application"],
                                                        dict(env, QT_QPA_PLATFORM="offscreen"))
        cases["nothing"] = lambda: ended(["/bin/true"], env)
        cases["map"] = lambda: mapped(xmap_time, program, env)
        names = list(cases)
        for name in names:  # unmeasured: the caches
            cases[name]()
        times = {name: [] for name in names}
        for round_ in range(args.rounds):
            for name in names[round_ % len(names):] + names[:round_ % len(names)]:
                times[name].append(cases[name]() * 1e3)
        count = libraries(program, env)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)

    def step(later, earlier=None):
        """The median of the rounds' differences."""
        if earlier is None:
            return statistics.median(times[later])
        return statistics.median(a - b for a, b in zip(times[later], times[earlier]))

    result = {"ladder": {
        "steps_ms": [
            ["before main: loading the program, Qt and their libraries", step("main", "nothing")],
            ["QApplication: the xcb plug-in, the X connection and Qt's set-up of it", step("application", "main")],
            ["of which the xcb plug-in and the X connection (against the offscreen platform)",
             step("application", "application, offscreen")],
            ["the five widgets", step("widgets", "application")],
            ["show, until the server maps the window", step("map", "widgets")],
            ["to the map (as the comparison times it)", step("map")],
        ],
        "libraries": count,
        "rounds": args.rounds,
    }}
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
