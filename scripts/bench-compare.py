#!/usr/bin/env python3
"""Compares the benchmarks of two builds: B against A, row by row.

usage: bench-compare.py [--base REV] [--head REV] [--cxx-a CXX] [--cxx-b CXX]
                        [--link-a static|shared] [--link-b static|shared]
                        [--bin-a PATH --bin-b PATH] [--rounds N] [--filter REGEX]
                        [--threshold FRACTION] [--min-time SECONDS] OUTDIR

What is compared:
- two revisions: A is --base (default: where HEAD left the last release tag,
  or HEAD~1 when there is none), B is --head (default: the working tree as it
  stands, uncommitted changes included). Each revision is built from a git
  worktree of its own, so the checkout is never touched;
- one revision under two compilers: --cxx-a and --cxx-b (each defaults to
  CXX, or c++), the revision being --head;
- one revision linked two ways: --link-a and --link-b (each static, the
  default, or shared: the drawing routines called through the shared
  library, as a program that loads it calls them), the revision being --head;
- two programs built any other way: --bin-a and --bin-b.
Builds are Release and kept in OUTDIR/builds, one folder per revision and
compiler, so a second comparison with the same revision rebuilds nothing.

How: the two programs run one benchmark row at a time, alternately (A B in
one round, B A in the next) for --rounds rounds, so that the machine's slow
spells, which come and go within seconds, fall on both runs of a row, and
no spell lands on all of one run's rows at once (which would make its rows'
verdicts move together). Each run gives the row's time for that round (the
median of three repetitions). For each row the ratio B / A is estimated with
a 95% interval (benchstats.py says how), and flagged when the interval leaves out 1
and the ratio is off 1 by at least --threshold (default 3%). Ratios above 1
mean that B is slower.

Writes OUTDIR/compare.md (a table per group), OUTDIR/compare.json (every
row, with each round's times) and prints the tables. Exit status 0 whatever
it finds; 2 when a build or a run fails.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import benchstats  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
SPECIAL = set(".[]{}()\\*+?^$|")


def fail(message):
    print(f"bench-compare: {message}", file=sys.stderr)
    sys.exit(2)


def git(*args):
    run = subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True)
    if run.returncode != 0:
        fail(f"git {' '.join(args)}: {run.stderr.strip()}")
    return run.stdout.strip()


def default_base():
    """The merge base of HEAD with the last release tag before it, else HEAD~1."""
    tags = subprocess.run(["git", "-C", ROOT, "describe", "--tags", "--abbrev=0", "HEAD~1"],
                          capture_output=True, text=True)
    if tags.returncode == 0 and tags.stdout.strip():
        return git("merge-base", "HEAD", tags.stdout.strip())
    return git("rev-parse", "HEAD~1")


def build(outdir, rev, cxx, link="static"):
    """Builds the benchmark program of `rev` (None: the working tree) with cxx,
    linked to the `link` library, and returns its path and a label."""
    compiler = shutil.which(cxx)
    if not compiler:
        fail(f"no compiler '{cxx}'")
    if rev is None:
        source, name, label = ROOT, "worktree", "working tree"
    else:
        sha = git("rev-parse", "--verify", f"{rev}^{{commit}}")
        source = os.path.join(outdir, "builds", f"src-{sha[:12]}")
        name, label = sha[:12], f"{rev} ({sha[:12]})" if rev != sha else sha[:12]
        if not os.path.isdir(source):
            git("worktree", "add", "--detach", "--force", source, sha)
    folder = os.path.join(outdir, "builds", f"{name}-{os.path.basename(cxx)}")
    if link == "shared":
        folder += "-shared"
        label += ", shared library"
    configure = ["cmake", "-S", source, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
                 f"-DCMAKE_CXX_COMPILER={compiler}", "-DBUILD_TESTING=OFF",
                 "-DCIRCLEBENCH_BENCH=ON",
                 f"-DCIRCLEBENCH_BENCH_SHARED={'ON' if link == 'shared' else 'OFF'}"]
    print(f"building {label} with {cxx} in {folder}", flush=True)
    for step in (configure, ["cmake", "--build", folder, "-j", str(os.cpu_count() or 2),
                             "--target", "circlebench_bench"]):
        run = subprocess.run(step, capture_output=True, text=True)
        if run.returncode != 0:
            fail(f"building {label} failed:\n{run.stdout[-3000:]}{run.stderr[-3000:]}")
    return os.path.join(folder, "bench", "circlebench_bench"), f"{label}, {cxx}"


def rows_of(binary):
    run = subprocess.run([binary, "--benchmark_list_tests"], capture_output=True, text=True,
                         env=bench_env())
    if run.returncode != 0:
        fail(f"{binary} --benchmark_list_tests failed:\n{run.stderr}")
    return [line for line in run.stdout.split("\n") if line]


def bench_env():
    return dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")


def literal(text):
    return "".join("\\" + ch if ch in SPECIAL else ch for ch in text)


def run_row(binary, row, min_time):
    """One run of one row: the median ns of its repetitions, or None."""
    cmd = [binary, f"--benchmark_filter=^{literal(row)}$",
           "--benchmark_repetitions=3", f"--benchmark_min_time={min_time}",
           "--benchmark_report_aggregates_only=true", "--benchmark_format=json"]
    run = subprocess.run(cmd, capture_output=True, text=True, env=bench_env())
    if run.returncode != 0:
        fail(f"{' '.join(cmd)} failed (exit {run.returncode}):\n{run.stderr[-2000:]}")
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median" and not b.get("error_occurred"):
            return b["real_time"] * scale[b.get("time_unit", "ns")]
    return None


def fmt(ns):
    return f"{ns:,.0f}" if ns >= 100 else f"{ns:.2f}"


def report(results, label_a, label_b, args):
    md = [f"A: {label_a}", f"B: {label_b}", "",
          f"{args.rounds} rounds, A and B alternately; ratio B / A as the Hodges-Lehmann estimate "
          f"of the rounds' ratios with its {benchstats.LEVEL:.0%} interval (Wilcoxon signed rank). "
          f"**Flagged**: the interval leaves out 1 and the ratio is off 1 by "
          f"{args.threshold:.0%} or more; above 1, B is slower.", ""]
    groups = {}
    for r in results:
        groups.setdefault(r["group"], []).append(r)
    for group, rows in groups.items():
        md += [f"### {group}", "", "| row | A ns | B ns | B / A | 95% interval | |",
               "| --- | ---: | ---: | ---: | --- | --- |"]
        for r in rows:
            mark = ("**slower**" if r["ratio"] > 1 else "**faster**") if r["flagged"] else ""
            md.append(f"| {r['row']} | {fmt(r['a_median'])} | {fmt(r['b_median'])} | "
                      f"{r['ratio']:.3f} | {r['low']:.3f} – {r['high']:.3f} | {mark} |")
        md.append("")
    flagged = [r for r in results if r["flagged"]]
    md.append(f"{len(flagged)} of {len(results)} rows flagged; by chance alone, at most "
              f"{benchstats.flag_limit(len(results))} would be (1 time in 100).")
    return "\n".join(md) + "\n"


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("outdir")
    p.add_argument("--base")
    p.add_argument("--head")
    p.add_argument("--cxx-a")
    p.add_argument("--cxx-b")
    p.add_argument("--link-a", choices=("static", "shared"), default="static")
    p.add_argument("--link-b", choices=("static", "shared"), default="static")
    p.add_argument("--bin-a")
    p.add_argument("--bin-b")
    p.add_argument("--rounds", type=int, default=8)
    p.add_argument("--filter", default="")
    p.add_argument("--threshold", type=float, default=benchstats.THRESHOLD)
    p.add_argument("--min-time", type=float, default=0.02)
    args = p.parse_args()
    if args.rounds < benchstats.min_rounds():
        fail(f"--rounds {args.rounds}: at least {benchstats.min_rounds()} rounds are needed "
             f"for a {benchstats.LEVEL:.0%} interval")
    outdir = os.path.abspath(args.outdir)
    os.makedirs(outdir, exist_ok=True)

    if args.bin_a or args.bin_b:
        if not (args.bin_a and args.bin_b):
            fail("--bin-a and --bin-b go together")
        (bin_a, label_a), (bin_b, label_b) = (args.bin_a, args.bin_a), (args.bin_b, args.bin_b)
    elif args.cxx_a or args.cxx_b or args.link_a != args.link_b:
        cxx = os.environ.get("CXX", "c++")
        bin_a, label_a = build(outdir, args.head, args.cxx_a or cxx, args.link_a)
        bin_b, label_b = build(outdir, args.head, args.cxx_b or cxx, args.link_b)
    else:
        cxx = os.environ.get("CXX", "c++")
        bin_a, label_a = build(outdir, args.base or default_base(), cxx, args.link_a)
        bin_b, label_b = build(outdir, args.head, cxx, args.link_b)

    pattern = re.compile(args.filter)
    rows_a = set(rows_of(bin_a))
    rows = [r for r in rows_of(bin_b) if r in rows_a and pattern.search(r)]
    if not rows:
        fail("no benchmark row is in both builds" + (f" and matches '{args.filter}'"
                                                     if args.filter else ""))
    samples = {r: ([], []) for r in rows}
    started = time.monotonic()
    for k in range(args.rounds):
        for r in rows:
            order = ((0, bin_a), (1, bin_b)) if k % 2 == 0 else ((1, bin_b), (0, bin_a))
            got = [None, None]
            for side, binary in order:
                got[side] = run_row(binary, r, args.min_time)
            if got[0] is not None and got[1] is not None:
                samples[r][0].append(got[0])
                samples[r][1].append(got[1])
        print(f"round {k + 1}/{args.rounds}: {time.monotonic() - started:.0f} s", flush=True)

    results = []
    for r in rows:
        a, b = samples[r]
        if len(a) < args.rounds:
            continue  # a row that failed or skipped in some run: no verdict
        verdict = benchstats.compare(a, b, threshold=args.threshold)
        group, row = r.split("/", 1)
        results.append({"group": group, "row": row, "a_median": benchstats.median(a),
                        "b_median": benchstats.median(b), **verdict, "a": a, "b": b})
    md = report(results, label_a, label_b, args)
    with open(os.path.join(outdir, "compare.md"), "w") as f:
        f.write(md)
    with open(os.path.join(outdir, "compare.json"), "w") as f:
        json.dump({"a": label_a, "b": label_b, "rounds": args.rounds, "level": benchstats.LEVEL,
                   "threshold": args.threshold, "rows": results}, f, indent=1)
    print(md)
    print(f"written: {os.path.join(outdir, 'compare.md')}, {os.path.join(outdir, 'compare.json')}")


if __name__ == "__main__":
    main()
