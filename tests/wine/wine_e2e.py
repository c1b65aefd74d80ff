#!/usr/bin/python3
"""win98cd.exe under Wine on Xvfb, used as a person would use it: one case
of the table (dialog_cases.py) per run, in a prefix of its own copied from
a template made for one Windows version.

  wine_e2e.py TEMPLATE WINDOW_READER DEFINE_DRIVE WIN98CD CASE
  wine_e2e.py --list

The prefix has C: (its own drive_c), Wine's Z: (the host's root) and the
CD-ROM drives of the case. Every case ends the program, which must end with
status 0; then the record is checked, and that nothing else on C: changed.
Status 77: the case mounts a disc drive or a full disk, which this machine
does not let it (in CI that is a failure).
"""
import os
import signal
import sys

import outcome
from case_drives import MOUNTED, disc_folder, host_folder, make_drives
import record_cases  # noqa: F401 (the record's cases, in the same table)
import start_cases  # noqa: F401 (the start state's)
import task_bar_cases  # noqa: F401 (the task bar's, under a window manager)
import window_manager
from dialog_cases import CASES, CD_ENTRIES, CD_LABEL, RECORD
from user import User
from wine_session import Failure, Session


def missing_for_mounts(row):
    """What keeps this machine from making the case's mounts (a disc drive,
    a full disk), or None."""
    needs_disc = bool(set(row.drives.values()) & MOUNTED)
    if not needs_disc and not row.wrapper:
        return None
    if os.geteuid() != 0:
        return "needs root for a private mount namespace"
    if needs_disc and not os.path.exists("/dev/fuse"):
        return "needs /dev/fuse for the disc drive"
    return None


def run(template, reader, define_drive, exe, name):
    row = CASES[name]
    missing = missing_for_mounts(row)
    if missing:
        if os.environ.get("CI") == "true":
            raise Failure(missing)
        print(f"SKIP ({name}): {missing}")
        sys.exit(77)
    with Session(template, reader, row.user, define_drive) as session:
        if row.window_manager:
            window_manager.start(session)
        wrapper = make_drives(session, row.drives, CD_ENTRIES, CD_LABEL)
        if row.prepare:
            row.prepare(session)
        before = outcome.files_of_c(session)
        command = row.command(session, exe) if row.command else [exe]
        disc = disc_folder(session, row.drives)
        if row.wrapper:
            wrapper = (*row.wrapper(session), *wrapper)
        session.start(command, host_folder(session, row.start), wrapper)
        row.steps(User(session, disc))
        status = session.exit_status()
        if row.outcome:
            row.outcome(session, before, status)
            return
        if status != 0:
            raise Failure(f"exit status {status}:\n{session.output()}")
        outcome.check_record(session, before, RECORD, row.record)


def main():
    if sys.argv[1:] == ["--list"]:
        print(";".join(CASES))
        return
    if len(sys.argv) != 6 or sys.argv[5] not in CASES:
        sys.exit(__doc__)
    template, reader, define_drive, exe, name = sys.argv[1:]
    # Ended from outside (a time limit), the session still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"FAIL ({name}): ended from outside"))
    try:
        run(template, reader, define_drive, exe, name)
    except Failure as failure:
        print(f"FAIL ({name}): {failure}")
        sys.exit(1)
    print(f"PASS ({name})")


if __name__ == "__main__":
    main()
