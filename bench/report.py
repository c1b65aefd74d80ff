#!/usr/bin/python3
"""Writes docs/performance.md and docs/performance.png from one run's
benchmark and comparison results, followed by the notes in
bench/performance-notes.md.

  report.py BENCHMARKS.json COMPARE.json DOCS_DIR
"""
import json
import os
import platform
import subprocess
import sys
import tempfile
import time

FAMILIES = [
    ("Recording the key (key at the end)", "BM_RecordKey", "bytes", "copy the bytes and flush"),
    ("File list reading a folder (one match)", "BM_FileListRead", "entries", "read the names (getdents)"),
    ("Directory list opening a folder, ready to paint", "BM_DirectoryListOpen", "sub-folders",
     "read the names (getdents)"),
]


def medians(path):
    """name -> {size: milliseconds} from Google Benchmark's JSON."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name, size = b["run_name"].split("/")[:2]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
        out.setdefault(name, {})[int(size)] = b["real_time"] * scale
    return out, data["context"]


def peak_memory(path):
    """name -> {size: counters} of the peak-memory runs, from the same JSON."""
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") == "median" and "peak_rss_kib" in b:
            name, size = b["run_name"].split("/")[:2]
            out.setdefault(name, {})[int(size)] = b
    return out


def size_text(size, unit):
    if unit == "bytes":
        for factor, suffix in ((1 << 30, "GB"), (1 << 20, "MB"), (1 << 10, "KB")):
            if size >= factor:
                return f"{size // factor} {suffix}"
    return f"{size:,} {unit}"


def plot(results, docs):
    with tempfile.TemporaryDirectory() as work:
        commands = ["set terminal pngcairo size 1500,460 font 'DejaVu Sans,10'",
                    f"set output '{os.path.join(docs, 'performance.png')}'",
                    "set multiplot layout 1,3", "set logscale xy", "set grid", "set key top left",
                    "set ylabel 'milliseconds (median)'"]
        for index, (title, name, unit, floor) in enumerate(FAMILIES):
            files = []
            for label, key in ((name.replace("BM_", ""), name), ("floor: " + floor, name + "Floor")):
                path = os.path.join(work, f"{index}-{len(files)}.dat")
                with open(path, "w") as f:
                    for size, ms in sorted(results[key].items()):
                        f.write(f"{size} {ms}\n")
                files.append((path, label))
            commands += [f"set title '{title}'", f"set xlabel '{unit}'",
                         "plot " + ", ".join(f"'{p}' using 1:2 with linespoints title '{l}'" for p, l in files)]
        commands.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(commands), text=True, check=True)


def main():
    bench_json, compare_json, docs = sys.argv[1:4]
    results, context = medians(bench_json)
    with open(compare_json) as f:
        compare = json.load(f)
    plot(results, docs)

    cpu = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), "unknown")
    lines = ["# Performance", "",
             "Medians from one run of `make bench`, which reproduces this page: the benchmarks in",
             "`bench/` (Google Benchmark, each paired with the least work any program must do on",
             "the same input, measured in the same run) and the side-by-side comparison",
             "`bench/compare.py`, which alternates the programs round by round on one Xvfb display.",
             "", f"Machine: {context.get('num_cpus', '?')} CPUs, {cpu}, Linux {platform.release()},",
             f"run on {time.strftime('%Y-%m-%d')}. It is a virtual machine shared with others, so",
             "absolute times wander; the ratios are what the targets set.", "",
             "![Cost against input size, log axes](performance.png)", "",
             "## Against the floor", "",
             "| benchmark | input | win98cd | floor | ratio |", "|---|---|---:|---:|---:|"]
    for title, name, unit, floor in FAMILIES:
        for size, ms in sorted(results[name].items()):
            base = results[name + "Floor"][size]
            lines.append(f"| {title} | {size_text(size, unit)} | {ms:.3f} ms | {base:.3f} ms | {ms / base:.2f} x |")

    peaks = peak_memory(bench_json)
    if "BM_RecordPeakMemory" in peaks:
        lines += ["", "| peak memory (RSS) | recording alone | added by recording | idle dialog |",
                  "|---|---:|---:|---:|"]
        for size, run in sorted(peaks["BM_RecordPeakMemory"].items()):
            idle = peaks["BM_RecordPeakMemoryFloor"][size]["peak_rss_kib"]
            lines.append(f"| recording the key into {size_text(size, 'bytes')} | {run['peak_rss_kib'] / 1024:.1f} MiB "
                         f"| {run['added_rss_kib'] / 1024:.1f} MiB | {idle / 1024:.1f} MiB |")

    launch, rss, record = compare["launch_seconds"], compare["peak_rss_kib"], compare["record_24mb_seconds"]
    lines += ["", f"## Side by side ({compare['rounds']} alternating rounds)", "",
              "| measure | win98cd | zenity | python3-tk | bare Qt | win98cd / zenity | bare Qt / zenity |",
              "|---|---:|---:|---:|---:|---:|---:|",
              f"| launch until the window is mapped | {launch['win98cd'] * 1e3:.1f} ms | {launch['zenity'] * 1e3:.1f} ms "
              f"| {launch['python3-tk'] * 1e3:.1f} ms | {launch['bare Qt'] * 1e3:.1f} ms "
              f"| {launch['win98cd'] / launch['zenity']:.3f} x | {launch['bare Qt'] / launch['zenity']:.3f} x |",
              f"| peak memory (RSS) | {rss['win98cd'] / 1024:.1f} MiB | {rss['zenity'] / 1024:.1f} MiB "
              f"| {rss['python3-tk'] / 1024:.1f} MiB | {rss['bare Qt'] / 1024:.1f} MiB "
              f"| {rss['win98cd'] / rss['zenity']:.3f} x | {rss['bare Qt'] / rss['zenity']:.3f} x |", "",
              "| recording the key into 24 MB | win98cd | crudini --set | crudini / win98cd |", "|---|---:|---:|---:|",
              f"| one write, whole process | {record['win98cd'] * 1e3:.1f} ms | {record['crudini'] * 1e3:.0f} ms "
              f"| {record['crudini'] / record['win98cd']:.0f} x |"]
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "performance-notes.md")) as notes:
        lines += ["", notes.read().rstrip()]
    with open(os.path.join(docs, "performance.md"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
