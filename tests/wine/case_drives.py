"""The CD-ROM drives of a case, in the test's own folder, in the prefix's
drive table (whose type "cdrom" for D: and E: comes from the template).

The kinds: "cd", a folder holding the CD's entries and its label; "disc",
a disc that can be taken out, or "no disc", a drive without one (both
mounted by disc_drive.py, which the program then runs under); "folder
missing", a drive table entry whose folder is not there.
"""
import os

MOUNTED = {"disc", "no disc"}
HERE = os.path.dirname(os.path.abspath(__file__))


def folder_of(session, letter):
    return os.path.join(session.work, f"drive-{letter.lower()}")


def make_drives(session, drives, entries, label):
    """Makes the drives {letter: kind}; the command to run the program
    under, for a mounted drive, or ()."""
    wrapper = ()
    for letter, kind in drives.items():
        folder = folder_of(session, letter)
        if kind == "cd":
            for entry in entries:
                path = os.path.join(folder, *entry.strip("/").split("/"))
                if entry.endswith("/"):
                    os.makedirs(path, exist_ok=True)
                else:
                    os.makedirs(os.path.dirname(path), exist_ok=True)
                    open(path, "w").close()
            # Wine reads a folder drive's label from this file.
            with open(os.path.join(folder, ".windows-label"), "w") as f:
                f.write(label + "\n")
        elif kind in MOUNTED:
            os.makedirs(folder)
            wrapper = ("unshare", "-m", "/usr/bin/python3", os.path.join(HERE, "disc_drive.py"), folder,
                       *(entries if kind == "disc" else ["--no-disc"]), "--")
        elif kind != "folder missing":
            raise ValueError(kind)
        session.map_drive(letter, folder)
    return wrapper


def disc_folder(session, drives):
    """The host folder of the drive whose disc can be taken out, or None."""
    return next((folder_of(session, letter) for letter, kind in drives.items() if kind == "disc"), None)


def host_folder(session, windows_path):
    """Where a folder on C: or on a case's drive lies on the host."""
    drive, rest = windows_path.split(":", 1)
    if drive.upper() == "C":
        return session.unix_path(windows_path)
    return os.path.join(folder_of(session, drive), *[p for p in rest.split("\\") if p])
