"""The speed guard's verdicts, and its errors, with the slow part stubbed: a
counting driver and a valgrind that report made-up instruction counts, so
that the guard's own logic runs in a fraction of a second."""
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "speed-guard.py")
found = importlib.util.spec_from_file_location("speed_guard", SCRIPT)
guard = importlib.util.module_from_spec(found)
found.loader.exec_module(guard)

# The stub driver lists its cases; the stub valgrind writes what callgrind
# would: a fixed start-up count plus PER_CALL[case] for each call.
PER_CALL = {"circle": 1000, "line": 40}
DRIVER = f"""#!{sys.executable}
import sys
if len(sys.argv) == 1:
    print("\\n".join({list(PER_CALL)!r}))
"""
VALGRIND = f"""#!{sys.executable}
import sys
out = [a.split("=", 1)[1] for a in sys.argv if a.startswith("--callgrind-out-file=")][0]
case, calls = sys.argv[-2], int(sys.argv[-1])
open(out, "w").write("summary: %d\\n" % (5000 + {PER_CALL!r}[case] * calls))
"""
COMPILER = f"""#!{sys.executable}
print("g++ (Debian 12.2.0-14) 12.2.0")
"""


class Judge(unittest.TestCase):
    def test_every_case_of_either_side_gets_a_verdict(self):
        budgets = {"a": 1000, "b": 1000}
        cases = [
            # counts, passed for a, why
            ({"a": 1000, "b": 1000}, [True, True], "on budget"),
            ({"a": 1029, "b": 971}, [True, True], "just inside the margin either way"),
            ({"a": 1031, "b": 1000}, [False, True], "over the margin"),
            ({"a": 969, "b": 1000}, [False, True], "under the margin: the code changed too"),
            ({"a": 500, "b": 1000}, [False, True], "far under"),
        ]
        for counts, expected, why in cases:
            got = [passed for passed, _ in guard.judge(counts, budgets)]
            self.assertEqual(got, expected, why)

    def test_a_case_without_budget_and_a_budget_without_case_both_fail(self):
        results = guard.judge({"a": 1000, "new": 5}, {"a": 1000, "gone": 7})
        self.assertEqual(sorted(line.split(":")[1].strip() for ok, line in results if not ok),
                         ["gone", "new"])
        self.assertEqual(sum(ok for ok, _ in results), 1)


class Runs(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = self.tmp.name
        self.build = os.path.join(root, "build")
        self.bin = os.path.join(root, "bin")
        os.makedirs(self.build)
        os.makedirs(self.bin)
        self.write(os.path.join(self.bin, "valgrind"), VALGRIND)
        compiler = self.write(os.path.join(root, "g++"), COMPILER)
        self.write(os.path.join(self.build, "circlebench_counts"), DRIVER)
        self.write(os.path.join(self.build, "CMakeCache.txt"), f"CMAKE_CXX_COMPILER:FILEPATH={compiler}\n",
                   mode=0o644)
        self.budgets = os.path.join(root, "budgets.json")
        self.key = f"gcc-12-{os.uname().machine}"

    def tearDown(self):
        self.tmp.cleanup()

    @staticmethod
    def write(path, text, mode=0o755):
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, mode)
        return path

    def run_guard(self, budgets_text, path=None):
        with open(self.budgets, "w") as f:
            f.write(budgets_text)
        env = dict(os.environ, CIRCLEBENCH_BUDGETS=self.budgets,
                   PATH=path if path is not None else self.bin + os.pathsep + os.environ["PATH"])
        return subprocess.run([sys.executable, SCRIPT, "check", self.build],
                              capture_output=True, text=True, env=env)

    def test_verdicts_and_statuses(self):
        def budgets(cases):
            return json.dumps({self.key: cases})
        cases = [
            # budget file, status, a line that must be in the output
            (budgets(PER_CALL), 0, "2 passed, 0 failed"),
            (budgets({"circle": 2000, "line": 40}), 1, "FAIL: circle: 1000, budget 2000"),
            (budgets({"circle": 500, "line": 40}), 1, "FAIL: circle: 1000, budget 500"),
            (budgets({"circle": 1000}), 1, "FAIL: line: 40, no budget"),
            (budgets({**PER_CALL, "gone": 9}), 1, "FAIL: gone: a budget, but the counting driver"),
            (json.dumps({"clang-99-x": PER_CALL}), 1, f"FAIL: no budgets for {self.key}"),
        ]
        for text, status, line in cases:
            r = self.run_guard(text)
            self.assertEqual(r.returncode, status, r.stdout + r.stderr)
            self.assertIn(line, r.stdout)
            self.assertEqual(r.stderr, "")

    def test_what_stops_it_is_one_line_and_status_2(self):
        good = json.dumps({self.key: PER_CALL})
        cases = [
            # budget file, PATH, start of the one line
            (good, os.path.dirname(sys.executable), "speed-guard: valgrind is not installed"),
            (good[:-5], None, f"speed-guard: {self.budgets} is not a budget file"),
            ("", None, f"speed-guard: {self.budgets} is not a budget file"),
            (json.dumps({self.key: {"circle": "lots"}}), None,
             f"speed-guard: {self.budgets} is not a budget file"),
            (json.dumps({self.key: {"circle": -3}}), None,
             f"speed-guard: {self.budgets} is not a budget file"),
            (json.dumps([1, 2]), None, f"speed-guard: {self.budgets} is not a budget file"),
        ]
        for text, path, start in cases:
            r = self.run_guard(text, path)
            self.assertEqual(r.returncode, 2, r.stderr)
            lines = r.stderr.splitlines()
            self.assertEqual(len(lines), 1, r.stderr)
            self.assertTrue(lines[0].startswith(start), lines[0])
            self.assertNotIn("Traceback", r.stderr)


if __name__ == "__main__":
    unittest.main()
