"""What a person does to the dialog and what they see of it: keys and
clicks through xdotool, and the dialog's controls as window_reader.exe
reads them, each found where the form places it.

A step waits for what it did to show before the next one; what should
show nothing (a key or click that does nothing, the program that goes on
running) is waited for as a person would make sure of it: by taking the
dialog by its caption, which it lets move only once it has handled all
that came before."""
import errno
import os
import signal
import time

from wine_session import APPLICATION, DIALOG, POLL, TITLE, Failure

MESSAGE_BOX = "#32770"  # the window class of a message box
# Where the form puts each control in the client area, at 96 pixels per
# inch: the system class it is built on and its left, top, width, height
# (a combo box's height is its font's, not the form's).
LAYOUT = {
    "files": ("ListBox", 8, 16, 225, 17),
    "folders": ("ListBox", 8, 48, 225, 177),
    "drives": ("ComboBox", 8, 232, 225, None),
    "OK": ("Button", 240, 16, 73, 25),
    "Cancel": ("Button", 240, 48, 73, 25),
}
DESIGNED_WINDOW = (328, 132, 328 + 328, 132 + 290)
PATIENCE = 30  # seconds a change on the screen may take on a loaded machine
# Where the caption is taken, from the window's left: two places by turns,
# so that two takes in a row never make a double-click.
CAPTION_HOLDS = (80, 100)


class Dialog:
    """The dialog's controls by name."""

    def __init__(self, window):
        self.window = window
        for name, (kind, left, top, _, _) in LAYOUT.items():
            found = [c for c in window.of_kind(kind)
                     if (c.rect[0] - window.client[0], c.rect[1] - window.client[1]) == (left, top)]
            if len(found) != 1:
                raise Failure(f"no {kind} at {left},{top} for {name}: "
                              + ", ".join(f"{c.kind} {c.rect}" for c in window.controls))
            setattr(self, name if name[0].islower() else name.lower(), found[0])

    def control(self, name):
        return getattr(self, name.lower())

    def focused(self):
        """The name of the control with the keyboard focus, or None."""
        return next((name for name in LAYOUT if self.window.focused is self.control(name)), None)


class User:
    def __init__(self, session, disc=None):
        self.session = session
        self.disc = disc  # the host folder of a drive of disc_drive.py, whose disc can be taken out
        self.caption_takes = 0

    def take_disc_out(self):
        """Signals disc_drive.py, and waits until the drive, seen from the
        program's mount namespace, fails to list its root."""
        self.expect(self.disc, "the case has no disc to take out")
        self.session.app.send_signal(signal.SIGUSR1)
        root = os.path.join(f"/proc/{self.session.app.pid}/root", self.disc.lstrip("/"))
        deadline = time.monotonic() + PATIENCE
        while True:
            try:
                os.listdir(root)
            except OSError as error:
                if error.errno == errno.EIO:
                    return
                raise Failure(f"the drive's root cannot be looked at: {error}")
            if time.monotonic() > deadline:
                raise Failure("the disc stays in its drive")
            time.sleep(POLL)

    # Seeing

    def dialog(self):
        window = self.session.read(DIALOG)
        if not window:
            ended = self.session.app.poll()
            raise Failure("the dialog is gone" + (f" (the program ended with {ended})" if ended is not None else ""))
        return Dialog(window)

    def application(self):
        """The application's window as it is now, or None while it is hidden."""
        return self.session.read(TITLE, APPLICATION)

    def expect(self, condition, message):
        if not condition:
            raise Failure(message)

    def _until(self, check, what):
        """Waits for `check(dialog)` to hold; what it last saw says why not."""
        deadline = time.monotonic() + PATIENCE
        while True:
            try:
                seen = check(self.dialog())
            except Failure as failure:
                raise Failure(f"{what}: {failure}")
            if seen is True:
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: {seen}")
            time.sleep(POLL)

    def _wait_until_handled(self, after):
        """Waits until the dialog has handled all that was done to it. A
        press on its caption comes after all that in the dialog's input,
        and the dialog starts moving the window (its thread enters the
        loop that moves it) only once it handles the press; then the
        button is let go. Fails when the program ends or a message box
        shows instead."""
        try:
            window = self.dialog().window
            left = CAPTION_HOLDS[self.caption_takes % len(CAPTION_HOLDS)]
            self.caption_takes += 1
            self.session.press_and_hold((window.rect[0] + left, window.close_box[1]))
            try:
                self._until_moving(True, "the dialog does not take its caption")
            finally:
                self.session.release()
            self._until_moving(False, "the dialog does not let go of its caption")
        except Failure as failure:
            raise Failure(f"after {after}: {failure}")

    def _until_moving(self, moving, what):
        def check(dialog):
            if self.session.read(TITLE, MESSAGE_BOX):
                raise Failure("a message box is shown")
            return dialog.window.moving == moving or ("not moving" if moving else "still moving")
        self._until(check, what)

    def expect_folder(self, path, rows=(), only=False):
        """The folder list shows `path` open: its folders from the root, then
        the sub-folders `rows`, among others unless `only`."""
        parts = path.rstrip("\\").split("\\")
        ancestors = [parts[0] + "\\"] + parts[1:]

        def check(dialog):
            shown = dialog.folders.texts
            below = set(shown[len(ancestors):])
            if shown[:len(ancestors)] != ancestors or not (below == set(rows) if only else set(rows) <= below):
                return f"rows {shown}"
            return True
        self._until(check, f"the folder list does not show {path} open with {list(rows)}")

    def expect_files(self, names):
        self._until(lambda d: d.files.texts == names or f"rows {d.files.texts}", f"the file list is not {names}")

    def expect_message(self, text):
        """The message box shows `text` under the application's title, owned
        by the application's window, the dialog disabled; OK closes it, and
        the dialog stays."""
        box = self.session.wait_for(TITLE, PATIENCE, MESSAGE_BOX)
        self.expect(box.text() == text, f"the message is {box.text()!r}, not {text!r}")
        self.expect(box.owner == APPLICATION, f"the box is owned by {box.owner}, not the application's window")
        self.expect(not self.dialog().window.enabled, "the dialog takes input while the box is up")
        buttons = [c for c in box.of_kind("Button")]
        self.expect([b.text for b in buttons] == ["OK"], f"the box's buttons are {[b.text for b in buttons]}")
        self.session.click_on(buttons[0].rect)
        self.session.wait_gone(TITLE, kind=MESSAGE_BOX)
        self._until(lambda d: d.window.enabled or "disabled", "the dialog stays disabled after the box")
        self.expect_running("closing the message")

    def expect_no_message(self, after="the last step"):
        self._wait_until_handled(after)

    def expect_running(self, what):
        self._wait_until_handled(what)

    def expect_state(self, state):
        """The dialog is shown `state`: normal, maximised or minimised."""
        self._until(lambda d: d.window.state == state or f"it is {d.window.state}", f"the dialog is not {state}")

    def check_layout(self):
        dialog = self.dialog()
        window = dialog.window
        self.expect(window.state == "normal", f"the window is {window.state}")
        self.expect(window.rect == DESIGNED_WINDOW, f"the window is at {window.rect}, not {DESIGNED_WINDOW}")
        for name, (_, left, top, width, height) in LAYOUT.items():
            r = dialog.control(name).rect
            size = (r[2] - r[0], r[3] - r[1])
            self.expect(size[0] == width and (height is None or size[1] == height),
                        f"{name} is {size[0]}x{size[1]}, not {width}x{height}")
        self.expect((dialog.ok.text, dialog.cancel.text) == ("OK", "Cancel"),
                    f"the buttons say {dialog.ok.text!r} and {dialog.cancel.text!r}")

    # Doing

    def _tab_to(self, name):
        # Taking the caption brings the dialog forward too; keys then go to it.
        self._wait_until_handled(f"bringing the dialog forward for the {name}")
        for _ in range(len(LAYOUT) + 1):
            was = self.dialog().focused()
            if was == name:
                return
            self.session.keys("Tab")
            self._until(lambda d: d.focused() != was or f"the focus stays on {was}", "Tab does not move the focus")
        raise Failure(f"Tab does not reach the {name}")

    def drop_drives(self):
        """Drops the drive box; its rows as it shows them (their pictures
        only once the list is drawn: see expect_drive_rows)."""
        self.session.click_on(self.dialog().drives.rect)
        self._until(lambda d: d.drives.dropped or "not dropped", "the drive box did not drop")
        return self.dialog().drives.rows

    def drop_drives_by_key(self, key):
        """Drops the drive box with a key of the keyboard (F4, Alt+Down)."""
        self.press_keys_on("drives", key)
        self._until(lambda d: d.drives.dropped or "not dropped", f"{key} did not drop the drive box")

    def expect_drive_rows(self, check, message):
        """Waits for `check(*rows)` to hold for the rows of the dropped drive
        box: the list is drawn some time after it drops."""
        self._until(lambda d: check(*d.drives.rows) or f"rows {d.drives.rows}", message)

    def close_drives(self):
        """Escape folds the dropped drive box back, picking nothing."""
        self.session.keys("Escape")
        self._until(lambda d: not d.drives.dropped or "still dropped", "Escape left the drive box dropped")

    def pick_drive(self, letter, by):
        if by == "keys":
            self._tab_to("drives")
            self.session.keys(letter)
            return
        rows = [row for row in self.drop_drives() if row.text.startswith(letter + ":")]
        self.expect(len(rows) == 1, f"no single row for drive {letter}")
        self.session.click_on(rows[0].rect)
        self._until(lambda d: not d.drives.dropped or "still dropped", "the drive box stayed dropped")

    def highlight_folder(self, name):
        self.session.click_on(self.dialog().folders.row(name).rect)

    def open_folder(self, name, by):
        if by == "mouse":
            self.session.click_on(self.dialog().folders.row(name).rect, count=2)
            return
        self._tab_to("folders")
        self.session.keys("Home")
        for row in self.dialog().folders.texts:
            self._until(lambda d: d.folders.selected == row or f"{d.folders.selected!r} is selected",
                        f"the arrow keys do not reach the folder {row}")
            if row == name:
                self.session.keys("Return")
                return
            self.session.keys("Down")
        raise Failure(f"the arrow keys do not reach the folder {name}")

    def press_keys_on(self, name, *keys):
        self._tab_to(name)
        self.session.keys(*keys)

    def press(self, button, by="mouse", key="space"):
        if by == "keys":
            self.press_keys_on(button, key)
        else:
            self.session.click_on(self.dialog().control(button).rect)

    def close_box(self):
        self.session.click(self.dialog().window.close_box)
