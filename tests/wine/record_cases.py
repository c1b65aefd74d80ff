"""The record's cases under Wine, in the table of dialog_cases.py: a disk
that fills up while the record is written, the batch file of the
documents, which starts the dialog and reads the record with
win98cd-path.exe, and a read-only record as a normal user."""
import os
import shutil

from case_drives import HERE
from dialog_cases import RECORD, WIN98, case
from wine_session import Failure

PAGE = 4096
DOCS = os.path.join(HERE, "..", "..", "docs")


def record_filling_its_page(session):
    """A record whose last page has 2 bytes free, ending in its key."""
    head, tail = "[Other]\r\npadding=", "\r\n[Win98CD]\r\npath=C:\\\r\n"
    with open(session.unix_path(RECORD), "w", newline="") as record:
        record.write(head + "x" * (PAGE - 2 - len(head) - len(tail)) + tail)


def on_a_full_disk(session):
    return ("unshare", "-m", "/usr/bin/python3", os.path.join(HERE, "tiny_disk.py"),
            os.path.join(session.work, "disk"), session.unix_path(RECORD), "--")


def ok_that_cannot_write(user):
    """OK in the CD's folder: the message, and the dialog stays as it was."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.press("OK")
    user.expect_message("Unable to write to 98CD.ini.")
    user.expect_files(["PRECOPY2.CAB"])
    user.press("Cancel")


@case(prepare=record_filling_its_page, wrapper=on_a_full_disk)
def write_fails_on_a_full_disk(user):
    """The system's service reports the write as done that the full disk cut
    short. (Outside the mount the record stays as it was.)"""
    ok_that_cannot_write(user)


# The batch file of the documents, beside copies of the two programs on C:,
# copying into C:\target.
KIT, TARGET = "C:\\kit", "C:\\target"


def earlier_record(session):
    """An OK of an earlier run, whose folder still holds the cabinet: a
    script that took it for this run's would copy after Cancel too."""
    with open(session.unix_path(RECORD), "w", newline="") as record:
        record.write("[Win98CD]\r\npath=D:\\WIN98\r\n")


def batch_file(session, exe):
    kit = session.unix_path(KIT)
    os.makedirs(kit)
    for program in (exe, os.path.join(os.path.dirname(exe), "win98cd-path.exe")):
        shutil.copy(program, kit)
    shutil.copy(os.path.join(DOCS, "copy-win98-setup.bat"), kit)
    return ["cmd", "/c", KIT + "\\copy-win98-setup.bat", TARGET]


def expect_output(session, text):
    if text not in session.output():
        raise Failure(f"the script did not say {text!r}:\n{session.output()}")


def copied(session, before, status):
    if status != 0:
        raise Failure(f"the script ended with {status}:\n{session.output()}")
    if not os.path.isfile(session.unix_path(TARGET + "\\PRECOPY2.CAB")):
        raise Failure(f"nothing copied to {TARGET}:\n{session.output()}")
    expect_output(session, f'Copied "D:\\{WIN98}" to "{TARGET}"')


def not_copied(session, before, status):
    if status != 1:
        raise Failure(f"the script ended with {status}, not 1:\n{session.output()}")
    if os.path.exists(session.unix_path(TARGET)):
        raise Failure(f"the script copied to {TARGET} after Cancel")
    expect_output(session, f"win98cd-path: no folder recorded in {RECORD}")


@case(prepare=earlier_record, command=batch_file, outcome=copied)
def batch_file_after_ok(user):
    """The batch file: OK in the CD's folder, which it copies."""
    user.pick_drive("d", by="mouse")
    user.open_folder(WIN98, by="mouse")
    user.expect_files(["PRECOPY2.CAB"])
    user.press("OK")


@case(prepare=earlier_record, command=batch_file, outcome=not_copied)
def batch_file_after_cancel(user):
    """The batch file: Cancel, and the earlier run's record is not taken for this one's."""
    user.expect_folder("c:\\", rows=["windows"])
    user.press("Cancel")


def read_only_record(session):
    """The user's own record, with the read-only attribute (on Wine: no
    write bits)."""
    earlier_record(session)
    record = session.unix_path(RECORD)
    os.chown(record, session.user.pw_uid, session.user.pw_gid)
    os.chmod(record, 0o444)


@case(prepare=read_only_record, user="nobody")
def write_fails_on_a_read_only_record(user):
    """A read-only record, as a user whom the attribute binds (Wine run as
    root writes it); the record stays as it was."""
    ok_that_cannot_write(user)
