"""The part of docs/performance.md that folder_start.py measured: its goals
and its table. report.py calls both with the "folder_start" measures."""

MIB = 1024
# (key, what the dialog starts in, its floor, the most the start may add, as a multiple of the floor)
CASES = (("files", "a folder of 100,000 files", "one pass reading the names", 1.2),
         ("sub_folders", "a folder of 100,000 sub-folders", "one pass reading and keeping the names", 1.5))


def goals(measures):
    """Rows of (goal, measured, verdict)."""
    rows = []
    for key, where, floor, most in CASES:
        m = measures[key]
        rows.append((f"Started in {where}, what the folder adds to the start at most {most} x {floor}",
                     f"{m['added_ms']:.1f} ms over the CD folder's start, against {m['floor_ms']:.1f} ms: "
                     f"{m['ratio']:.2f} x (per round, middle half {m['ratio_quartiles'][0]:.2f} to "
                     f"{m['ratio_quartiles'][1]:.2f})", "met" if m["ratio"] <= most else "not met"))
    return rows


def section(measures):
    lines = ["", f"## Starting in a large folder ({measures['rounds']} alternating rounds)", "",
             "`bench/folder_start.py` starts the dialog in the CD's folder (one file), in a folder of",
             "100,000 files (one of them PRECOPY2.CAB) and in one of 100,000 sub-folders, round by round",
             "on one Xvfb display beside the floors, one pass over the same folder timed within a process",
             "of its own (`bench/folder_pass.cpp`): what the folder adds is the start's time less the CD",
             "folder's in the same round, set against that round's floor. Memory is the peak's growth",
             "over the CD folder's start, against what keeping the names took the floor.", "",
             "| started in | map time | added | floor | ratio | added peak memory | floor's kept names |",
             "|---|---:|---:|---:|---:|---:|---:|",
             f"| the CD folder | {measures['cd_map_ms']:.1f} ms | | | | | |"]
    for key, where, floor, _ in CASES:
        m = measures[key]
        kept = f"{m['floor_kept_kib'] / MIB:.1f} MiB" if key == "sub_folders" else ""
        lines.append(f"| {where} | {m['map_ms']:.1f} ms | {m['added_ms']:.1f} ms | {m['floor_ms']:.1f} ms "
                     f"({floor}) | {m['ratio']:.2f} x | {m['added_peak_kib'] / MIB:+.1f} MiB | {kept} |")
    return lines
