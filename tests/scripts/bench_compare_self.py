"""Compares the benchmark program with itself through bench-compare, on the
small shapes' rows: every row it flags is noise. The rows are not independent
(a slow spell of the machine lands on neighbouring rows of a round), so how
many flags noise may bring is judged from the run itself: the flags of every
way of swapping A and B in whole rounds (benchstats.swapped_flag_counts).
With the same program on both sides the count as measured is one of those,
no more likely than any other to be among the highest, however the machine's
speed moves. A flag count saturates, though: with B much slower in every
round, one round swapped of twelve still flags every row, and the allowance
grows with the difference. So the run is also judged by the rows' mean log
ratios, added up, against the same swaps (benchstats.swapped_shift_sums): a
difference between the sides in every round, of any size, puts that sum
above every swap but the one that swaps all rounds. Each judgement fails a
program compared with itself 1 time in 2048 at most.

usage: bench_compare_self.py BENCH-BINARY OUTDIR [--bin-b OTHER-BINARY]"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
import benchstats  # noqa: E402

# Twelve rounds give 4096 ways of swapping: few enough to count them all, and
# enough that 1 in 2048 leaves out no more than the two ways that keep each
# round's sides as they were or swap them all.
ROUNDS = 12
SURPRISE = 2 / 2 ** ROUNDS

binary, outdir = sys.argv[1], sys.argv[2]
other = sys.argv[4] if len(sys.argv) > 4 and sys.argv[3] == "--bin-b" else binary
subprocess.run([sys.executable, os.path.join(SCRIPTS, "bench-compare.py"), outdir,
                "--bin-a", binary, "--bin-b", other, "--self", "--filter",
                "^(small circle|short line)/", "--rounds", str(ROUNDS), "--min-time", "0.01"],
               check=True, stdout=subprocess.DEVNULL)
with open(os.path.join(outdir, "compare.json")) as f:
    rows = json.load(f)["rows"]
if len(rows) < 30:
    sys.exit(f"only {len(rows)} rows were compared")
flagged = [f"{r['group']}/{r['row']}: {r['ratio']:.3f}" for r in rows if r["flagged"]]
pairs = [(r["a"], r["b"]) for r in rows]
counts = benchstats.swapped_flag_counts(pairs)
limit = benchstats.flag_allowance(counts, SURPRISE)
if counts[0] != len(flagged):
    sys.exit(f"the rounds as measured flag {counts[0]} rows, the report {len(flagged)}")
print(f"{len(flagged)} of {len(rows)} rows flagged, at most {limit} allowed "
      f"(the most flagged by the {len(counts)} ways of swapping A and B in whole rounds: "
      f"{sorted(counts, reverse=True)[:6]})")
for line in flagged:
    print("  flagged:", line)
share = benchstats.share_at_least_first(benchstats.swapped_shift_sums(pairs))
print(f"the rows' shifts added up: {share:.4f} of the ways of swapping reach the rounds as "
      f"measured (a difference between the sides: at most {SURPRISE:.4f})")
sys.exit(0 if len(flagged) <= limit and share > SURPRISE * (1 + 1e-9) else 1)
