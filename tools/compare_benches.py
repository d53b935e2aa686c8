#!/usr/bin/env python3
"""Every bench of bench/ in two builds, side by side in one run.

    tools/compare_benches.py PREV_BUILD NEW_BUILD [--rounds N] [--min-time S]
                             [--only NAME,...] [--no-callgrind]

Each round runs every bench in both builds one after the other, the order
swapped from round to round, so that a busy machine weighs on both alike.
Per benchmark it prints the median processor time of each build and their
ratio (new over previous: above 1 is slower), and the most each process held
resident (peak resident set, from the kernel's accounting of the child).
For the main benches it also counts instructions with callgrind
(--toggle-collect on the code measured, one iteration), which a busy machine
does not disturb. Benches that only one build has are listed and skipped.
Python 3, standard library only.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

# The benches whose instructions are counted: (bench, filter, what to count,
# extra environment). The toggle names the code measured, so that the
# bench's own set-up and baselines are left out.
CALLGRIND = [
    ("timber_size_bench", "SizeSearch/0$", "*AutoSelect*", {}),
    ("timber_size_bench", "SizeSearch/1$", "*AutoSelect*", {}),
    ("load_analysis_bench", "BM_AnalyseTwentyLoads610$", "*RunAnalysis*", {}),
    ("load_analysis_bench", "BM_AnalyseTwentyLoads610ab", "*RunAnalysis*", {}),
    ("steel_beam_bench", "BM_FullCheckThreeSegments", "*BM_FullCheckThreeSegments*", {}),
    ("stanchion_bench", "BM_FullCheck", "*BM_FullCheck*", {}),
    ("column_quiet_bench", "BM_QuietBasePlate", "*BM_QuietBasePlate*", {}),
    ("column_quiet_bench", "BM_StanchionAutoSelect", "*ProgramSelections*", {}),
    ("beam_project_bench", "OpenAndRecalculate500Beams", "*OpenAndRecalculate500Beams*", {}),
    ("project_file_bench", "OpenAndSaveProject/500$", "*OpenAndSaveProject*", {}),
    ("open_first_paint_bench", "OpenToFirstPaint", None, {"LINTORA_COUNT_TO_FIRST_PAINT": "1"}),
    ("open_first_paint_bench", "ApplyOnTheChainHead/1", "*ApplyAndPaint*", {}),
]


def benches(build):
    folder = os.path.join(build, "bench")
    if not os.path.isdir(folder):
        return set()
    return {
        f for f in os.listdir(folder)
        if f.endswith("_bench") and os.access(os.path.join(folder, f), os.X_OK)
        and os.path.isfile(os.path.join(folder, f))
    }


def environment(extra=None):
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    # A fresh home for every run: nothing one build saved is read by the other.
    home = tempfile.mkdtemp(prefix="compare_benches_home_")
    env["HOME"] = home
    for var in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env[var] = os.path.join(home, var.lower())
    env.update(extra or {})
    return env


def run_once(exe, min_time, only=None):
    """One run of a bench: its benchmarks' processor times (ns) and the
    process's peak resident set (KiB), or None where it failed."""
    out = tempfile.NamedTemporaryFile(suffix=".json", delete=False)
    out.close()
    args = [exe, "--benchmark_out=" + out.name, "--benchmark_out_format=json"]
    if min_time is not None:
        args.append("--benchmark_min_time=" + str(min_time))
    if only:
        args.append("--benchmark_filter=" + only)
    proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            env=environment())
    _, status, usage = os.wait4(proc.pid, 0)
    proc.returncode = os.waitstatus_to_exitcode(status)
    times = {}
    try:
        with open(out.name, encoding="utf-8") as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            if b.get("run_type", "iteration") != "iteration":
                continue
            unit = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            times[b["name"]] = b["cpu_time"] * unit
    except (OSError, ValueError):
        pass
    finally:
        os.unlink(out.name)
    if proc.returncode != 0 and not times:
        return None, usage.ru_maxrss, proc.returncode
    return times, usage.ru_maxrss, proc.returncode


def instructions(exe, only, toggle, extra):
    """Instructions counted by callgrind for one iteration of a benchmark."""
    out = tempfile.NamedTemporaryFile(suffix=".callgrind", delete=False)
    out.close()
    args = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.name, "--collect-atstart=no"]
    if toggle:
        args.append("--toggle-collect=" + toggle)
    args += [exe, "--benchmark_filter=" + only, "--benchmark_min_time=0.000001"]
    subprocess.run(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment(extra),
                   check=False)
    total = None
    try:
        with open(out.name, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = re.match(r"(summary|totals):\s+(\d+)", line)
                if m:
                    total = int(m.group(2))
    except OSError:
        pass
    finally:
        os.unlink(out.name)
    return total


def fmt_time(ns):
    if ns is None:
        return "-"
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3g %s" % (ns / scale, unit)
    return "%.3g ns" % ns


def ratio(new, prev):
    if not new or not prev:
        return "-"
    return "%.3f" % (new / prev)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("prev")
    ap.add_argument("new")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--min-time", type=float, default=0.2, help="seconds per benchmark run")
    ap.add_argument("--only", default="", help="comma-separated bench names")
    ap.add_argument("--no-callgrind", action="store_true")
    a = ap.parse_args()

    prev, new = benches(a.prev), benches(a.new)
    names = sorted(prev & new)
    if a.only:
        wanted = set(a.only.split(","))
        names = [n for n in names if n in wanted]
    for n in sorted(prev ^ new):
        print("only in %s: %s" % (a.prev if n in prev else a.new, n))
    if not names:
        print("no bench in both builds", file=sys.stderr)
        return 2

    # name -> bench -> build -> list of times; bench -> build -> peak KiB
    times = {}
    peaks = {}
    failed = []
    for r in range(a.rounds):
        for n in names:
            order = [("prev", a.prev), ("new", a.new)]
            if r % 2:
                order.reverse()
            for tag, build in order:
                t, rss, rc = run_once(os.path.join(build, "bench", n), a.min_time)
                peaks.setdefault(n, {}).setdefault(tag, []).append(rss)
                if t is None:
                    failed.append("%s (%s build, round %d): exit %d" % (n, tag, r + 1, rc))
                    continue
                for bname, v in t.items():
                    times.setdefault((n, bname), {}).setdefault(tag, []).append(v)
        print("round %d of %d done" % (r + 1, a.rounds), file=sys.stderr)

    print()
    print("Processor time, median of %d runs each (ratio new/prev: above 1 is slower)" % a.rounds)
    print("%-60s %12s %12s %8s" % ("benchmark", "prev", "new", "ratio"))
    for (n, bname) in sorted(times):
        d = times[(n, bname)]
        p = statistics.median(d["prev"]) if d.get("prev") else None
        q = statistics.median(d["new"]) if d.get("new") else None
        print("%-60s %12s %12s %8s" % (n + ": " + bname, fmt_time(p), fmt_time(q), ratio(q, p)))

    print()
    print("Peak resident set of the bench process, KiB (largest of the runs)")
    print("%-60s %12s %12s %8s" % ("bench", "prev", "new", "ratio"))
    for n in names:
        p = max(peaks[n].get("prev", [0]))
        q = max(peaks[n].get("new", [0]))
        print("%-60s %12d %12d %8s" % (n, p, q, ratio(q, p)))

    if not a.no_callgrind:
        print()
        print("Instructions (callgrind, one iteration of the code measured)")
        print("%-60s %14s %14s %8s" % ("benchmark", "prev", "new", "ratio"))
        for bench, only, toggle, extra in CALLGRIND:
            if bench not in names:
                continue
            p = instructions(os.path.join(a.prev, "bench", bench), only, toggle, extra)
            q = instructions(os.path.join(a.new, "bench", bench), only, toggle, extra)
            print("%-60s %14s %14s %8s" % (bench + ": " + only + (" [" + toggle + "]" if toggle else ""),
                                           "{:,}".format(p) if p else "-", "{:,}".format(q) if q else "-",
                                           ratio(q, p)))

    for f in failed:
        print("FAILED: " + f)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
