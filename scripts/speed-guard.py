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

  speed-guard.py check  BUILD_DIR...   compare, exit 1 on a case over budget
  speed-guard.py update BUILD_DIR...   write the counts as the new budgets
Each BUILD_DIR holds circlebench_counts (configured with -DCIRCLEBENCH_COUNTS=ON).
"""
import json
import os
import re
import subprocess
import sys
import tempfile

BUDGETS = os.path.join(os.path.dirname(__file__), '..', 'bench', 'instruction-budgets.json')
# A compiler's counts are exact from one run to the next; the margin absorbs
# what a patch release of the same compiler may move, and no more.
MARGIN = 0.03
# Calls per counted run; the difference of two runs is divided by the
# difference of their calls.
FEW, MANY = 10, 1010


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
            sys.exit(f'speed-guard: {case} under callgrind failed:\n{run.stderr}')
        for line in open(out):
            if line.startswith('summary:') or line.startswith('totals:'):
                return int(line.split()[1])
    sys.exit(f'speed-guard: no count for {case}')


def count(build):
    program = os.path.join(build, 'circlebench_counts')
    if not os.path.exists(program):
        sys.exit(f'speed-guard: no {program} (configure with -DCIRCLEBENCH_COUNTS=ON)')
    cases = subprocess.run([program], capture_output=True, text=True, check=True).stdout.splitlines()
    return {case: round((instructions(program, case, MANY) - instructions(program, case, FEW))
                        / (MANY - FEW)) for case in cases}


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ('check', 'update'):
        sys.exit(__doc__)
    mode, builds = sys.argv[1], sys.argv[2:]
    budgets = json.load(open(BUDGETS)) if os.path.exists(BUDGETS) else {}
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
        for case, n in counts.items():
            budget = budgets[key].get(case)
            if budget is None:
                print(f'FAIL: {case}: {n}, no budget')
                failed += 1
            elif abs(n / budget - 1) > MARGIN:
                print(f'FAIL: {case}: {n}, budget {budget} ({n / budget - 1:+.1%}): '
                      'the code changed; measure it (make bench), then make guard-update')
                failed += 1
            else:
                print(f'ok: {case}: {n}, budget {budget} ({n / budget - 1:+.1%})')
                passed += 1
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
