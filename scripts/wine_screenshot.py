#!/usr/bin/python3
"""The README's pictures of the Windows program: win98cd.exe under Wine at
Windows 98 or 10 on Xvfb, in a prefix as the end-to-end tests make it
(tests/wine), started in the WIN98 folder of a CD-ROM drive labelled
WIN98SE. Wine draws the window's frame and caption itself, as Windows does.

  wine_screenshot.py win98|win10 WIN98CD.exe WINDOW_READER.exe OUTPUT.png
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wine"))
import wine_prefix  # noqa: E402
from case_drives import host_folder, make_drives  # noqa: E402
from user import PATIENCE, User  # noqa: E402
from wine_session import DIALOG, POLL, Failure, Session  # noqa: E402

ENTRIES = ["WIN98/PRECOPY2.CAB", "WIN98/OLS/", "WIN98/DRIVERS/", "TOOLS/", "ADDONS/"]


def window_picture(session, out):
    """The dialog's window cut from the screen, once two looks in a row
    show the same picture: all of it drawn."""
    left, top, right, bottom = session.read(DIALOG).rect
    crop = f"{right - left}x{bottom - top}+{left}+{top}"
    previous, deadline = None, time.monotonic() + PATIENCE
    while True:
        picture = subprocess.run(["import", "-window", "root", "-crop", crop, "png:-"], env=session.env,
                                 stdout=subprocess.PIPE, check=True).stdout
        if picture == previous:
            with open(out, "wb") as f:
                f.write(picture)
            return
        if time.monotonic() > deadline:
            raise Failure("the window does not stop changing")
        previous = picture
        time.sleep(POLL)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in wine_prefix.VERSIONS:
        sys.exit(__doc__)
    version, exe, reader, out = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="wine-screenshot-") as folder:
        template = os.path.join(folder, "template")
        wine_prefix.make_template(template, version, managed=False)
        with Session(template, reader) as session:
            make_drives(session, {"D": "cd"}, ENTRIES, "WIN98SE")
            session.start([exe], host_folder(session, "D:\\WIN98"))
            user = User(session)
            user.expect_files(["PRECOPY2.CAB"])
            user.expect_running("the start")  # and the window active
            window_picture(session, out)
            user.press("Cancel")
            session.exit_status()


if __name__ == "__main__":
    main()
