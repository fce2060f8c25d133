#!/usr/bin/env python3
"""The speed guard: instructions per call of the drawing routines, counted by
callgrind, against the budgets kept in bench/instruction-budgets.json.

Instruction counts do not depend on the machine's load, so unlike timings they
can fail CI. A case whose count moves by more than MARGIN either way fails:
more instructions is a slowdown, and fewer is no proof of a speed-up (GCC's
unrolled circle runs more instructions than its rolled loop, and is faster).
Either way the code that runs has changed: measure it with make bench, then
rewrite the budgets with make guard-update and say why in the commit. Each
compiler (name, major version and processor) has budgets of its own.

  speed-guard.py check  BUILD_DIR...   compare, exit 1 on a case off its budget
                                      (2 when it cannot count or read the budgets)
  speed-guard.py update BUILD_DIR...   write the counts as the new budgets
Each BUILD_DIR holds circlebench_counts (configured with -DCIRCLEBENCH_COUNTS=ON).
CIRCLEBENCH_BUDGETS names another budget file (the guard's own tests use it).
A case with no budget, and a budget with no case, both fail: the budgets must
cover exactly what the counting driver counts.
"""
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

BUDGETS = os.environ.get('CIRCLEBENCH_BUDGETS') or os.path.join(
    os.path.dirname(__file__), '..', 'bench', 'instruction-budgets.json')
# A compiler's counts are exact from one run to the next; the margin absorbs
# what a patch release of the same compiler may move, and no more.
MARGIN = 0.03
# Calls per counted run; the difference of two runs is divided by the
# difference of their calls.
FEW, MANY = 10, 1010


def fail(message):
    """Ends the run with one line and status 2: the guard could not judge."""
    print(f'speed-guard: {message}', file=sys.stderr)
    sys.exit(2)


def load_budgets(path):
    """{compiler: {case: instructions per call}}; {} when there is no file yet."""
    if not os.path.exists(path):
        return {}
    try:
        with open(path) as f:
            budgets = json.load(f)
    except (OSError, ValueError) as e:
        fail(f'{path} is not a budget file ({e}): restore it with git checkout, '
             'or write it anew with make guard-update')
    ok = isinstance(budgets, dict) and all(
        isinstance(cases, dict) and all(
            isinstance(n, (int, float)) and not isinstance(n, bool) and math.isfinite(n) and n > 0
            for n in cases.values())
        for cases in budgets.values())
    if not ok:
        fail(f'{path} is not a budget file: it must map each compiler to '
             '{case: a positive count}; restore it with git checkout, '
             'or write it anew with make guard-update')
    return budgets


def judge(counts, budgets, margin=MARGIN):
    """One compiler's counts against its budgets -> [(passed, line)], every case
    of either side once."""
    results = []
    for case, n in counts.items():
        budget = budgets.get(case)
        if budget is None:
            results.append((False, f'FAIL: {case}: {n}, no budget'))
        elif abs(n / budget - 1) > margin:
            results.append((False, f'FAIL: {case}: {n}, budget {budget} ({n / budget - 1:+.1%}): '
                                   'the code changed; measure it (make bench), then make guard-update'))
        else:
            results.append((True, f'ok: {case}: {n}, budget {budget} ({n / budget - 1:+.1%})'))
    for case in budgets:
        if case not in counts:
            results.append((False, f'FAIL: {case}: a budget, but the counting driver has no such '
                                   'case; remove it with make guard-update'))
    return results


def compiler_key(build):
    cache = open(os.path.join(build, 'CMakeCache.txt')).read()
    path = re.search(r'^CMAKE_CXX_COMPILER:\w*=(.*)$', cache, re.M).group(1)
    out = subprocess.run([path, '--version'], capture_output=True, text=True).stdout
    name = 'clang' if 'clang' in out.lower() else 'gcc'
    version = re.search(r'(\d+)\.\d+(\.\d+)?', out).group(1)
    arch = os.uname().machine
    return f'{name}-{version}-{arch}'


def instructions(program, case, calls):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, 'callgrind.out')
        run = subprocess.run(['valgrind', '--tool=callgrind', f'--callgrind-out-file={out}',
                              program, case, str(calls)], capture_output=True, text=True)
        if run.returncode != 0:
            fail(f'{case} under callgrind failed (status {run.returncode}): '
                 + (run.stderr.strip().splitlines() or ['no message'])[-1])
        for line in open(out):
            if line.startswith('summary:') or line.startswith('totals:'):
                return int(line.split()[1])
    fail(f'callgrind gave no count for {case}')


def count(build):
    program = os.path.join(build, 'circlebench_counts')
    if not os.path.exists(program):
        fail(f'no {program} (configure with -DCIRCLEBENCH_COUNTS=ON)')
    if shutil.which('valgrind') is None:
        fail('valgrind is not installed; make guard installs it, or: apt-get install valgrind')
    listed = subprocess.run([program], capture_output=True, text=True)
    if listed.returncode != 0:
        fail(f'{program} failed to list its cases (status {listed.returncode})')
    cases = listed.stdout.splitlines()
    return {case: round((instructions(program, case, MANY) - instructions(program, case, FEW))
                        / (MANY - FEW)) for case in cases}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ('check', 'update'):
        sys.exit(__doc__)
    mode, builds = sys.argv[1], sys.argv[2:]
    budgets = load_budgets(BUDGETS)
    failed = passed = 0
    for build in builds:
        key = compiler_key(build)
        counts = count(build)
        if mode == 'update':
            budgets[key] = counts
            print(f'{key}: ' + ', '.join(f'{c} {n}' for c, n in counts.items()))
            continue
        if key not in budgets:
            print(f'FAIL: no budgets for {key}: run make guard-update and commit why')
            failed += 1
            continue
        print(f'{key}: instructions per call against the budget, +-{MARGIN:.0%} allowed')
        for passed_case, line in judge(counts, budgets[key]):
            print(line)
            passed += passed_case
            failed += not passed_case
    if mode == 'update':
        with open(BUDGETS, 'w') as f:
            json.dump(budgets, f, indent=2, sort_keys=True)
            f.write('\n')
        print(f'wrote {os.path.normpath(BUDGETS)}')
        return
    print(f'{passed} passed, {failed} failed')
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
