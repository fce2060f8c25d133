"""bench-compare's handling of what users give it, with the slow parts stubbed:
`cmake` builds a benchmark program that is a shell script, which lists four
rows and answers every run at once. The project's Makefile and scripts are
copied into a git repository of two commits, so that revisions, worktrees
and the make target are the real ones.

usage: bench_compare_test.py PROJECT_DIR"""
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

PROJECT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), "..", ".."))

# Answers as Google Benchmark would: the list of rows, or one row's median.
STUB_BENCH = """#!/bin/sh
# built from {source} by {compiler}: {version}
case "$1" in
  --benchmark_list_tests) printf 'circle/DrawCircle\\ncircle/table\\nline/DrawLine\\nline/table\\n' ;;
  *) sleep "${{STUB_SLEEP:-0}}"
     printf '{{"benchmarks": [{{"aggregate_name": "median", "real_time": 10, "time_unit": "ns"}}]}}\\n' ;;
esac
"""

# Records what it is asked to do. A build runs a make of its own, as CMake's
# does, and that make would expand any make syntax that reached it in MAKEFLAGS.
STUB_CMAKE = """#!/usr/bin/env python3
import os, subprocess, sys
args = sys.argv[1:]
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "calls.log"), "a") as log:
    log.write(" ".join(args) + "\\n")
if args[0] == "--build":
    folder = args[1]
    subprocess.run(["make", "-s", "-C", os.path.join(here, "submake")], check=True)
    # The same compiler by another name makes the same program.
    with open(os.path.join(folder, "configured")) as f:
        source, compiler = f.read().split("\\n")[:2]
    compiler = os.path.realpath(compiler)
    version = subprocess.run([compiler, "--version"], capture_output=True,
                             text=True).stdout.split("\\n")[0]
    os.makedirs(os.path.join(folder, "bench"), exist_ok=True)
    program = os.path.join(folder, "bench", "circlebench_bench")
    with open(os.path.join(here, "bench.in")) as f, open(program, "w") as out:
        # The same compiler by another name makes the same program.
        out.write(f.read().format(source=source, compiler=compiler, version=version))
    os.chmod(program, 0o755)
else:
    folder = args[args.index("-B") + 1]
    source = args[args.index("-S") + 1]
    compiler = next(a.split("=", 1)[1] for a in args if a.startswith("-DCMAKE_CXX_COMPILER="))
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "configured"), "w") as f:
        f.write(source + "\\n" + compiler + "\\n")
"""


class BenchCompare(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="bench-compare-test.")
        cls.repo = os.path.join(cls.tmp, "repo")
        os.makedirs(cls.repo)
        for name in ("Makefile", "CMakeLists.txt"):
            shutil.copy(os.path.join(PROJECT, name), cls.repo)
        shutil.copytree(os.path.join(PROJECT, "scripts"), os.path.join(cls.repo, "scripts"),
                        ignore=shutil.ignore_patterns("__pycache__"))
        git = ["git", "-C", cls.repo, "-c", "user.name=t", "-c", "user.email=t@t"]
        subprocess.run(["git", "init", "-q", cls.repo], check=True)
        for n in (1, 2):
            with open(os.path.join(cls.repo, "commit.txt"), "w") as f:
                f.write(f"{n}\n")
            subprocess.run(git + ["add", "-A"], check=True)
            subprocess.run(git + ["commit", "-q", "-m", str(n)], check=True)

        cls.stubs = os.path.join(cls.tmp, "stubs")
        os.makedirs(os.path.join(cls.stubs, "submake"))
        with open(os.path.join(cls.stubs, "submake", "Makefile"), "w") as f:
            f.write("all:\n\t@true\n")
        with open(os.path.join(cls.stubs, "bench.in"), "w") as f:
            f.write(STUB_BENCH)
        cls.write_program(os.path.join(cls.stubs, "cmake"), STUB_CMAKE)
        # Another compiler with the same file name as the machine's c++.
        cls.other_cxx = os.path.join(cls.tmp, "llvm", "bin", "c++")
        cls.write_program(cls.other_cxx, "#!/bin/sh\necho 'Other C++ compiler 99.1'\n")
        # The machine's own c++ under a name of its own.
        cls.alias_cxx = os.path.join(cls.tmp, "alias", "my-c++")
        os.makedirs(os.path.dirname(cls.alias_cxx))
        os.symlink(shutil.which("c++"), cls.alias_cxx)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp, ignore_errors=True)

    @staticmethod
    def write_program(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(textwrap.dedent(text))
        os.chmod(path, 0o755)

    def setUp(self):
        shutil.rmtree(os.path.join(self.repo, "build-compare"), ignore_errors=True)
        if os.path.exists(os.path.join(self.stubs, "calls.log")):
            os.remove(os.path.join(self.stubs, "calls.log"))

    def env(self, **extra):
        env = dict(os.environ, PATH=self.stubs + os.pathsep + os.environ["PATH"], DEPS="skip")
        for name in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CXX"):
            env.pop(name, None)
        env.update(extra)
        return env

    def make(self, *settings, **env):
        return subprocess.run(["make", "-s", "-C", self.repo, "bench-compare", "ROUNDS=6",
                               *settings], capture_output=True, text=True, env=self.env(**env))

    def script(self, *args, **env):
        return subprocess.run([sys.executable, os.path.join(self.repo, "scripts",
                                                            "bench-compare.py"),
                               os.path.join(self.repo, "build-compare"), "--rounds", "6", *args],
                              capture_output=True, text=True, env=self.env(**env))

    def calls(self):
        path = os.path.join(self.stubs, "calls.log")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return f.read().splitlines()

    def folders_built(self):
        return sorted({c.split()[1] for c in self.calls() if c.startswith("--build")})

    def report(self):
        with open(os.path.join(self.repo, "build-compare", "compare.json")) as f:
            return json.load(f)

    def test_make_settings_reach_the_script_as_typed(self):
        marker = os.path.join(self.tmp, "expanded")
        run = self.make(f"FILTER=$(shell touch {marker})", f"CXX_B={self.other_cxx}")
        self.assertTrue(self.folders_built(), run.stderr)  # it got as far as building
        self.assertFalse(os.path.exists(marker), "make expanded the FILTER on its way")
        self.assertIn("no benchmark row", run.stderr)

        run = self.make("FILTER=-^circle/", f"CXX_B={self.other_cxx}")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual({r["group"] for r in self.report()["rows"]}, {"line"})

    def test_refused_before_anything_is_built(self):
        cases = [("FILTER=x$(", "not a regular expression"),
                 ("FILTER=(", "not a regular expression")]
        cases += [(f"THRESHOLD={t}", "a fraction between 0 and 1")
                  for t in ("5", "1", "0", "-1", "nan", "inf", "five")]
        for setting, message in cases:
            with self.subTest(setting=setting):
                run = self.make(setting, f"CXX_B={self.other_cxx}")
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(message, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertEqual(self.calls(), [])
        self.assertEqual(self.make("THRESHOLD=0.05", f"CXX_B={self.other_cxx}").returncode, 0)

    def test_two_compilers_of_one_name_build_apart(self):
        run = self.make("CXX_A=c++", f"CXX_B={self.other_cxx}")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(len(self.folders_built()), 2, self.calls())

    def test_the_same_program_on_both_sides_is_refused(self):
        run = self.make("CXX_A=c++", f"CXX_B={self.alias_cxx}")
        self.assertEqual(run.returncode, 2)
        self.assertIn("the same program", run.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.repo, "build-compare", "compare.md")))

        program = self.two_programs()[1]
        self.assertEqual(self.script("--bin-a", program, "--bin-b", program).returncode, 2)
        run = self.script("--bin-a", program, "--bin-b", program, "--self")
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_worktrees_are_registered_once(self):
        for _ in range(2):
            shutil.rmtree(os.path.join(self.repo, "build-compare"), ignore_errors=True)
            run = self.script("--base", "HEAD~1")
            self.assertEqual(run.returncode, 0, run.stderr)
        listed = subprocess.run(["git", "-C", self.repo, "worktree", "list", "--porcelain"],
                                capture_output=True, text=True, check=True).stdout
        self.assertEqual(listed.count("worktree "), 2, listed)  # the checkout and one more

    def two_programs(self):
        programs = []
        for side in ("a", "b"):
            path = os.path.join(self.stubs, f"bench-{side}.sh")
            with open(path, "w") as f:
                f.write(STUB_BENCH.replace("{source}", side).format(compiler="", version=""))
            os.chmod(path, 0o755)
            programs += [f"--bin-{side}", path]
        return programs

    def test_an_interrupted_run_says_so_and_leaves_no_report(self):
        outdir = os.path.join(self.repo, "build-compare")
        os.makedirs(outdir)
        stale = os.path.join(outdir, "compare.md")
        with open(stale, "w") as f:
            f.write("an earlier run's report\n")
        run = subprocess.Popen([sys.executable, os.path.join(self.repo, "scripts",
                                                             "bench-compare.py"),
                                outdir, "--rounds", "6", *self.two_programs()],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               env=self.env(STUB_SLEEP="0.2"))
        time.sleep(1.5)
        run.send_signal(signal.SIGINT)
        _, err = run.communicate(timeout=30)
        self.assertEqual(run.returncode, 130, err)
        self.assertEqual(err.strip().splitlines(), ["bench-compare: interrupted; no report written"])
        self.assertFalse(os.path.exists(stale))

    def test_two_runs_at_once_in_one_folder(self):
        command = [sys.executable, os.path.join(self.repo, "scripts", "bench-compare.py"),
                   os.path.join(self.repo, "build-compare"), "--rounds", "6",
                   *self.two_programs()]
        runs = [subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 text=True, env=self.env(STUB_SLEEP="0.02"))]
        time.sleep(0.5)
        runs.append(subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, env=self.env(STUB_SLEEP="0.02")))
        errors = [r.communicate(timeout=120)[1] for r in runs]
        self.assertEqual([r.returncode for r in runs], [0, 0], errors)
        self.assertIn(f"waiting for another run in {os.path.join(self.repo, 'build-compare')} "
                      f"(pid {runs[0].pid})", errors[1])


if __name__ == "__main__":
    unittest.main(verbosity=2)
