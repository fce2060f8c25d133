#!/usr/bin/env python3
"""Runs the benchmarks one group at a time and keeps their raw output.

usage: bench-run.py BENCH-BINARY OUTDIR [GOOGLE-BENCHMARK-FLAGS...]

A group is what a benchmark's name says before its first '/': the routines
that one table of the report compares. Each group runs in a process of its
own, its repetitions interleaved at random among themselves only, so that what
a table compares was measured side by side and nothing from another table ran
in between. Google Benchmark's console output goes to OUTDIR/bench.log, each
group's JSON to OUTDIR/json/, and all of it merged to OUTDIR/results.json. The
terminal gets one line per group.
"""
import json
import os
import subprocess
import sys
import time

# Characters that a POSIX extended regular expression, Google Benchmark's
# filter, treats as special.
SPECIAL = set(".[]{}()\\*+?^$|")


def literal(text):
    return "".join("\\" + ch if ch in SPECIAL else ch for ch in text)


def groups_of(binary):
    names = subprocess.run([binary, "--benchmark_list_tests"], check=True, text=True,
                           stdout=subprocess.PIPE).stdout.split("\n")
    order = []
    for name in names:
        group = name.split("/", 1)[0]
        if name and group not in order:
            order.append(group)
    return order


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    binary, outdir, flags = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(os.path.join(outdir, "json"), exist_ok=True)
    log_path = os.path.join(outdir, "bench.log")
    merged = None
    groups = groups_of(binary)
    with open(log_path, "w") as log:
        for i, group in enumerate(groups, 1):
            out = os.path.join(outdir, "json", group.replace(" ", "-") + ".json")
            started = time.monotonic()
            log.write(f"==== {group}\n")
            log.flush()
            run = subprocess.run([binary, f"--benchmark_filter=^{literal(group)}/", *flags,
                                  f"--benchmark_out={out}", "--benchmark_out_format=json"],
                                 stdout=log, stderr=subprocess.STDOUT)
            if run.returncode != 0:
                sys.exit(f"bench: group '{group}' failed (exit {run.returncode}); see {log_path}")
            with open(out) as f:
                data = json.load(f)
            if merged is None:
                merged = data
            else:
                merged["benchmarks"] += data["benchmarks"]
            count = len({b["run_name"] for b in data["benchmarks"]})
            print(f"[{i}/{len(groups)}] {group}: {count} benchmark{'' if count == 1 else 's'}, "
                  f"{time.monotonic() - started:.0f} s", flush=True)
    with open(os.path.join(outdir, "results.json"), "w") as f:
        json.dump(merged, f, indent=1)
    print(f"raw output: {log_path}, {os.path.join(outdir, 'results.json')}")


if __name__ == "__main__":
    main()
