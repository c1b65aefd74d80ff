"""A window manager on the session's X server (openbox), as a desktop has
one, and what it and a task bar read of the program's windows: the
managed clients (_NET_CLIENT_LIST), each one's name, icon name, icon and
state (xprop). A task bar shows a button for each client that does not
ask to be left out of it (_NET_WM_STATE_SKIP_TASKBAR)."""
import os
import re
import subprocess
import time

from wine_session import POLL, Failure

PATIENCE = 30  # seconds the window manager may take to act on a loaded machine


def managed_prefix(session):
    """Wine leaves the prefix's windows to the window manager, as on a
    desktop (the tests' template keeps them its own): set in the copy's
    registry before its server starts."""
    path = os.path.join(session.prefix, "user.reg")
    with open(path) as registry:
        text = registry.read()
    if '"Managed"="N"' not in text:
        raise Failure("the prefix does not keep its windows from a window manager")
    with open(path, "w") as registry:
        registry.write(text.replace('"Managed"="N"', '"Managed"="Y"'))


def xprop(session, *arguments):
    return subprocess.run(["xprop", *arguments], env=session.env, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout


def start(session):
    """Openbox on the session's display, its files in the session's home;
    returns once it manages the screen. The session ends it."""
    subprocess.Popen(["openbox", "--sm-disable"], env=session.env, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL)
    until(lambda: "window id" in xprop(session, "-root", "_NET_SUPPORTING_WM_CHECK") or "not yet",
          "openbox does not manage the screen")
    managed_prefix(session)


def until(check, what):
    deadline = time.monotonic() + PATIENCE
    while (seen := check()) is not True:
        if time.monotonic() > deadline:
            raise Failure(f"{what}: {seen}")
        time.sleep(POLL)


class Client:
    """A managed window as a task bar reads it."""

    def __init__(self, session, window):
        self.window = window
        text = xprop(session, "-id", window, "WM_NAME", "_NET_WM_NAME", "WM_ICON_NAME", "_NET_WM_ICON_NAME",
                     "_NET_WM_STATE", "WM_TRANSIENT_FOR", "_NET_WM_ICON")
        self.name, self.net_name = _string(text, "WM_NAME"), _string(text, "_NET_WM_NAME")
        # Where the window names none of its own in UTF-8, the other.
        self.icon_name = _string(text, "_NET_WM_ICON_NAME") or _string(text, "WM_ICON_NAME")
        state = re.search(r"^_NET_WM_STATE\(ATOM\) = (.+)$", text, re.M)
        self.state = set(state.group(1).split(", ")) if state else set()
        transient = re.search(r"^WM_TRANSIENT_FOR\(WINDOW\): window id # (0x[0-9a-f]+)", text, re.M)
        self.transient_for = transient.group(1) if transient else None
        self.has_icon = bool(re.search(r"^_NET_WM_ICON\(CARDINAL\) = ", text, re.M))

    @property
    def on_task_bar(self):
        return "_NET_WM_STATE_SKIP_TASKBAR" not in self.state

    def __repr__(self):
        return f"<{self.window} {self.name!r} state {sorted(self.state)} for {self.transient_for}>"


def _string(text, name):
    found = re.search(rf'^{name}\([A-Z_0-9]+\) = "(.*)"$', text, re.M)
    return found.group(1) if found else None


def clients(session):
    """The windows the window manager manages now."""
    found = re.search(r"window id # (.*)$", xprop(session, "-root", "_NET_CLIENT_LIST"), re.M)
    return [Client(session, window) for window in found.group(1).split(", ")] if found else []


def active(session):
    """The client the window manager has given the focus, or None."""
    found = re.search(r"window id # (0x[0-9a-f]+)", xprop(session, "-root", "_NET_ACTIVE_WINDOW"))
    return found.group(1) if found and int(found.group(1), 16) else None


def input_focus(session):
    """The window that has the X server's input focus (xdotool's answer)."""
    found = subprocess.run(["xdotool", "getwindowfocus"], env=session.env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True).stdout.strip()
    return hex(int(found)) if found.isdigit() else found


def task_bar(session):
    """The clients a task bar shows a button for."""
    return [client for client in clients(session) if client.on_task_bar]
