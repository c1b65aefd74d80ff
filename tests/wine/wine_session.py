"""One test's world: a Wine prefix of its own copied from the template, an
Xvfb server on the display it picks itself, the program under Wine, and
what a user does to it (xdotool) and sees of it (window_reader.exe, one
process for the whole test, asked over a pipe).

No step waits a set time for the program to act: what a test waits for
it looks at every POLL seconds, until a deadline that only a fault reaches.

Everything lives in one temporary folder; leaving the session ends the
program, the Wine server it started, every other process they started and
the X server, also when the test failed.
"""
import collections
import contextlib
import ctypes
import glob
import os
import pwd
import select
import shutil
import signal
import subprocess
import tempfile
import time

import wine_prefix

DIALOG = "Please insert Win98 CD"
# The application's title, and the class of its window, which carries the
# task-bar button under the title (the message boxes' caption too).
TITLE, APPLICATION = "win98cd", "TApplication"
POLL = 0.05  # seconds between two looks at what a test waits for
ANSWER_SECONDS = 30  # the longest the reader may take to answer, on a loaded machine
PR_SET_CHILD_SUBREAPER = 36  # prctl: orphaned descendants become this process's children


class Failure(Exception):
    pass


# A list's row: its picture is a checksum of the square at its left.
Row = collections.namedtuple("Row", "text selected rect picture")


class Control:
    def __init__(self, kind, rect, text):
        self.kind, self.rect, self.text = kind, rect, text
        self.rows = []
        self.dropped = False

    @property
    def texts(self):
        return [row.text for row in self.rows]

    @property
    def selected(self):
        return next((row.text for row in self.rows if row.selected), None)

    def row(self, text):
        for row in self.rows:
            if row.text == text:
                return row
        raise Failure(f"no row {text!r} among {self.texts}")


class Window:
    """A window as window_reader.exe printed it."""

    def __init__(self, lines):
        self.controls = []
        self.focused = None
        for fields in (line.split("\t") for line in lines.splitlines()):
            kind = fields[0]
            if kind == "window":
                self.rect = tuple(map(int, fields[1:5]))
                self.client = int(fields[5]), int(fields[6])
                focused = int(fields[7])
                self.moving = fields[8] == "1"
                self.state = fields[9]  # normal, maximised or minimised
                self.enabled = fields[10] == "1"
                self.owner = None if fields[11] == "-" else fields[11]  # the owner's window class
            elif kind == "close":
                self.close_box = int(fields[1]), int(fields[2])
            elif kind == "control":
                self.controls.append(Control(fields[2], tuple(map(int, fields[3:7])), fields[7]))
            elif kind == "item":
                self.controls[int(fields[1])].rows.append(Row(fields[9], fields[3] == "1",
                                                              tuple(map(int, fields[4:8])), fields[8]))
            elif kind == "dropped":
                self.controls[int(fields[1])].dropped = fields[2] == "1"
        if focused >= 0:
            self.focused = self.controls[focused]

    def of_kind(self, kind):
        return [c for c in self.controls if c.kind == kind]

    def text(self):
        """The texts of its static controls: a message box's message."""
        return "\n".join(c.text for c in self.of_kind("Static") if c.text)


def centre(rect):
    return (rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2


def own_children():
    """The processes whose parent this process is."""
    me = os.getpid()
    for entry in os.listdir("/proc"):
        with contextlib.suppress(OSError, ValueError):
            with open(f"/proc/{entry}/stat") as stat:
                # pid (command) state parent-pid ...: the command may hold blanks and parentheses.
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == me:
                    yield int(entry)


class Session:
    def __init__(self, template, reader, user=None, define_drive=None):
        """`user`: a normal user to run Wine as, in a prefix of that user's,
        when the caller is root (any other caller is such a user already),
        or None to run it as the caller. `define_drive`: define_drive.exe,
        for define_drive()."""
        self.template, self.reader, self.define_drive_exe = template, reader, define_drive
        self.work = self.app = self.xvfb = self.reader_process = None
        self.last_click, self.last_click_point = 0.0, (-100, -100)
        switch = user is not None and os.geteuid() == 0
        self.user = pwd.getpwnam(user) if switch else pwd.getpwuid(os.geteuid())
        self.as_user = () if not switch else (
            "setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--clear-groups", "--")

    def __enter__(self):
        # What the program starts lives on after it, the Wine server and its
        # services first: their parent, once theirs ends, is this process,
        # which ends them all when the session ends.
        if ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
            raise Failure("cannot adopt the processes that the program leaves")
        self.work = tempfile.mkdtemp(prefix="wine-e2e-", dir=os.path.dirname(self.template))
        try:
            self.prefix = os.path.join(self.work, "prefix")
            wine_prefix.copy_template(self.template, self.prefix)
            os.makedirs(os.path.join(self.work, "tmp"))
            self.env = wine_prefix.wine_environment(self.prefix, os.path.join(self.work, "tmp"))
            if self.as_user:
                self._give_to_user()
            read, write = os.pipe()
            # On its abstract socket alone, never reset: a server that
            # probes display numbers removes the socket files it finds.
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                                          "-nolisten", "tcp", "-nolisten", "unix", "-noreset"],
                                         pass_fds=[write], stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as display:
                number = display.readline().strip()
            if not number:
                raise Failure("Xvfb did not start")
            self.env["DISPLAY"] = ":" + number
        except BaseException:
            self.__exit__()
            raise
        return self

    def _give_to_user(self):
        """The test's folder becomes the user's: every folder and every file
        of its own. The files that the prefix shares with the template
        stay as they are, readable."""
        uid, gid = self.user.pw_uid, self.user.pw_gid
        os.chown(self.work, uid, gid)
        for folder, folders, files in os.walk(self.work):
            for name in folders + files:
                path = os.path.join(folder, name)
                if os.lstat(path).st_nlink == 1 or name in folders:
                    os.lchown(path, uid, gid)

    def __exit__(self, *_):
        for process in (self.reader_process, self.app):
            if process:
                process.kill()
                process.wait()
        if self.reader_process:
            self.reader_process.stdin.close()
            self.reader_process.stdout.close()
        if self.app:
            self.log.close()
        # The Wine server, its services, and anything else still running
        # but the X server; killing a process hands its children over.
        while rest := [pid for pid in own_children() if not self.xvfb or pid != self.xvfb.pid]:
            for pid in rest:
                with contextlib.suppress(ProcessLookupError):
                    os.kill(pid, signal.SIGKILL)
            for pid in rest:
                with contextlib.suppress(ChildProcessError):
                    os.waitpid(pid, 0)
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    # The prefix

    def unix_path(self, windows_path):
        """Where a path on C: lies in the prefix."""
        drive, rest = windows_path.split(":", 1)
        if drive.upper() != "C":
            raise ValueError(windows_path)
        return os.path.join(self.prefix, "drive_c", *[p for p in rest.split("\\") if p])

    def map_drive(self, letter, folder):
        """The drive table's entry: `folder` is the drive's root."""
        os.symlink(folder, os.path.join(self.prefix, "dosdevices", letter.lower() + ":"))

    def define_drive(self, letter, folder):
        """Maps the letter to the host folder `folder` while the program
        runs, telling no window of it. Wine finds a drive's files through
        the prefix's drive table, read afresh, but lists only the drives of
        its device map, made as its server starts: the letter goes into
        both, the map's through the system's call (define_drive.exe)."""
        self.map_drive(letter, folder)
        target = "Z:" + os.path.abspath(folder).replace("/", "\\")
        status, _ = wine_prefix.run([*self.as_user, "wine", self.define_drive_exe, letter + ":", target], self.env)
        if status != 0:
            raise Failure(f"define_drive.exe {letter}: {target} ended with {status}")

    # The program

    def start(self, command, folder, wrapper=()):
        """Starts the command (the program and its arguments) under Wine in
        the host folder `folder`, and waits until it shows its window."""
        self.log = open(os.path.join(self.work, "program.log"), "w")
        self.app = subprocess.Popen([*wrapper, *self.as_user, "wine", *command], cwd=folder, env=self.env, stdout=self.log,
                                    stderr=subprocess.STDOUT)
        # The program starts the prefix's Wine server (in its own mount
        # namespace, when it has one); a reader started before the server
        # is up would race it to name the server's folder.
        deadline = time.monotonic() + 60
        while not glob.glob(os.path.join(self.env["TMPDIR"], "wine-*", "server-*", "socket")):
            if self.app.poll() is not None or time.monotonic() > deadline:
                raise Failure("the program did not start its Wine server:\n" + self.output())
            time.sleep(POLL)
        self.reader_process = subprocess.Popen([*self.as_user, "wine", self.reader], env=self.env, bufsize=0,
                                               stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                               stderr=subprocess.DEVNULL)
        # The dialog, or, started minimised, the application's window alone.
        deadline = time.monotonic() + 60
        while not self.read(DIALOG) and not self.read(TITLE, APPLICATION):
            if self.app.poll() is not None:
                raise Failure(f"the program ended with {self.app.returncode} before it showed a window:\n"
                              + self.output())
            if time.monotonic() > deadline:
                raise Failure("the program showed no window within 60 s")
            time.sleep(POLL)

    def output(self):
        with open(os.path.join(self.work, "program.log")) as log:
            return log.read()

    def read(self, title, kind=None):
        """The window captioned `title` (and of the window class `kind`) as
        it is now, or None."""
        reader = self.reader_process
        try:
            reader.stdin.write((f"{kind}\t" if kind else "").encode() + title.encode() + b"\n")
        except BrokenPipeError:
            raise Failure("the window reader ended")
        answer, deadline = b"", time.monotonic() + ANSWER_SECONDS
        while not answer.endswith(b"\nend\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([reader.stdout], [], [], left)[0]:
                raise Failure(f"the window reader did not answer within {ANSWER_SECONDS} s")
            more = reader.stdout.read(1 << 16)
            if not more:
                raise Failure("the window reader ended")
            answer += more
        return None if answer.startswith(b"none\n") else Window(answer.decode(errors="replace"))

    def wait_for(self, title, seconds=60, kind=None):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            window = self.read(title, kind)
            if window:
                return window
            if self.app.poll() is not None:
                raise Failure(f"the program ended with {self.app.returncode} before {title!r} showed:\n"
                              + self.output())
            time.sleep(POLL)
        raise Failure(f"no window {title!r} within {seconds} s")

    def wait_gone(self, title, seconds=30, kind=None):
        deadline = time.monotonic() + seconds
        while self.read(title, kind):
            if time.monotonic() > deadline:
                raise Failure(f"the window {title!r} is still there")
            time.sleep(POLL)

    def exit_status(self, seconds=30):
        try:
            return self.app.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {seconds} s")

    # What a user does

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env=self.env, check=True)

    def click(self, point, count=1):
        """Clicks `count` times in a row. A click where the one before was
        waits as a person does, so that the two do not make a double-click."""
        self._before_press(point)
        self.xdotool("mousemove", "--sync", *point, "click", "--repeat", count, "--delay", 80, 1)
        self.last_click = time.monotonic()

    def click_on(self, rect, count=1):
        self.click(centre(rect), count)

    def press_and_hold(self, point):
        """The left button pressed at `point` and held, until release()."""
        self._before_press(point)
        self.xdotool("mousemove", "--sync", *point, "mousedown", 1)

    def release(self):
        self.xdotool("mouseup", 1)
        self.last_click = time.monotonic()

    def _before_press(self, point):
        (x, y), (last_x, last_y) = point, self.last_click_point
        since = time.monotonic() - self.last_click
        if abs(x - last_x) <= 4 and abs(y - last_y) <= 4 and since < wine_prefix.DOUBLE_CLICK_SECONDS:
            time.sleep(wine_prefix.DOUBLE_CLICK_SECONDS - since)
        self.last_click_point = point

    def keys(self, *names):
        self.xdotool("key", *names)
