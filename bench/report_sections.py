"""The page's sections on the programs side by side, where their own memory
lies, the start's levers, and one OK through the dialog: from the results
of compare.py, record_through_dialog.py and the benchmarks."""

OURS = "win98cd"
# The folder choosers a script would show instead; the Tk window with the
# dialog's widgets is what Tk itself costs, as the bare Qt window is for Qt.
PEERS = ["zenity", "yad", "kdialog", "python3 askdirectory", "wish"]
PLAIN, BUS, GNOME = "no desktop, no bus", "no desktop, session bus", "GNOME-like"
ACCESSIBLE = "bus with accessibility and portal running"
IN_SESSION = {PLAIN: "without a desktop or a session bus", BUS: "without a desktop, with a session bus",
              GNOME: "in the GNOME-like session",
              ACCESSIBLE: "on a session bus whose accessibility bus and settings portal already run"}
MIB = 1024


def row(cells):
    return "| " + " | ".join(cells) + " |"


def side_by_side_lines(compare):
    launch, rss, anon = compare["launch_seconds"], compare["peak_rss_kib"], compare["anonymous_at_map_kib"]
    quartiles = compare.get("launch_quartiles_seconds", {})
    sessions = list(launch)
    programs = list(launch[sessions[0]])
    lines = ["", f"## Side by side ({compare['rounds']} alternating rounds)", "",
             "Time from launch until the window is mapped: the median, and after it the middle half of the",
             "rounds (first to third quartile), which shows how much the machine wandered.", "",
             row(["program"] + sessions), "|---|" + "---:|" * len(sessions)]
    for program in programs:
        cells = [program]
        for session in sessions:
            spread = quartiles.get(session, {}).get(program)
            cells.append(f"{launch[session][program] * 1e3:.1f} ms"
                         + (f" ({spread[0] * 1e3:.0f} to {spread[1] * 1e3:.0f})" if spread else ""))
        lines.append(row(cells))
    lines += ["", row(["program"] + [f"peak RSS, {s}" for s in sessions]
                      + [f"own memory at map, {s}" for s in sessions]),
              "|---|" + "---:|" * (2 * len(sessions))]
    for program in programs:
        lines.append(row([program] + [f"{rss[s][program] / MIB:.1f} MiB" for s in sessions]
                         + [f"{anon[s][program] / MIB:.2f} MiB" for s in sessions]))
    lines += ["", "The peers are the folder choosers a script would show instead: zenity's and yad's, kdialog's,",
              "Python's `askdirectory` (`bench/tk_ask_directory.py`) and Tk's own `tk_chooseDirectory` under",
              "`wish` (`bench/tk_choose_directory.tcl`); the fastest of them in each run is the one the goals",
              "name. The Tk window is Tk with the dialog's five widgets and nothing else (`bench/tk_dialog.py`),",
              "what Tk itself costs, as the bare Qt window is for Qt: a floor for Tk, not a peer. Own memory is the",
              "`Anonymous` memory of `/proc/PID/smaps` when the window is mapped: what the program costs a",
              "desktop whose other programs share its libraries."]
    return lines


def memory_lines(compare):
    where = compare.get("anonymous_where_kib")
    if not where:
        return []
    sessions = list(where["libraries"])
    session = PLAIN if PLAIN in sessions else sessions[0]
    lines = ["", f"### Where the own memory lies at the map, {IN_SESSION.get(session, session)}", "",
             "| program | in the libraries' mappings | heap | elsewhere | all |", "|---|---:|---:|---:|---:|"]
    for program in where["libraries"][session]:
        parts = [where[w][session][program] for w in ("libraries", "heap", "other")]
        lines.append(row([program] + [f"{kib / MIB:.2f} MiB" for kib in parts]
                         + [f"{compare['anonymous_at_map_kib'][session][program] / MIB:.2f} MiB"]))
    lines += ["", "In the libraries' mappings: the pages the dynamic linker wrote while loading them (the",
              "addresses it filled in) and the libraries' variables, which no two processes share. Elsewhere:",
              "the stacks, the heaps of threads and large allocations."]
    return lines


def effect(variant, base, scale, unit):
    change = (variant - base) * scale
    return f"{change:+.{1 if unit == 'ms' else 2}f} {unit} ({100 * (variant - base) / base:+.0f} %)"


def lever_lines(compare):
    levers = compare.get("levers")
    if not levers:
        return []
    launch, anon = compare["launch_seconds"], compare["anonymous_at_map_kib"]
    lines = ["", "## The start's levers", "",
             "Each lever the start keeps undone, and each it leaves out done, through the environment, in the",
             "same rounds as the programs above. The effect is the dialog's median against the dialog as it",
             "is, in the same session: for a lever kept, what undoing it costs; for one left out, what doing",
             "it gains.", "",
             "| lever | | what it gives up | map time | own memory |", "|---|---|---|---|---|"]
    for lever in levers:
        times = "; ".join(f"{s}: {effect(v, launch[s][OURS], 1e3, 'ms')}" for s, v in lever["launch_seconds"].items())
        memory = "; ".join(f"{s}: {effect(v, anon[s][OURS], 1 / MIB, 'MiB')}"
                           for s, v in lever["anonymous_at_map_kib"].items())
        done = "kept; undone" if lever["kept"] else "left out; done"
        lines.append(row([lever["name"], done, lever["gives_up"], times, memory]))
    return lines


def size_text(size):
    for factor, suffix in ((1 << 30, "GB"), (1 << 20, "MB"), (1 << 10, "KB")):
        if size >= factor and size % factor == 0:
            return f"{size // factor} {suffix}"
    return f"{size:,} bytes"


def record_rounds_lines(counters):
    record = counters.get("BM_RecordKeyRounds")
    if not record:
        return []
    lines = ["", "### Recording the key beside its floor, round by round", "",
             "Each round records the key once and replaces the same file by the floor's means alone once with",
             "and once without the folder's flush, each first in turn, each on a file of its own "
             "(`bench/record_bench.cpp`):",
             "the ratios are those of each round, so that a busy spell of the disk falls on both alike; their",
             "median and middle half (first to third quartile), and the median times.", "",
             "| size | rounds | writer | floor | ratio | middle half | floor without the folder's flush | ratio |",
             "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for size, values in sorted(record.items()):
        lines.append(row([size_text(size), f"{values['rounds']:.0f}", f"{values['writer_ms']:.3f} ms",
                          f"{values['floor_ms']:.3f} ms", f"{values['ratio']:.2f} x",
                          f"{values['ratio_q1']:.2f} to {values['ratio_q3']:.2f}",
                          f"{values['floor_without_folder_flush_ms']:.3f} ms",
                          f"{values['ratio_without_folder_flush']:.2f} x"]))
    return lines


def dialog_record_rows(counters, compare):
    ok = compare.get("dialog_ok_seconds")
    library = {size: values["writer_ms"] for size, values in counters.get("BM_RecordKeyRounds", {}).items()}
    if not ok or (1 << 10) not in library or (1 << 30) not in library:
        return []
    small, large = library[1 << 10], library[1 << 30]
    through = (ok["1 GB"] - ok["1 KB"]) * 1e3
    spread = compare.get("dialog_ok_range_seconds", {})
    less_cancel = compare.get("dialog_ok_less_cancel_seconds", {})

    def took(label):
        low, high = spread.get(label, (None, None))
        return f"{ok[label] * 1e3:.1f} ms" + (f" ({low * 1e3:.0f} to {high * 1e3:.0f})" if low is not None else "")

    lines = ["", f"### One OK through the dialog ({compare.get('dialog_ok_rounds', '?')} alternating rounds)", "",
             "From the click to the end of the process (`bench/record_through_dialog.py`; the median, and the",
             "fastest and slowest round). A Cancel, timed the same way in the same rounds, is what the click",
             "(xdotool's own start is most of it) and the end of the process cost; OK less the Cancel of its",
             "round is what recording adds to them. Beside it the profile service's own time in the benchmark",
             "above:", "", "| | into 1 KB | into 1 GB | 1 GB less 1 KB |", "|---|---:|---:|---:|",
             row(["OK through the dialog", took("1 KB"), took("1 GB"), f"{through:.1f} ms"])]
    if "Cancel" in ok:
        lines.append(row(["Cancel through the dialog", took("Cancel"), "", ""]))
    if less_cancel:
        lines.append(row(["OK less Cancel, round by round", f"{less_cancel['1 KB'] * 1e3:.1f} ms",
                          f"{less_cancel['1 GB'] * 1e3:.1f} ms", ""]))
    lines += [row(["the profile service alone", f"{small:.1f} ms", f"{large:.1f} ms", f"{large - small:.1f} ms"]),
              "", f"Through the dialog, a gigabyte costs {through / (large - small):.2f} x what it costs the profile "
                  "service alone."]
    return lines


def ladder_lines(compare):
    ladder = compare.get("ladder")
    if not ladder:
        return []
    lines = ["", f"### Where the time to the map goes ({ladder['rounds']} alternating rounds)", "",
             "The bare Qt window (`bench/bare_qt_window.cpp`) stopped at each step of its start, timed from the",
             "launch to its end, and to the map as above (`bench/start_ladder.py`); each step is the median of",
             "the rounds' differences from the step before. The dialog maps in about the time of the bare",
             "window, so this is where its start goes too.", "",
             "| step | time | of the time to the map |", "|---|---:|---:|"]
    total = ladder["steps_ms"][-1][1]
    for name, ms in ladder["steps_ms"]:
        lines.append(row([name, f"{ms:.1f} ms", f"{100 * ms / total:.0f} %"]))
    lines += ["", f"The program and Qt Widgets load {ladder['libraries']} libraries before `main`."]
    return lines


def mount_start_lines(compare):
    mounts = compare.get("mount_start")
    if not mounts:
        return []
    return ["", f"### The start with {mounts['mounts']:,} mounts ({mounts['rounds']} alternating rounds)", "",
            "`bench/mount_start.py`, in private mount namespaces: the dialog started where the mount table has",
            f"{mounts['mounts']:,} more mounts, and where it has not, round by round; the ratio is the median of "
            "the rounds' own.", "",
            "| | without them | with them | ratio |", "|---|---:|---:|---:|",
            row(["map time", f"{mounts['map_ms_few']:.1f} ms", f"{mounts['map_ms_many']:.1f} ms",
                 f"{mounts['ratio']:.2f} x"])]
