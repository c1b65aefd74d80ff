#!/usr/bin/python3
"""Writes docs/performance.md and docs/performance.png from one run's
benchmark and comparison results, followed by the notes in
bench/performance-notes.md, and prints the goals with their figures.

  report.py BENCHMARKS.json COMPARE.json DOCS_DIR [MEASURES.json...]

Every benchmark in the results is shown: one with a partner named ...Floor
beside its floor (and beside ...Floor<Variant>, another floor of it), the
others on their own, each with its counters. Every measure of the
comparison, and of each further file of measures, is shown too, by session
where it has them.
"""
import json
import os
import platform
import re
import subprocess
import sys
import tempfile
import time

from report_sections import (ACCESSIBLE, BUS, GNOME, IN_SESSION, OURS, PEERS, PLAIN, dialog_record_rows, ladder_lines,
                             lever_lines, memory_lines, mount_start_lines, record_rounds_lines, side_by_side_lines)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine"))
import wine_report  # noqa: E402

import folder_start_report  # noqa: E402  (bench/folder_start.py's goals and table)

# Titles and input units of the benchmarks this page knows; others are
# shown by their own names.
KNOWN = {
    "BM_RecordKeyRounds": ("Recording the key (key at the end), round by round beside its floor", "bytes",
                           "the same replacement alone"),
    "BM_FileListRead": ("File list reading a folder (one match)", "entries", "read the names (getdents)"),
    "BM_DirectoryListOpen": ("Directory list opening a folder, ready to paint", "sub-folders",
                             "read the names (getdents)"),
    "BM_RecordPeakMemory": ("Peak memory recording the key", "bytes", "the dialog left idle"),
}
STANDARD_KEYS = {"name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
                 "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
                 "aggregate_unit", "label", "error_occurred", "error_message", "bytes_per_second", "items_per_second"}
# Other floors of a benchmark, by the suffix after ...Floor.
FLOOR_VARIANTS = {"WithoutFolderFlush": "without flushing the folder"}
BARE = "bare Qt"
MIB = 1024


def medians(path):
    """({name: {size: ms}}, {name: {size: {counter: value}}}, context) from Google Benchmark's JSON."""
    with open(path) as f:
        data = json.load(f)
    times, counters = {}, {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median" or b.get("error_occurred"):
            continue
        parts = b["run_name"].split("/")
        name, size = parts[0], int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        times.setdefault(name, {})[size] = b["real_time"] * scale
        extra = {k: v for k, v in b.items() if k not in STANDARD_KEYS and isinstance(v, (int, float))}
        if extra:
            counters.setdefault(name, {})[size] = extra
    return times, counters, data["context"]


def floor_variant(name):
    """(benchmark, suffix) of a name ...Floor<suffix> of a known variant"""
    for suffix in FLOOR_VARIANTS:
        if name.endswith("Floor" + suffix):
            return name.removesuffix("Floor" + suffix), suffix
    return None


def title_of(name):
    if name.endswith("Floor") and name.removesuffix("Floor") in KNOWN:
        return "floor of " + KNOWN[name.removesuffix("Floor")][0].lower()
    if floor_variant(name):
        benchmark, suffix = floor_variant(name)
        return f"floor of {title_of(benchmark).lower()}, {FLOOR_VARIANTS[suffix]}"
    if name in KNOWN:
        return KNOWN[name][0]
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", " ", name.removeprefix("BM_"))


def size_text(name, size):
    unit = KNOWN.get(floor_variant(name)[0] if floor_variant(name) else name.removesuffix("Floor"), (None, "", None))[1]
    if unit == "bytes":
        for factor, suffix in ((1 << 30, "GB"), (1 << 20, "MB"), (1 << 10, "KB")):
            if size >= factor and size % factor == 0:
                return f"{size // factor} {suffix}"
    return f"{size:,} {unit}".strip()


def number_text(value):
    return f"{value:,.0f}" if abs(value) >= 100 else f"{value:.3g}"


def families(times, counters):
    """Benchmarks compared with their floor by time: those whose floor is
    not a figure of the same counters."""
    return [name for name in times if not name.endswith("Floor") and name + "Floor" in times
            and not floor_variant(name) and not shared_counters(counters, name)]


def variants_of(times, name):
    """[(name of the other floor, what it leaves out)] of a benchmark"""
    return [(name + "Floor" + suffix, text) for suffix, text in FLOOR_VARIANTS.items()
            if name + "Floor" + suffix in times]


def shared_counters(counters, name):
    """{size: [counter]} that a benchmark and its floor both report."""
    ours, floor = counters.get(name, {}), counters.get(name + "Floor", {})
    return {size: [k for k in ours[size] if k in floor.get(size, {})] for size in ours
            if any(k in floor.get(size, {}) for k in ours[size])}


def plot(times, counters, compare, docs):
    floored = families(times, counters)
    # The side by side: each program in both sessions.
    bars = [(measure, scale, title, ylabel) for measure, scale, title, ylabel in (
        ("launch_seconds", 1e3, "Launch until the window is mapped", "milliseconds (median)"),
        ("peak_rss_kib", 1 / MIB, "Peak memory (RSS)", "MiB (median)"),
        ("anonymous_at_map_kib", 1 / MIB, "Memory of its own when mapped (anonymous)", "MiB (median)"))
        if measure in compare]
    columns = max(len(floored), len(bars))
    with tempfile.TemporaryDirectory() as work:
        commands = [f"set terminal pngcairo size {500 * columns},920 font 'DejaVu Sans,10'",
                    f"set output '{os.path.join(docs, 'performance.png')}'",
                    f"set multiplot layout 2,{columns}", "set grid", "set key top left"]
        for index, name in enumerate(floored):
            files = []
            floor = KNOWN.get(name, (None, None, "the least any program does"))[2]
            lines = [(name.removeprefix("BM_"), name), ("floor: " + floor, name + "Floor")]
            lines += [("floor, " + text, other) for other, text in variants_of(times, name)]
            for label, key in lines:
                path = os.path.join(work, f"{index}-{len(files)}.dat")
                with open(path, "w") as f:
                    for size, ms in sorted(times[key].items()):
                        f.write(f"{max(size, 1)} {ms}\n")
                files.append((path, label))
            commands += ["set logscale xy", f"set title '{title_of(name)}'",
                         f"set xlabel '{KNOWN.get(name, (None, 'input'))[1]}'", "set ylabel 'milliseconds (median)'",
                         "plot " + ", ".join(f"'{p}' using 1:2 with linespoints title '{l}'" for p, l in files)]
        for _ in range(columns - len(floored)):
            commands.append("set multiplot next")
        sessions = list(compare["launch_seconds"])
        programs = list(compare["launch_seconds"][sessions[0]])
        for measure, scale, title, ylabel in bars:
            path = os.path.join(work, measure + ".dat")
            with open(path, "w") as f:
                for program in programs:
                    values = " ".join(f"{compare[measure][s][program] * scale:.3f}" for s in sessions)
                    f.write(f'"{program}" {values}\n')
            series = ", ".join(f"'{path}' using {i + 2}:xtic(1) title '{s}'" if i == 0 else f"'' using {i + 2} title '{s}'"
                               for i, s in enumerate(sessions))
            commands += ["unset logscale", "set key top right", "set style data histograms",
                         "set style histogram clustered gap 1",
                         "set style fill solid 0.8 border -1", "set boxwidth 0.9", "set yrange [0:*]",
                         "set xtics rotate by -20",
                         f"set title '{title}'", "set xlabel ''", f"set ylabel '{ylabel}'", "plot " + series]
        commands.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(commands), text=True, check=True)


def numbers(tree, path=()):
    """(path of keys, number) of every number in a tree of dictionaries."""
    if isinstance(tree, dict):
        for key, value in tree.items():
            yield from numbers(value, path + (str(key),))
    elif isinstance(tree, (int, float)) and not isinstance(tree, bool):
        yield path, tree


def verdict(met):
    return "met" if met else "not met"


def fastest(values):
    """(peer, value) of the peer with the least value"""
    peers = {p: values[p] for p in PEERS if p in values}
    best = min(peers, key=peers.get)
    return best, peers[best]


def goals(times, counters, compare):
    """Rows of (goal, measured, verdict)."""
    launch, rss, anon = compare["launch_seconds"], compare["peak_rss_kib"], compare["anonymous_at_map_kib"]
    bare = launch[PLAIN][BARE]
    rows = []
    for session in launch:
        ratio = launch[session][OURS] / bare
        rows.append((f"Map time {IN_SESSION.get(session, session)} at most 1.1 x the bare Qt window's with no desktop",
                     f"{launch[session][OURS] * 1e3:.1f} ms against {bare * 1e3:.1f} ms: {ratio:.2f} x",
                     verdict(ratio <= 1.1)))
    for session in launch:
        if session == PLAIN:
            continue
        ratio = launch[session][OURS] / launch[PLAIN][OURS]
        # Nothing waits for the bus before the first frame: a desktop's bus is no slower than none.
        within = 3 if session == ACCESSIBLE else 10
        rows.append((f"The same start in every session: map time {IN_SESSION.get(session, session)} within "
                     f"{within} % of the time {IN_SESSION[PLAIN]}",
                     f"{launch[session][OURS] * 1e3:.1f} ms against {launch[PLAIN][OURS] * 1e3:.1f} ms: {ratio:.2f} x",
                     verdict(ratio <= 1 + within / 100)))
        more = (rss[session][OURS] - rss[PLAIN][OURS]) / MIB
        rows.append((f"The same start in every session: peak memory {IN_SESSION.get(session, session)} within 1 MB "
                     f"of the memory {IN_SESSION[PLAIN]}",
                     f"{rss[session][OURS] / MIB:.1f} MiB against {rss[PLAIN][OURS] / MIB:.1f} MiB: {more:+.2f} MiB",
                     verdict(more <= 1.0)))
    for session in launch:
        peer, theirs = fastest(launch[session])
        ahead = theirs / launch[session][OURS]
        rows.append((f"Map time ahead of the fastest peer by at least 3 x, {IN_SESSION.get(session, session)}",
                     f"{peer} {theirs * 1e3:.1f} ms, win98cd {launch[session][OURS] * 1e3:.1f} ms: "
                     f"{ahead:.2f} x ahead", verdict(ahead >= 3)))
    for session in anon:
        peer, theirs = fastest(anon[session])
        share = anon[session][OURS] / theirs
        rows.append((f"Own memory at most half the leanest peer's, {IN_SESSION.get(session, session)}",
                     f"{anon[session][OURS] / MIB:.2f} MiB against {peer}'s {theirs / MIB:.2f} MiB: "
                     f"{share:.2f} x", verdict(share <= 0.5)))
    record = counters.get("BM_RecordKeyRounds", {})
    sizes = [s for s in sorted(record) if s >= 1 << 20]
    if sizes:
        worst = max(sizes, key=lambda s: record[s]["ratio"])
        reach = "" if sizes[-1] >= 1 << 30 else f"; measured only up to {size_text('BM_RecordKeyRounds', sizes[-1])}"
        rows.append(("Recording within 1.1 x its floor, the same durable replacement alone, from 1 MB to 1 GB "
                     "(the median of the rounds' ratios)",
                     f"at most {record[worst]['ratio']:.2f} x (at {size_text('BM_RecordKeyRounds', worst)}; middle half "
                     f"{record[worst]['ratio_q1']:.2f} to {record[worst]['ratio_q3']:.2f}){reach}",
                     verdict(record[worst]["ratio"] <= 1.1 and sizes[-1] >= 1 << 30)))
    added = counters.get("BM_RecordPeakMemory", {})
    for size, values in sorted(added.items()):
        if "added_rss_kib" in values:
            rows.append((f"Recording into {size_text('BM_RecordPeakMemory', size)} adds at most 16 MiB of memory",
                         f"{values['added_rss_kib'] / MIB:+.2f} MiB over recording into 1 KB",
                         verdict(values["added_rss_kib"] <= 16 * MIB)))
    churn = compare.get("mount_churn")
    if churn:
        load = f"{churn['mounts']:,} mounts and {churn['events_per_second']:.0f} mount events a second"
        rows.append((f"With {load}, the open dialog under 10 % of a core",
                     f"{churn['percent_of_a_core_median']:.1f} % (at most {churn['percent_of_a_core_max']:.1f} %)",
                     verdict(churn["percent_of_a_core_max"] < 10)))
        rows.append((f"With {load}, Cancel answered within 100 ms",
                     f"{churn['cancel_ms_median']:.1f} ms (at most {churn['cancel_ms_max']:.1f} ms)",
                     verdict(churn["cancel_ms_max"] <= 100)))
    mounts = compare.get("mount_start")
    if mounts:
        rows.append((f"Map time with {mounts['mounts']:,} mounts at most 1.1 x the start without them "
                     "(the median of the rounds' ratios)",
                     f"{mounts['map_ms_many']:.1f} ms against {mounts['map_ms_few']:.1f} ms: {mounts['ratio']:.2f} x",
                     verdict(mounts["ratio"] <= 1.1)))
    held = compare.get("letters_lock")
    if held:
        rows.append(("With the drive letters' lock held by another process, map time within 1.1 x of the lock free",
                     f"{held['map_ms_held']:.1f} ms against {held['map_ms_free']:.1f} ms: {held['map_ratio']:.2f} x",
                     verdict(held["map_ratio"] <= 1.1)))
        rows.append(("With the drive letters' lock held by another process, Cancel just after a mount within 1.1 x "
                     "of the lock free",
                     f"{held['cancel_after_mount_ms_held']:.1f} ms against {held['cancel_after_mount_ms_free']:.1f} ms: "
                     f"{held['cancel_ratio']:.2f} x", verdict(held["cancel_ratio"] <= 1.1)))
    wakes = [(p, v) for p, v in numbers(compare) if any("wake" in key.lower() for key in p)]
    for name, by_size in counters.items():
        for size, values in by_size.items():
            wakes += [((name, k), v) for k, v in values.items() if "wake" in k.lower()]
    if wakes:
        shown = "; ".join(f"{' '.join(p)}: {v:g}" for p, v in wakes)
        rows.append(("An idle dialog that never wakes", shown, verdict(all(v == 0 for _, v in wakes))))
    else:
        rows.append(("An idle dialog that never wakes", "not measured in this run", "not measured"))
    if "wine" in compare:
        rows += wine_report.goals(compare["wine"])
    if "folder_start" in compare:
        rows += folder_start_report.goals(compare["folder_start"])
    return rows


def main():
    bench_json, compare_json, docs = sys.argv[1:4]
    times, counters, context = medians(bench_json)
    with open(compare_json) as f:
        compare = json.load(f)
    for path in sys.argv[4:]:
        with open(path) as f:
            compare.update(json.load(f))
    plot(times, counters, compare, docs)

    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "unknown")
    goal_rows = goals(times, counters, compare)
    lines = ["# Performance", "",
             "Medians from one run of `make bench`, which reproduces this page: the benchmarks in",
             "`bench/` (Google Benchmark, each paired with the least work any program must do on",
             "the same input, measured in the same run) and the side-by-side comparison",
             "`bench/compare.py`, which alternates the programs round by round on one Xvfb display",
             f"in four sessions: {', '.join(IN_SESSION[s] for s in (PLAIN, BUS, GNOME))}, and",
             f"{IN_SESSION[ACCESSIBLE]}.",
             "", f"Machine: {context.get('num_cpus', '?')} CPUs, {cpu}, Linux {platform.release()},",
             f"run on {time.strftime('%Y-%m-%d')}. It is a virtual machine shared with others, so",
             "absolute times wander; the ratios within one run are what the goals are about.", "",
             "## Goals", "",
             "| goal | measured | |", "|---|---|---|"]
    lines += [f"| {goal} | {measured} | {result} |" for goal, measured, result in goal_rows]
    lines += ["", "![Cost against input size, and the programs side by side](performance.png)", "",
              "## Against the floor", "",
              "| benchmark | input | win98cd | floor | ratio |", "|---|---|---:|---:|---:|"]
    for name in families(times, counters):
        for floor, text in [(name + "Floor", None)] + variants_of(times, name):
            title = title_of(name) + (f", against the floor {text}" if text else "")
            for size, ms in sorted(times[name].items()):
                base = times[floor].get(size)
                if base:
                    lines.append(f"| {title} | {size_text(name, size)} | {ms:.3f} ms | {base:.3f} ms "
                                 f"| {ms / base:.2f} x |")
    for name in times:
        for size, keys in sorted(shared_counters(counters, name).items()):
            for key in keys:
                ours, base = counters[name][size][key], counters[name + "Floor"][size][key]
                ratio = f"{ours / base:.2f} x" if base else ""
                lines.append(f"| {title_of(name)}, {key} (floor: {KNOWN.get(name, (0, 0, 'its floor'))[2]}) "
                             f"| {size_text(name, size)} | {number_text(ours)} | {number_text(base)} | {ratio} |")
    lines += record_rounds_lines(counters) + dialog_record_rows(counters, compare)
    compared = set(families(times, counters)) | {n for n in times if shared_counters(counters, n)}
    alone = [n for n in times if not n.endswith("Floor") and not floor_variant(n) and n not in compared]
    if alone:
        lines += ["", "## Other benchmarks", "", "| benchmark | input | time |", "|---|---|---:|"]
        lines += [f"| {title_of(n)} | {size_text(n, s)} | {ms:.3f} ms |" for n in alone for s, ms in sorted(times[n].items())]
    if counters:
        lines += ["", "## Counters", "", "| benchmark | input | counter | value |", "|---|---|---|---:|"]
        lines += [f"| {title_of(n)} | {size_text(n, s)} | {k} | {number_text(v)} |"
                  for n, by_size in counters.items() for s, values in sorted(by_size.items()) for k, v in values.items()]

    lines += side_by_side_lines(compare) + memory_lines(compare) + ladder_lines(compare) + mount_start_lines(compare)
    record = compare["record_24mb_seconds"]
    lines += ["", "| recording the key into 24 MB | win98cd | crudini --set | crudini / win98cd |",
              "|---|---:|---:|---:|",
              f"| one write, whole process | {record['win98cd'] * 1e3:.1f} ms | {record['crudini'] * 1e3:.0f} ms "
              f"| {record['crudini'] / record['win98cd']:.0f} x |"]
    lines += lever_lines(compare)
    known = {"launch_seconds", "peak_rss_kib", "anonymous_at_map_kib", "anonymous_where_kib",
             "launch_quartiles_seconds", "levers", "record_24mb_seconds", "rounds", "dialog_ok_seconds",
             "dialog_ok_range_seconds", "dialog_ok_rounds", "dialog_ok_less_cancel_seconds", "wine", "ladder",
             "mount_start", "folder_start"}
    others = [(key, compare[key]) for key in compare if key not in known]
    if others:
        lines += ["", "## Other measures", "", "| measure | value |", "|---|---:|"]
        for key, value in others:
            for path, number in numbers(value, (key,)):
                lines.append(f"| {' / '.join(path)} | {number:g} |")
    if "wine" in compare:
        lines += wine_report.section(compare["wine"])
    if "folder_start" in compare:
        lines += folder_start_report.section(compare["folder_start"])
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "performance-notes.md")) as notes:
        lines += ["", notes.read().rstrip()]
    with open(os.path.join(docs, "performance.md"), "w") as out:
        out.write("\n".join(lines) + "\n")
    for goal, measured, result in goal_rows:
        print(f"{result:>9}  {goal}: {measured}")


if __name__ == "__main__":
    main()
