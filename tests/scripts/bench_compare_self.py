"""Compares the benchmark program with itself through bench-compare, on the
small shapes' rows: every row it flags is noise, and there may be no more of
them than the stated rate allows (the same bound that the report prints).

usage: bench_compare_self.py BENCH-BINARY OUTDIR"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "scripts")
sys.path.insert(0, SCRIPTS)
import benchstats  # noqa: E402

binary, outdir = sys.argv[1], sys.argv[2]
subprocess.run([sys.executable, os.path.join(SCRIPTS, "bench-compare.py"), outdir,
                "--bin-a", binary, "--bin-b", binary, "--self", "--filter", "^(small circle|short line)/",
                "--rounds", "6", "--min-time", "0.01"], check=True, stdout=subprocess.DEVNULL)
with open(os.path.join(outdir, "compare.json")) as f:
    rows = json.load(f)["rows"]
flagged = [f"{r['group']}/{r['row']}: {r['ratio']:.3f}" for r in rows if r["flagged"]]
limit = benchstats.flag_limit(len(rows))
print(f"{len(flagged)} of {len(rows)} rows flagged, at most {limit} allowed")
for line in flagged:
    print("  flagged:", line)
if len(rows) < 30:
    sys.exit(f"only {len(rows)} rows were compared")
sys.exit(0 if len(flagged) <= limit else 1)
