"""Every floor row of the benchmark program (the memsets, the tables of
stores, the circles' store floors) must measure stores that happen: a
compiler that sees the buffer unused afterwards may drop them, and a floor of
nothing makes every routine look slow beside it. No store path reaches 1000
word stores in 3 ns (that is over 1300 bytes a nanosecond, beyond any L1), so
a row under that has lost its stores.

usage: bench_floors.py BENCH-BINARY"""
import json
import os
import re
import subprocess
import sys

LEAST_NS_PER_1000 = 3.0
FLOORS = r"memset|/table|store floor"

binary = sys.argv[1]
env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_RENDER_DRIVER="software")
run = subprocess.run([binary, f"--benchmark_filter={FLOORS}", "--benchmark_min_time=0.005",
                      "--benchmark_format=json"], capture_output=True, text=True, env=env)
if run.returncode != 0:
    sys.exit(f"{binary} failed: {run.stderr[-2000:]}")
rows = json.loads(run.stdout)["benchmarks"]
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
failures = []
for row in rows:
    ns = row["real_time"] * scale[row.get("time_unit", "ns")]
    stores = row.get("stores") or row.get("pixels")
    if not stores and row.get("items_per_second"):
        stores = row["items_per_second"] * ns * 1e-9
    if not stores:
        failures.append(f"{row['name']}: reports no count of its stores")
        continue
    per_1000 = ns * 1000 / stores
    verdict = "ok" if per_1000 >= LEAST_NS_PER_1000 else "FAIL"
    print(f"{verdict}: {row['name']}: {per_1000:.1f} ns per 1000 stores")
    if verdict == "FAIL":
        failures.append(f"{row['name']}: {per_1000:.3f} ns per 1000 stores")
if len(rows) < 40 or not any(re.search("memset", r["name"]) for r in rows):
    failures.append(f"only {len(rows)} floor rows ran")
for line in failures:
    print("  failed:", line)
sys.exit(1 if failures else 0)
