"""The table of the dialog's cases under Wine: each a user's steps, the
drives it has, where the program starts, and the record OK leaves (or
none). wine_e2e.py runs one of them."""
import os
from dataclasses import dataclass, field

RECORD = r"C:\windows\98CD.ini"
CD_LABEL = "WIN98"
CD_ENTRIES = ["WIN98/PRECOPY2.CAB", "WIN98/OLS/", "DRIVERS/"]
# Wine's CD-ROM drives say they neither keep nor tell apart the case of
# names, so the folder list shows the CD's folders in lower case, and the
# folder opened from it is recorded so.
WIN98, OLS, DRIVERS = "win98", "ols", "drivers"


@dataclass
class Case:
    steps: callable
    record: str = None  # the folder OK records; None: nothing is written
    # letter: "cd", "disc", "no disc" or "folder missing" (case_drives.py)
    drives: dict = field(default_factory=lambda: {"D": "cd"})
    start: str = "C:\\"  # the folder the program starts in
    prepare: callable = None  # what the case does to the prefix first
    # session, exe -> the Windows command line that starts the dialog, when
    # it is not the program alone (a script that starts it)
    command: callable = None
    # session -> the command that the program runs under (a mount of the case's own)
    wrapper: callable = None
    # session, files of C: before, exit status -> checks what the run left,
    # instead of the exit status 0 and the record
    outcome: callable = None
    user: str = None  # the user Wine runs as, in a prefix of that user's; None: the caller
    window_manager: bool = False  # openbox on the display, Wine's windows left to it (window_manager.py)


CASES = {}


def case(**options):
    def register(steps):
        CASES[steps.__name__.replace("_", "-")] = Case(steps, **options)
        return steps
    return register


@case()
def layout(user):
    """The window as designed, the drives Wine gives, the start folder; then the close box."""
    user.check_layout()
    user.expect_folder("c:\\", rows=["windows"])
    user.expect_files([])
    # C: and Z: are Wine's fixed drives, D: the CD-ROM drive with its label.
    c, d, z = rows = user.drop_drives()
    user.expect([row.text for row in rows] == ["c:", f"d: [{CD_LABEL}]", "z:"], f"drive rows {rows}")
    user.expect(c.selected, "the box does not show the start drive")
    user.expect_drive_rows(lambda c, d, z: c.picture == z.picture != d.picture,
                           "the drive pictures do not follow the drives' kinds")
    user.close_drives()
    user.close_box()


@case(record="D:\\WIN98", start="D:\\WIN98")
def ok_started_in_the_folder(user):
    """Started in the CD folder: the file shows at once, OK records it."""
    user.expect_files(["PRECOPY2.CAB"])
    user.press("OK")


@case(record="D:\\" + WIN98)
def ok_by_keys(user):
    """Drive, folder and OK with the keyboard alone: Enter in the folder
    list opens the folder, Enter on OK presses it."""
    user.pick_drive("d", by="keys")
    user.expect_folder("d:\\", rows=[WIN98])
    user.open_folder(WIN98, by="keys")
    user.expect_files(["PRECOPY2.CAB"])
    user.expect_running("Enter in the folder list")
    user.press("OK", by="keys", key="Return")


@case(start="D:\\WIN98")
def keys_that_press_nothing(user):
    """Escape anywhere, and Enter on the lists, press neither button; Space on Cancel presses it."""
    user.expect_files(["PRECOPY2.CAB"])
    for name in ("files", "folders", "drives"):
        user.press_keys_on(name, "Escape")
        user.expect_running(f"Escape on the {name}")
    user.press_keys_on("files", "Return")
    user.expect_running("Enter on the file list")
    user.expect_no_message()
    user.press("Cancel", by="keys", key="space")


@case(record="D:\\" + WIN98)
def ok_by_mouse(user):
    """Drive from the dropped box, a double-click on the folder, a click on OK."""
    user.pick_drive("d", by="mouse")
    user.expect_folder("d:\\", rows=[WIN98])
    user.highlight_folder(WIN98)
    user.expect_running("a single click on a folder")  # and a moment for it to act, if it did
    user.expect_folder("d:\\", rows=[DRIVERS, WIN98], only=True)  # it only highlights
    user.expect_files([])
    user.open_folder(WIN98, by="mouse")
    user.expect_files(["PRECOPY2.CAB"])
    user.press("OK")


@case()
def ok_without_the_file(user):
    """OK on a folder without the file, or with it only highlighted, does nothing; then Cancel."""
    user.pick_drive("d", by="mouse")
    user.press("OK")
    user.expect_running("OK without the file")
    user.highlight_folder(WIN98)
    user.press("OK")
    user.expect_running("OK with the folder highlighted, not opened")
    user.expect_no_message()
    user.press("Cancel")


@case()
def cancel(user):
    """Cancel with the file shown records nothing."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.expect_files(["PRECOPY2.CAB"])
    user.press("Cancel")


@case(start="D:\\WIN98")
def close_box(user):
    """The close box with the file shown records nothing."""
    user.expect_files(["PRECOPY2.CAB"])
    user.close_box()


def record_is_a_folder(session):
    os.makedirs(session.unix_path(RECORD))


@case(prepare=record_is_a_folder)
def write_fails(user):
    """A record that cannot be written: the message, and the dialog stays as it was."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.press("OK")
    user.expect_message("Unable to write to 98CD.ini.")
    user.expect_folder("d:\\", rows=[WIN98])
    user.expect_files(["PRECOPY2.CAB"])
    user.press("OK")  # once more, as the user may
    user.expect_message("Unable to write to 98CD.ini.")
    user.press("Cancel")


def failed_drive_stays(user, letter, message):
    """Picking the drive shows the message; the lists stay where they were,
    the box on the drive; picking it again fires nothing; another drive works."""
    user.pick_drive(letter, by="mouse")
    user.expect_message(message)
    user.expect_folder("c:\\", rows=["windows"])
    user.expect(user.dialog().drives.selected.startswith(letter + ":"), "the box went back from the failed drive")
    user.pick_drive(letter, by="mouse")
    user.expect_no_message()
    user.pick_drive("d", by="mouse")
    user.expect_folder("d:\\", rows=[WIN98])
    user.press("Cancel")


@case(drives={"D": "cd", "E": "no disc"})
def no_disc(user):
    """A CD-ROM drive without a disc: "not ready"."""
    failed_drive_stays(user, "e", "I/O error 21.")


@case(drives={"D": "cd", "E": "folder missing"})
def drive_folder_missing(user):
    """A CD-ROM drive whose folder is missing: Wine answers "path not found"."""
    failed_drive_stays(user, "e", "I/O error 3.")


@case(drives={"D": "disc"})
def disc_taken_out(user):
    """The disc taken out while a folder on it is open: opening its root says "not ready"."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.expect_files(["PRECOPY2.CAB"])
    user.take_disc_out()
    user.open_folder("d:\\", by="mouse")
    user.expect_message("I/O error 21.")
    user.expect_folder("d:\\" + WIN98, rows=[OLS])
    user.expect_files(["PRECOPY2.CAB"])  # not read again on its own
    user.press("Cancel")


@case(drives={"D": "disc"})
def ok_after_the_disc_is_taken_out(user):
    """The disc taken out while PRECOPY2.CAB is listed: OK looks at the
    folder again before it writes, says why it cannot, and records nothing;
    the lists stay as they were, and OK says it again."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.expect_files(["PRECOPY2.CAB"])
    user.take_disc_out()
    user.press("OK")
    user.expect_message("I/O error 3.")
    user.expect_folder("d:\\" + WIN98, rows=[OLS])
    user.expect_files(["PRECOPY2.CAB"])
    user.press("OK", by="keys", key="Return")
    user.expect_message("I/O error 3.")
    user.press("Cancel")


@case()
def drive_that_comes_while_open(user):
    """A drive mapped while the dialog is open (as `subst` maps one), of
    which the system tells the program nothing: the box lists it once
    dropped, and it opens."""
    rows = user.drop_drives()
    user.expect([row.text[:2] for row in rows] == ["c:", "d:", "z:"], f"drive rows {rows}")
    user.close_drives()
    folder = os.path.join(user.session.work, "drive-f")
    os.makedirs(os.path.join(folder, "arrived"))
    user.session.define_drive("F", folder)
    user.expect_running("the drive's mapping")
    closed = user.dialog().drives.texts
    user.expect(not any(text.startswith("f:") for text in closed), f"the box listed F: before it dropped: {closed}")
    rows = user.drop_drives()
    user.expect([row.text[:2] for row in rows] == ["c:", "d:", "f:", "z:"], f"drive rows {rows}")
    user.expect(rows[0].selected, "the box no longer shows the drive it was on")
    user.session.click_on(rows[2].rect)
    user.expect_folder("f:\\", rows=["arrived"])
    user.press("Cancel")


# Folder names in C:\names, made on the host in UTF-8 as Wine stores them:
# the code page 1252 spells the first five, not the last two (the second
# of them only as a like "Win", the name of another folder).
SPELT = ["apple", "\u00c4rger", "many", "Win", "Zebra"]
UNSPELT = ["\u65e5\u672c\u8a9e", "\uff37in"]


def folders_with_any_names(session):
    for index, name in enumerate(SPELT + UNSPELT):
        os.makedirs(os.path.join(session.unix_path(r"C:\names"), name, f"inside{index}"))


@case(prepare=folders_with_any_names, start="C:\\names")
def folder_names_the_code_page_cannot_spell(user):
    """The folders whose names the code page cannot spell go by their short
    names, and every folder listed opens itself; the names sort as Windows
    sorts them, the Ä among the A's."""
    user.expect_folder("c:\\names", rows=SPELT)
    below = user.dialog().folders.texts[2:]
    user.expect([name for name in below if "~" not in name] == SPELT, f"the names spelt are {below}")
    short = [name for name in below if "~" in name]
    user.expect(len(short) == len(UNSPELT) and not any("?" in name for name in below), f"the rows are {below}")
    opened = set()
    for name in below:
        user.open_folder(name, by="mouse")
        user.expect_folder("c:\\names\\" + name)
        inside = user.dialog().folders.texts[3:]
        user.expect(len(inside) == 1 and inside[0].startswith("inside"), f"{name} holds {inside}")
        opened.add(inside[0])
        user.open_folder("names", by="mouse")
        user.expect_folder("c:\\names", rows=below, only=True)
    user.expect(opened == {f"inside{i}" for i in range(len(below))}, f"the rows opened {sorted(opened)}")
    user.expect_no_message()
    user.press("Cancel")


@case(prepare=folders_with_any_names, start="C:\\names\\" + UNSPELT[0])
def started_in_a_folder_the_code_page_cannot_spell(user):
    """Started in such a folder (the zip unpacked there): the list opens it
    by its short name, and it works as any other."""
    rows = user.dialog().folders.texts
    user.expect(rows[:2] == ["c:\\", "names"] and "~" in rows[2] and rows[3:] == ["inside5"], f"the rows are {rows}")
    user.expect_no_message("the start")
    user.open_folder("inside5", by="mouse")
    user.expect_folder(f"c:\\names\\{rows[2]}\\inside5")
    user.press("Cancel")


@case()
def drop_and_close_by_keys(user):
    """F4 and Alt+Down drop the drive box, Escape folds it; Alt+F4 closes
    the dialog as its close box does."""
    for key in ("F4", "alt+Down"):
        user.drop_drives_by_key(key)
        user.close_drives()
    user.press_keys_on("files", "alt+F4")
