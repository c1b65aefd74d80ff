#!/usr/bin/python3
"""The dialog as a screen reader meets it: the real program on Xvfb, with a
session bus and the AT-SPI bus of its own, read through pyatspi.

    accessible_tree.py WIN98CD

Exits 77 (skipped) when the buses cannot be started, unless CI=true, where
that is a failure.

The session runs in a mount namespace of its own: what its bus starts (the
desktop portal's document store mounts a FUSE file system in the runtime
folder) is seen by no other test, whose dialogs follow the mount table."""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
CAPTION = "Please insert Win98 CD"
IN_NAMESPACE = "--in-own-mount-namespace"


class CannotStart(Exception):
    """Something the session needs is missing or would not start."""


def wait_for(what, condition, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.05)
    raise AssertionError(f"timed out waiting for {what}")


class Session:
    """Xvfb, a session bus and the AT-SPI bus, each private to this run. Every
    process started here, and whatever those start, is in this process's own
    group and is ended with it; orphans come back to it to be reaped."""

    def __init__(self, work):
        self.work = work
        self.children = []
        try:
            os.setpgid(0, 0)
        except PermissionError:
            pass  # already leading a session, and so a group of our own
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def start(self, argv, **kwargs):
        if not shutil.which(argv[0]):
            raise CannotStart(f"{argv[0]} is not installed")
        child = subprocess.Popen(argv, **kwargs)
        self.children.append(child)
        return child

    def read_fd_line(self, argv, what):
        """Starts a program that prints one line on the given pipe when ready."""
        read_end, write_end = os.pipe()
        child = self.start([a.replace("FD", str(write_end)) for a in argv], pass_fds=(write_end,),
                           stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            line = pipe.readline().strip()
        if not line:
            raise CannotStart(f"{what} did not start (status {child.wait()})")
        return line

    def up(self):
        runtime = os.path.join(self.work, "runtime")
        os.mkdir(runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ.pop("QT_QPA_PLATFORM", None)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        # -noreset: the bus launcher's X connection comes and goes first, and a
        # server that resets then drops the dialog's connection.
        os.environ["DISPLAY"] = ":" + self.read_fd_line(
            ["Xvfb", "-displayfd", "FD", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-nolisten", "unix", "-noreset"], "Xvfb")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.read_fd_line(
            ["dbus-daemon", "--session", "--nofork", "--address=unix:dir=" + self.work, "--print-address=FD"],
            "the session bus")
        launcher = "/usr/libexec/at-spi-bus-launcher"
        if not os.access(launcher, os.X_OK):
            raise CannotStart(f"{launcher} is not installed (at-spi2-core)")
        self.start([launcher, "--launch-immediately"])
        self.enable_accessibility()

    def enable_accessibility(self):
        """What a screen reader does when it starts: the AT-SPI bus's
        IsEnabled, which toolkits watch to decide whether to take part."""
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)

        def set_enabled():
            try:
                bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                              GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", True))),
                              None, Gio.DBusCallFlags.NONE, 2000, None)
                return True
            except GLib.Error:
                return False

        try:
            wait_for("the AT-SPI bus", set_enabled, seconds=10)
        except AssertionError as error:
            raise CannotStart(str(error)) from error

    def down(self):
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        os.killpg(0, signal.SIGTERM)
        deadline = time.monotonic() + 5
        while True:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                if time.monotonic() > deadline:
                    os.killpg(0, signal.SIGKILL)
                time.sleep(0.05)


def find(accessible, role, name=None):
    """The first descendant with the role (and the name, if given)."""
    for child in accessible:
        if child is None:
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        found = find(child, role, name)
        if found:
            return found
    return None


def check_dialog(program, work):
    import pyatspi
    from gi.repository import GLib

    folder = os.path.join(work, "CD", "WIN98")
    os.makedirs(folder)
    open(os.path.join(folder, "PRECOPY2.CAB"), "w").close()
    config = os.path.join(work, "config")
    env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_STATE_HOME=os.path.join(work, "state"))
    # As root, exactly one drive beside C:, as in the dialog's end-to-end
    # wheel cases: in a mount namespace of the program's own, what the
    # machine mounted where drives come from is let go and a stick mounted.
    second_drive = os.geteuid() == 0
    if second_drive:
        mounts = ('mount --make-rprivate / && '
                  'findmnt -rn -o TARGET | grep -E "^/(media|run/media|mnt)/" | sort -r | xargs -r -n 1 umount -l && '
                  'mount -t tmpfs a11y /mnt && mkdir /mnt/stick && mount -t tmpfs a11y-stick /mnt/stick && '
                  'exec "$0"')
        dialog = subprocess.Popen(["unshare", "-m", "sh", "-c", mounts, program], cwd=folder, env=env)
    elif os.environ.get("CI") == "true":
        raise AssertionError("the second drive needs root for a private mount namespace")
    else:
        print("note: not root, so no second drive: the drive box's change is not read")
        dialog = subprocess.Popen([program], cwd=folder, env=env)

    def application():
        if dialog.poll() is not None:
            raise AssertionError(f"the dialog ended at start with status {dialog.returncode}")
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "win98cd" and find(app, "push button", "Cancel"):
                return app
        return None

    app = wait_for("the dialog on the AT-SPI bus", application)
    window = app[0]
    assert window.name == CAPTION, f"window name {window.name!r}"
    assert window.getRoleName() == "frame", f"window role {window.getRoleName()!r}"

    controls = {
        "drive box": find(window, "combo box", "Drive"),
        "folder list": find(window, "list", "Folders"),
        "file list": find(window, "list", "Files matching precopy2.cab: 1"),
        "OK": find(window, "push button", "OK"),
        "Cancel": find(window, "push button", "Cancel"),
    }
    for what, control in controls.items():
        assert control is not None, f"no {what} with its role and name"
    # The drive box: what it is for as its name, the drive shown as its text,
    # which is what a screen reader reads as a combo box's value.
    drive_box = controls["drive box"]
    assert drive_box.description == "The drive whose folders are listed", drive_box.description
    shown = drive_box.queryText()
    assert shown.getText(0, shown.characterCount) == "c:", f"drive box text {shown.getText(0, -1)!r}"
    drive_actions = drive_box.queryAction()
    drive_action_names = [drive_actions.getName(i) for i in range(drive_actions.nActions)]
    assert "ShowMenu" in drive_action_names, f"drive box actions {drive_action_names}"
    drive_list = drive_box[0]
    assert drive_list.getRoleName() == "list", f"drive box child {drive_list.getRoleName()!r}"
    drive_rows = [row.name for row in drive_list if row is not None]
    assert drive_rows[0] == "c:", f"drive rows {drive_rows}"

    files = controls["file list"]
    rows = [row.name for row in files if row is not None]
    assert rows == ["PRECOPY2.CAB"], f"file list rows {rows}"
    folders = [row.name for row in controls["folder list"] if row is not None]
    assert folders[-2:] == ["CD", "WIN98"], f"folder rows {folders}"

    # A change of focus, made through the toolkit as Tab would make it, is
    # announced to whoever listens.
    announced = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            announced.append((event.source.getRoleName(), event.source.name))

    # What a window manager does for a new window: give it the input focus.
    x_window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{CAPTION}$"],
                              capture_output=True, text=True, timeout=20).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True, timeout=20)
    wait_for("the window to be active", lambda: window.getState().contains(pyatspi.STATE_ACTIVE))
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    target = controls["Cancel"]
    loop = GLib.MainLoop()

    def focus_then_wait():
        target.queryComponent().grabFocus()
        GLib.timeout_add(3000, loop.quit)
        return False

    GLib.idle_add(focus_then_wait)
    GLib.timeout_add(50, lambda: ("push button", "Cancel") not in announced or loop.quit())
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, "object:state-changed:focused")
    assert ("push button", "Cancel") in announced, f"focus announcements {announced}"

    # A drive picked with the keyboard reaches the screen reader as the box's
    # new text, and the other way back.
    if second_drive:
        inserted = []

        def on_inserted(event):
            if event.source is not None and event.source.name == "Drive":
                inserted.append(event.any_data)

        pyatspi.Registry.registerEventListener(on_inserted, "object:text-changed:insert")
        for key, drive in (("Down", "d: [stick]"), ("Up", "c:")):
            loop = GLib.MainLoop()

            def focus_then_press(key=key):
                drive_box.queryComponent().grabFocus()
                subprocess.run(["xdotool", "key", key], check=True, timeout=20)
                GLib.timeout_add(3000, loop.quit)
                return False

            GLib.idle_add(focus_then_press)
            GLib.timeout_add(50, lambda drive=drive: drive not in inserted or loop.quit())
            loop.run()
            assert inserted == [drive], f"after {key}, text inserted {inserted}"
            assert shown.getText(0, shown.characterCount) == drive, f"after {key}, {shown.getText(0, -1)!r}"
            assert drive_box.name == "Drive", f"after {key}, drive box name {drive_box.name!r}"
            inserted.clear()
        pyatspi.Registry.deregisterEventListener(on_inserted, "object:text-changed:insert")

    # The drive box's ShowMenu opens the list of drives; Escape closes it.
    drive_actions.doAction(drive_action_names.index("ShowMenu"))
    wait_for("the list of drives to open", lambda: drive_box.getState().contains(pyatspi.STATE_EXPANDED)
             and drive_list.getState().contains(pyatspi.STATE_SHOWING))
    subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=20)
    wait_for("the list of drives to close", lambda: not drive_box.getState().contains(pyatspi.STATE_EXPANDED))

    # OK pressed through the Action interface records the folder and ends.
    ok = controls["OK"].queryAction()
    names = [ok.getName(i) for i in range(ok.nActions)]
    assert "Press" in names, f"OK's actions {names}"
    ok.doAction(names.index("Press"))
    status = dialog.wait(timeout=20)
    assert status == 0, f"exit status {status}"
    record = open(os.path.join(config, "98CD.ini")).read()
    expected = "[Win98CD]\npath=C:" + folder.replace("/", "\\") + "\n"
    assert record == expected, f"record {record!r}"


def own_mount_namespace():
    """The command that runs this script again in a mount namespace of its
    own: root's, or as this user in a user namespace of its own; None when
    neither can be made here."""
    unshare = ["unshare", "--mount", "--propagation", "private"]
    if os.geteuid() != 0:
        unshare[1:1] = ["--user", "--map-current-user"]
    if subprocess.run(unshare + ["true"], stderr=subprocess.DEVNULL).returncode != 0:
        return None
    return unshare + [sys.executable, "-B", os.path.abspath(__file__)]


def main():
    program = os.path.abspath(sys.argv[1])
    required = os.environ.get("CI") == "true"
    if IN_NAMESPACE not in sys.argv:
        command = own_mount_namespace()
        if command is None:
            if required:
                print("FAIL: no mount namespace of its own can be made here (unshare --mount)")
                return 1
            print("SKIP: no mount namespace of its own can be made here (unshare --mount); with CI=true this fails")
            return SKIPPED
        os.execvp(command[0], command + [program, IN_NAMESPACE])
    work = tempfile.mkdtemp(prefix="win98cd-a11y-")
    session = Session(work)
    try:
        try:
            session.up()
            import pyatspi  # noqa: F401  (after the buses: it finds them on import)
        except (CannotStart, ImportError) as error:
            if required:
                print(f"FAIL: the AT-SPI session cannot start: {error}")
                return 1
            print(f"SKIP: the AT-SPI session cannot start here ({error}); with CI=true this fails")
            return SKIPPED
        check_dialog(program, work)
        print("PASS")
        return 0
    except AssertionError as error:
        print(f"FAIL: {error}")
        return 1
    finally:
        session.down()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
