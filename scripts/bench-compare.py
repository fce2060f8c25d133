#!/usr/bin/env python3
"""Compares the benchmarks of two builds: B against A, row by row.

usage: bench-compare.py [--base REV] [--head REV] [--cxx-a CXX] [--cxx-b CXX]
                        [--link-a static|shared] [--link-b static|shared]
                        [--bin-a PATH --bin-b PATH [--self]] [--rounds N]
                        [--filter [-]REGEX] [--threshold FRACTION]
                        [--min-time SECONDS] OUTDIR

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
compiler (told apart by where the compiler really lives and what its
--version says, not by its name), so a second comparison with the same
revision rebuilds nothing. Two sides that come out the same program, byte for
byte, are refused: their ratios would only show noise. --self asks for that on
purpose.

--filter is a regex searched in the rows' names, or with a leading '-' (as
Google Benchmark reads it), the rows it does not match; --threshold a fraction
between 0 and 1. Both are checked before anything is built. One run at a time
works in OUTDIR: a second waits for the first, and says so. The report of an
earlier run is removed when a run starts, so that a run that fails or is
interrupted leaves none behind.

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
import fcntl
import hashlib
import json
import math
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


def build_env():
    """This process's environment without make's own settings: a FILTER='$(...)'
    given to make on its command line rides in MAKEFLAGS, and the sub-makes
    that CMake's build runs would expand it."""
    env = dict(os.environ)
    for name in ("MAKEFLAGS", "MFLAGS", "MAKEOVERRIDES", "MAKELEVEL", "GNUMAKEFLAGS"):
        env.pop(name, None)
    return env


def compiler_key(compiler):
    """What sets one compiler apart from another of the same name: where it
    really lives, and what it says it is."""
    real = os.path.realpath(compiler)
    run = subprocess.run([real, "--version"], capture_output=True, text=True, env=build_env())
    if run.returncode != 0:
        fail(f"{compiler} --version failed: {run.stderr.strip()}")
    return hashlib.sha256(f"{real}\n{run.stdout}".encode()).hexdigest()[:10]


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
            # A folder removed by hand leaves its registration behind.
            git("worktree", "prune")
            git("worktree", "add", "--detach", "--force", source, sha)
    folder = os.path.join(outdir, "builds",
                          f"{name}-{os.path.basename(cxx)}-{compiler_key(compiler)}")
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
        run = subprocess.run(step, capture_output=True, text=True, env=build_env())
        if run.returncode != 0:
            fail(f"building {label} failed:\n{run.stdout[-3000:]}{run.stderr[-3000:]}")
    return os.path.join(folder, "bench", "circlebench_bench"), f"{label}, {cxx}"


def fingerprint(binary):
    """A hash of the program and of the drawing library beside it that it may
    load: two sides with the same fingerprint run the same code."""
    def contents(path):
        try:
            with open(path, "rb") as f:
                return f.read()
        except OSError as e:
            fail(f"cannot read {path}: {e.strerror}")

    program = contents(binary)
    h = hashlib.sha256(program)
    if b"libcirclebench_raster.so" in program:
        folder = os.path.dirname(os.path.dirname(os.path.abspath(binary)))
        for path in sorted(os.path.join(d, f) for d, _, files in os.walk(folder)
                           for f in files if f.startswith("libcirclebench_raster.so")):
            h.update(hashlib.sha256(contents(path)).digest())
    return h.hexdigest()


def rows_of(binary):
    try:
        run = subprocess.run([binary, "--benchmark_list_tests"], capture_output=True, text=True,
                             env=bench_env())
    except OSError as e:
        fail(f"cannot run {binary}: {e.strerror}")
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
              f"{allowance(results, args)} would be (1 time in 100, from the flags of every way of "
              f"swapping A and B in whole rounds).")
    if results:
        sums = benchstats.swapped_shift_sums([(r["a"], r["b"]) for r in results])
        share = benchstats.share_at_least_first(sums)
        md.append(f"The rows' shifts added up: {share:.2%} of those ways of swapping reach the "
                  f"rounds as measured, where {2 / len(sums):.2%} is the least there can be; a "
                  f"share that small says that the builds differ, even where every row is "
                  f"flagged and the allowance above has grown with the difference.")
    return "\n".join(md) + "\n"


def allowance(results, args):
    """How many rows chance may flag, judged from these rounds: the rows
    move together when the machine does, so their flags are not
    independent (benchstats.swapped_flag_counts)."""
    if not results:
        return 0
    counts = benchstats.swapped_flag_counts([(r["a"], r["b"]) for r in results],
                                            threshold=args.threshold)
    return benchstats.flag_allowance(counts)


def threshold_of(text):
    """--threshold as a fraction strictly between 0 and 1."""
    try:
        value = float(text)
    except ValueError:
        value = math.nan
    if not 0 < value < 1:  # also refuses nan
        fail(f"THRESHOLD {text}: give a fraction between 0 and 1 (0.05 for 5%)")
    return value


def filter_of(text):
    """--filter as Google Benchmark reads it: a regex searched in each row's
    name, or with a leading '-', the rows that it does not match. Returns a
    test of a row's name."""
    negative = text.startswith("-")
    try:
        pattern = re.compile(text[1:] if negative else text)
    except re.error as e:
        fail(f"FILTER '{text}' is not a regular expression: {e}")
    return lambda row: (pattern.search(row) is None) == negative


def lock(outdir):
    """Holds OUTDIR's lock for the rest of the run: a second run in the same
    folder waits for the first, and says so."""
    handle = open(os.path.join(outdir, ".lock"), "a+")
    try:
        fcntl.flock(handle, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        handle.seek(0)
        holder = handle.read().strip() or "?"
        print(f"bench-compare: waiting for another run in {outdir} (pid {holder})",
              file=sys.stderr, flush=True)
        fcntl.flock(handle, fcntl.LOCK_EX)
    handle.seek(0)
    handle.truncate()
    handle.write(f"{os.getpid()}\n")
    handle.flush()
    return handle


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
    p.add_argument("--self", action="store_true",
                   help="compare a program with itself, to see the noise alone")
    p.add_argument("--rounds", type=int, default=8)
    p.add_argument("--filter", default="")
    p.add_argument("--threshold", default=str(benchstats.THRESHOLD))
    p.add_argument("--min-time", type=float, default=0.02)
    args = p.parse_args()
    # Everything that can be refused is refused before anything is built.
    if args.rounds < benchstats.min_rounds():
        fail(f"--rounds {args.rounds}: at least {benchstats.min_rounds()} rounds are needed "
             f"for a {benchstats.LEVEL:.0%} interval")
    args.threshold = threshold_of(args.threshold)
    wanted = filter_of(args.filter)
    if bool(args.bin_a) != bool(args.bin_b):
        fail("--bin-a and --bin-b go together")
    outdir = os.path.abspath(args.outdir)
    os.makedirs(outdir, exist_ok=True)
    held = lock(outdir)  # noqa: F841 (held until the process ends)
    reports = [os.path.join(outdir, name) for name in ("compare.md", "compare.json")]
    # Whatever ends this run, the last run's report must not pass for its own.
    for path in reports:
        if os.path.exists(path):
            os.remove(path)

    if args.bin_a:
        (bin_a, label_a), (bin_b, label_b) = (args.bin_a, args.bin_a), (args.bin_b, args.bin_b)
    elif args.cxx_a or args.cxx_b or args.link_a != args.link_b:
        cxx = os.environ.get("CXX", "c++")
        bin_a, label_a = build(outdir, args.head, args.cxx_a or cxx, args.link_a)
        bin_b, label_b = build(outdir, args.head, args.cxx_b or cxx, args.link_b)
    else:
        cxx = os.environ.get("CXX", "c++")
        bin_a, label_a = build(outdir, args.base or default_base(), cxx, args.link_a)
        bin_b, label_b = build(outdir, args.head, cxx, args.link_b)
    if not args.self and fingerprint(bin_a) == fingerprint(bin_b):
        fail(f"A ({label_a}) and B ({label_b}) are the same program, byte for byte: "
             "there is nothing to compare (--self compares a program with itself on purpose)")

    rows_a = set(rows_of(bin_a))
    rows = [r for r in rows_of(bin_b) if r in rows_a and wanted(r)]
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
    with open(reports[1], "w") as f:
        json.dump({"a": label_a, "b": label_b, "rounds": args.rounds, "level": benchstats.LEVEL,
                   "threshold": args.threshold, "rows": results}, f, indent=1)
    with open(reports[0], "w") as f:
        f.write(md)
    print(md)
    print(f"written: {reports[0]}, {reports[1]}")


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        print("bench-compare: interrupted; no report written", file=sys.stderr)
        sys.exit(130)
