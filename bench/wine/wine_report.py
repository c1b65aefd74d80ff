"""The part of docs/performance.md that wine_start.py measured: its goals
and its table. report.py calls both with the "wine" measures."""

OURS, FLOOR = "win98cd.exe", "bare Win32"
VERSION_NAMES = {"win98": "Windows 98", "win10": "Windows 10"}
MIB = 1024
MEASURES = (("launch_seconds", "map time", lambda v: f"{v * 1e3:.1f} ms"),
            ("peak_rss_kib", "peak memory", lambda v: f"{v / MIB:.1f} MiB"),
            ("anonymous_at_map_kib", "own memory at map", lambda v: f"{v / MIB:.1f} MiB"))
# The start within 5 %, memory within 10 %.
LIMITS = {"launch_seconds": 1.05, "peak_rss_kib": 1.1, "anonymous_at_map_kib": 1.1}


def goals(wine):
    """Rows of (goal, measured, verdict): each ratio the median of the rounds' own."""
    rows = []
    for key, what, shown in MEASURES:
        for version, programs in wine[key].items():
            ratio = wine["ratios"][key][version]
            rows.append((f"Under Wine at {VERSION_NAMES.get(version, version)}, {what} at most {LIMITS[key]} x the "
                         "bare Win32 window's (the median of the rounds' ratios)",
                         f"{shown(programs[OURS])} against {shown(programs[FLOOR])} (medians): {ratio:.2f} x",
                         "met" if ratio <= LIMITS[key] else "not met"))
    return rows


def section(wine):
    versions = list(wine["launch_seconds"])
    lines = ["", f"## Under Wine ({wine['rounds']} alternating rounds, {wine['wine_version']})", "",
             "`bench/wine/wine_start.py` starts `win98cd.exe` and its floor, `bench/wine/bare_win32_window.cpp`",
             "(the same five system controls at the form's places, with the program's manifest and so the",
             "same common controls, nothing read), in turn on one Xvfb display, both in `D:\\WIN98` of a",
             "CD-ROM drive: one version after the other, its prefix and Wine server made once and kept",
             "running across its rounds, as on a desktop where Wine is in use. Memory is that of the",
             "Windows process.", "",
             "| program | " + " | ".join(f"{what}, {VERSION_NAMES.get(v, v)}" for _, what, _ in MEASURES
                                       for v in versions) + " |",
             "|---|" + "---:|" * (len(MEASURES) * len(versions))]
    for program in (OURS, FLOOR):
        lines.append(f"| {program} | " + " | ".join(shown(wine[key][v][program]) for key, _, shown in MEASURES
                                                    for v in versions) + " |")
    return lines
