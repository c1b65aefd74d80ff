#!/usr/bin/python3
"""Side-by-side runs against what a user or a script author would pick
instead, alternating the programs round by round on one Xvfb display.

  compare.py BUILD_DIR OUTPUT.json --ini FILE [--rounds N]

Measures time from launch until the X server maps the first window, the
peak memory and the memory that is the program's alone when the window is
mapped (with where it lies), of win98cd, a bare Qt window with the same
widgets (what Qt Widgets itself costs), a Tk window with the same widgets
(what Tk itself costs) and the peers, the folder choosers a script would
show instead: zenity, yad, kdialog, Python's askdirectory and Tk's own
tk_chooseDirectory under wish. Each runs in four sessions in the same
rounds: without a desktop and without a session bus, without a desktop with
a fresh one, in a GNOME-like one (XDG_CURRENT_DESKTOP=GNOME) on that bus,
and on a bus whose accessibility bus and settings portal already run, as on
any desktop once a GTK program has started (one is run on it first), on an
X display of its own, where the accessibility bus names itself. The buses
are private, with a settings portal that prefers dark. In the same rounds again, the dialog without each lever of
its start that it keeps, and with each that it leaves out. Then the time to
record the key into a 24 MB file, win98cd's profile service against
crudini --set on a copy of the same file.
"""
import argparse
import ctypes
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import signal
import time

from xvfb import start_xvfb

HERE = os.path.dirname(os.path.abspath(__file__))
PLAIN, BUS, GNOME = "no desktop, no bus", "no desktop, session bus", "GNOME-like"
ACCESSIBLE = "bus with accessibility and portal running"
ALL = (PLAIN, BUS, GNOME)

# The levers of the dialog's start: each kept one undone, each one left out
# done, by the environment, in the sessions where it can make a difference.
# A variable the user sets is one the start leaves as it is.
LEVERS = [
    {"name": "Qt's own GNOME theme instead of its GTK 3 one", "kept": True,
     "gives_up": "GTK's system font for message boxes and GTK's cursor blink time",
     "environment": {GNOME: {"QT_QPA_PLATFORMTHEME": "gtk3"}}},
    # Undone, fontconfig starts itself, on the main thread, when Qt asks for
    # the first font: the thread below is undone with it.
    {"name": "fontconfig's configuration read by the start, without its template folder "
             "(undone: fontconfig reads all of it, on the main thread, when Qt first asks)", "kept": True,
     "gives_up": "nothing: those files change no font, fontconfig reads them only to list them",
     "environment": {s: {"FC_DEBUG": "0"} for s in ALL}},
    # Fusion is the style the dialog has anyway; named, it has the start read
    # the configuration before Qt starts.
    {"name": "fontconfig's configuration read beside Qt's start, on a thread", "kept": True,
     "gives_up": "nothing; with a theme or style the user names it is read before Qt starts, as here",
     "environment": {s: {"QT_STYLE_OVERRIDE": "fusion"} for s in ALL}},
    {"name": "no input-method plug-in", "kept": True,
     "gives_up": "dead keys, the Compose key and input methods in the lists' type-ahead search; "
                 "an input method the user names is loaded",
     "environment": {s: {"QT_IM_MODULE": "compose"} for s in ALL}},
    {"name": "no dbus-launch fork where no bus can be found", "kept": True,
     "gives_up": "nothing: the fork would find no dbus-launch to run",
     "environment": {PLAIN: {"DBUS_SESSION_BUS_ADDRESS": "autolaunch:"}}},
    {"name": "no XInput 2 (QT_XCB_NO_XI2)", "kept": False,
     "gives_up": "touch screens, tablets and smooth scrolling",
     "environment": {PLAIN: {"QT_XCB_NO_XI2": "1"}}},
    {"name": "Qt's own event loop instead of GLib's (QT_NO_GLIB)", "kept": False,
     "gives_up": "GLib's sources in the process, which nothing in it adds",
     "environment": {PLAIN: {"QT_NO_GLIB": "1"}}},
    {"name": "one heap for all threads (MALLOC_ARENA_MAX=1)", "kept": False,
     "gives_up": "nothing a user sees",
     "environment": {s: {"MALLOC_ARENA_MAX": "1"} for s in ALL}},
]


def launch(build, command, cwd, env):
    """(seconds to map, peak RSS KiB, anonymous KiB at the map, and that in
    libraries, heap and elsewhere)"""
    out = subprocess.run([os.path.join(build, "bench", "xmap_time"), "--settle", "0.3", "--where", "--"] + command, cwd=cwd,
                         env=env, capture_output=True, text=True, check=True)
    seconds, *kib = out.stdout.split()
    return (float(seconds),) + tuple(int(k) for k in kib)


def start_portal(build, *options, env=None):
    """A settings portal on a private session bus: (process, bus address)."""
    portal = subprocess.Popen([os.path.join(build, "bench", "portal_for_bench"), "1", *options], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, text=True, env=env)
    address = portal.stdout.readline().strip()
    if not address:
        sys.exit("the settings portal did not start")
    return portal, address


def start_accessible_bus(build, work):
    """A bus of its own X display, with the settings portal, on which one GTK
    program has run, as on a desktop: it starts the accessibility bus, which
    names itself on the display too. (Xvfb, portal, DISPLAY, address, runtime folder)"""
    xvfb, display = start_xvfb()
    runtime = os.path.join(work, "accessible-runtime")
    os.makedirs(runtime, mode=0o700)
    # What the bus starts gets the bus's environment.
    env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(work, "config"))
    portal, address = start_portal(build, "--services", env=env)
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    subprocess.run(["zenity", "--info", "--timeout=1", "--text=started"], env=env, capture_output=True)
    owner = subprocess.run(["dbus-send", "--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                            "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                           env=env, capture_output=True, text=True).stdout
    if "true" not in owner:
        sys.exit("the GTK program started no accessibility bus")
    return xvfb, portal, display, address, runtime


def adopt_orphans():
    """What the buses start is left to this process when they end."""
    PR_SET_CHILD_SUBREAPER = 36
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def end_orphans():
    """Ends what the buses started and left to this process, by their ids."""
    mine = []
    for stat in os.listdir("/proc"):
        if stat.isdigit():
            try:
                with open(f"/proc/{stat}/stat") as f:
                    if int(f.read().rsplit(")", 1)[1].split()[1]) == os.getpid():
                        mine.append(int(stat))
            except (OSError, IndexError, ValueError):
                pass
    for pid in mine:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    for pid in mine:
        try:
            os.waitpid(pid, 0)
        except ChildProcessError:
            pass


# What tells a program which desktop it is in, or which theme to load.
SESSION_VARIABLES = ["XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                     "KDE_FULL_SESSION", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM",
                     "QT_STYLE_OVERRIDE", "GTK_THEME", "QT_IM_MODULE", "GTK_IM_MODULE", "AT_SPI_BUS_ADDRESS",
                     "FC_DEBUG", "QT_XCB_NO_XI2", "QT_NO_GLIB", "MALLOC_ARENA_MAX"]


def sessions(work, display, bus, accessible):
    base = {k: v for k, v in os.environ.items() if k not in SESSION_VARIABLES}
    base.update(DISPLAY=display, XDG_CONFIG_HOME=os.path.join(work, "config"),
                XDG_STATE_HOME=os.path.join(work, "state"), XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(base["XDG_RUNTIME_DIR"], mode=0o700)
    accessible_display, accessible_bus, accessible_runtime = accessible
    return {PLAIN: base, BUS: dict(base, DBUS_SESSION_BUS_ADDRESS=bus),
            GNOME: dict(base, XDG_CURRENT_DESKTOP="GNOME", DBUS_SESSION_BUS_ADDRESS=bus),
            ACCESSIBLE: dict(base, DISPLAY=accessible_display, DBUS_SESSION_BUS_ADDRESS=accessible_bus,
                             XDG_RUNTIME_DIR=accessible_runtime)}


def record_ours(build, path, value):
    start = time.perf_counter()
    subprocess.run([os.path.join(build, "bench", "record_key"), path, "Win98CD", "path", value], check=True)
    return time.perf_counter() - start


def record_crudini(path, value):
    start = time.perf_counter()
    subprocess.run(["crudini", "--set", path, "Win98CD", "path", value], check=True)
    return time.perf_counter() - start


def alternating(cases, rounds, run):
    """{case: [result per round]}, each round in the other order, after one
    unmeasured run each that warms the caches."""
    results = {case: [] for case in cases}
    for case in cases:
        run(case)
    for round_ in range(rounds):
        for case in cases if round_ % 2 == 0 else list(reversed(cases)):
            results[case].append(run(case))
    return results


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
    adopt_orphans()
    xvfb, display = start_xvfb()
    portal = accessible_xvfb = accessible_portal = None
    try:
        portal, bus = start_portal(build)
        accessible_xvfb, accessible_portal, *accessible = start_accessible_bus(build, work)
        envs = sessions(work, display, bus, accessible)
        folder = os.path.join(work, "CDROM", "WIN98")
        os.makedirs(folder)
        open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
        programs = {
            "win98cd": [os.path.join(build, "win98cd")],
            "bare Qt": [os.path.join(build, "bench", "bare_qt_window")],
            "zenity": ["zenity", "--file-selection", "--directory"],
            "yad": ["yad", "--file", "--directory"],
            "kdialog": ["kdialog", "--getexistingdirectory"],
            "Tk window": ["/usr/bin/python3", os.path.join(HERE, "tk_dialog.py")],
            "python3 askdirectory": ["/usr/bin/python3", os.path.join(HERE, "tk_ask_directory.py")],
            "wish": ["wish", os.path.join(HERE, "tk_choose_directory.tcl")],
        }
        # (session, program, lever index or None)
        cases = [(s, name, None) for name in programs for s in envs]
        cases += [(s, "win98cd", i) for i, lever in enumerate(LEVERS) for s in lever["environment"]]

        def run(case):
            session, name, lever = case
            env = dict(envs[session], **(LEVERS[lever]["environment"][session] if lever is not None else {}))
            return launch(build, programs[name], folder, env)

        launches = alternating(cases, args.rounds, run)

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
            for name, run_one in runs:
                records[name].append(run_one())
    finally:
        for bus_portal in (portal, accessible_portal):
            if bus_portal:
                bus_portal.stdin.close()
                bus_portal.wait()
        for server in (xvfb, accessible_xvfb):
            if server:
                server.terminate()
                server.wait()
        end_orphans()
        shutil.rmtree(work, ignore_errors=True)

    def by_program(index):
        """{session: {program: median}}"""
        return {s: {n: statistics.median(v[index] for v in launches[s, n, None]) for n in programs} for s in envs}

    def by_session(index, lever):
        """{session: median} of the dialog with the lever changed"""
        return {s: statistics.median(v[index] for v in launches[s, "win98cd", lever])
                for s in LEVERS[lever]["environment"]}

    def quartiles(session, name):
        values = sorted(v[0] for v in launches[session, name, None])
        return [values[len(values) // 4], values[(3 * len(values)) // 4]]

    result = {
        "launch_seconds": by_program(0),
        "peak_rss_kib": by_program(1),
        "anonymous_at_map_kib": by_program(2),
        "anonymous_where_kib": {where: by_program(i) for i, where in ((3, "libraries"), (4, "heap"), (5, "other"))},
        "launch_quartiles_seconds": {s: {n: quartiles(s, n) for n in programs} for s in envs},
        "levers": [dict(name=lever["name"], kept=lever["kept"], gives_up=lever["gives_up"],
                        launch_seconds=by_session(0, i), anonymous_at_map_kib=by_session(2, i))
                   for i, lever in enumerate(LEVERS)],
        "record_24mb_seconds": {n: statistics.median(v) for n, v in records.items()},
        "rounds": args.rounds,
    }
    with open(args.output, "w") as out:
        json.dump(result, out, indent=2)
    print(json.dumps(result, indent=2))


if __name__ == "__main__":
    main()
