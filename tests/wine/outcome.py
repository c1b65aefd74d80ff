"""What a run leaves behind: the record, and nothing else."""
import os

from wine_session import Failure


def files_of_c(session):
    """{path: (size, modification time)} of every file on C:."""
    found = {}
    root = os.path.join(session.prefix, "drive_c")
    for folder, _, names in os.walk(root):
        for name in names:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            found[os.path.relpath(path, root)] = (info.st_size, info.st_mtime_ns)
    return found


def check_record(session, before, path, expected):
    """The record at `path` (on C:) holds the folder `expected`, and no
    other file on C: changed; or, when `expected` is None, no file on C:
    changed at all. Either way no record is anywhere else in the test's
    folder."""
    after = files_of_c(session)
    changed = {p for p in before.keys() | after.keys() if before.get(p) != after.get(p)}
    record = session.unix_path(path)
    if expected is None:
        if changed:
            raise Failure(f"files on C: changed: {sorted(changed)}")
    else:
        if changed != {os.path.relpath(record, os.path.join(session.prefix, "drive_c"))}:
            raise Failure(f"files on C: changed: {sorted(changed)}, not only {path}")
        with open(record, newline="") as f:
            text = f.read()
        wanted = f"[Win98CD]\r\npath={expected}\r\n"
        if text != wanted:
            raise Failure(f"the record is {text!r}, not {wanted!r}")
    elsewhere = [os.path.join(folder, n) for folder, _, names in os.walk(session.work) for n in names
                 if n.lower() == "98cd.ini" and os.path.join(folder, n) != record]
    if elsewhere:
        raise Failure(f"a record elsewhere: {elsewhere}")
