# make run          - install what is missing, build the program (Release), run it
# make test         - install what is missing, build, run every test (also under
#                     ASan/UBSan), replay the fuzz corpus, fuzz briefly, check the package
# make test-windows - cross-build for Windows with mingw-w64 and test it under wine
# make test-arch ARCH=arm64 - cross-build for another Debian architecture (arm64,
#                     armhf, i386, s390x, ppc64el) and test it under qemu
# make web          - build the program for the browser: build-web/circlebench.html
# make serve-web    - serve build-web/ on 127.0.0.1 (PORT, default 8000)
# make test-web     - the web build's unit tests under node, and the page in Chromium,
#                     Firefox ESR and WebKitGTK, and without WebGL
# make test-web-node18 - the page's server and browser tests on Debian 12's own node 18
# make web-figures  - the page's figure in each engine against the native program's,
#                     RUNS (7) turns each: medians, ranges, versions, timer steps
# make lint         - clang-format, clang-tidy and cppcheck over our own sources
# make package      - the Debian packages: build/circlebench_<version>_<arch>.deb and the
#                     rasteriser's libcirclebench-raster1 and libcirclebench-raster-dev
# make test-package - the same, then installed with apt-get (as root), built against, removed
# make abi          - the shared library's ABI against the baseline in abi/ (abidiff)
# make abi-update   - write the library's ABI as the new baseline (on a release)
# make guard        - the speed guard: instructions per call (callgrind) under GCC
#                     and clang against bench/instruction-budgets.json
# make guard-update  - count again and rewrite the budgets (say why in the commit)
# make bench        - build Release and run the benchmarks
# make bench-docs   - the same, then their tables and chart into README.md and docs/
# make bench-compare - two builds' benchmarks row by row: BASE=rev (default HEAD~1,
#                     or the last release tag's merge base) against HEAD=rev (default
#                     the working tree), or CXX_A=g++ CXX_B=clang++ on one tree, or
#                     LINK_B=shared (the library called through its .so) on one tree;
#                     ROUNDS (8), FILTER (a regex of rows), THRESHOLD (0.03).
#                     Tables and JSON in build-compare/
# make fuzz         - fuzz the drawing routines, then the smooth shapes, for
#                     FUZZ_SECONDS (default 300) each
# make screenshot   - run the program on a private X server and save docs/window.png
# make gallery      - every shape drawn by the library, opaque and blended: docs/shapes.png;
#                     smooth shapes by ours, cairo and AGG with their errors: docs/smooth.png
# DEPS=skip: install nothing (the packages come some other way).
export DEPS
# Debian's emcc finds Debian's node modules only through NODE_PATH.
export NODE_PATH ?= /usr/share/nodejs
# CXX=clang++ (or any compiler named on the command line): its own build folder,
# so that it never mixes with the default compiler's.
ifneq ($(origin CXX),default)
BUILD      ?= build-$(notdir $(CXX))
COMPILER   := -DCMAKE_CXX_COMPILER="$(CXX)"
endif
BUILD      ?= build
CLANG_BUILD ?= build-clang++
RASTER_BUILD ?= build-raster
ARCH       ?= arm64
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
WIN_BUILD  ?= build-windows
WEB_BUILD  ?= build-web
PORT       ?= 8000
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ABI_BUILD  ?= build-abi
VERSION    := $(shell grep -m1 -o 'circlebench VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

BUILD_PKGS := cmake make g++ pkg-config libsdl2-dev
TEST_PKGS  := googletest libgtest-dev libgmock-dev \
              xvfb xdotool libx11-dev libxdamage-dev libgl1-mesa-dri valgrind \
              dpkg-dev file libbenchmark-dev lintian nodejs abigail-tools python3
BENCH_PKGS := libbenchmark-dev
PEER_PKGS  := libsdl2-gfx-dev libcairo2-dev libagg-dev gnuplot-nox python3
FUZZ_PKGS  := clang libclang-rt-14-dev
LINT_PKGS  := clang-format clang-tidy cppcheck
WIN_PKGS   := g++-mingw-w64-x86-64-posix wine wine64 xvfb xdotool ninja-build dpkg-dev \
              libgl1-mesa-dri googletest
# Building and serving the page needs only the first; testing it, the browsers.
WEB_PKGS   := emscripten cmake ninja-build dpkg-dev googletest libsdl2-dev
BROWSER_PKGS := chromium firefox-esr webkit2gtk-driver xvfb
# Debian's node 18 reads these two from fixed paths (make test-web-node18).
NODE18_PKGS := node-undici node-cjs-module-lexer
GUARD_PKGS := cmake make g++ clang valgrind python3
SHOT_PKGS  := xvfb xdotool x11-apps imagemagick libx11-dev libxdamage-dev

CONFIGURE  := cmake -S . -B "$(BUILD)" -DCMAKE_BUILD_TYPE=Release $(COMPILER)
# Steps on the build folder that other targets share, one run at a time.
LOCKED     := scripts/with-lock.sh "$(BUILD)"

.PHONY: guard guard-build guard-update bench-compare abi abi-build abi-update test-package
.PHONY: all deps test-deps bench-deps fuzz-deps lint-deps build build-program fuzz-build \
        run test test-windows test-arch web serve-web test-web test-web-node18 web-modules web-figures lint package bench bench-docs fuzz screenshot gallery clean

all: build

deps:
	@scripts/install-deps.sh $(BUILD_PKGS)

test-deps: deps
	@scripts/install-deps.sh $(TEST_PKGS)

# The fuzzer needs clang. Where it cannot be had, the fuzz build says so and the
# rest of the tests still run.
fuzz-deps: deps
	@scripts/install-deps.sh $(FUZZ_PKGS) || echo "clang could not be installed: the fuzz tests are left out." >&2

bench-deps: deps
	@scripts/install-deps.sh $(BENCH_PKGS)
	@scripts/install-deps.sh $(PEER_PKGS) || echo "Some peers could not be installed: the benchmarks leave them out." >&2

lint-deps: deps
	@scripts/install-deps.sh $(LINT_PKGS)

# Everything: the program, its tests and its benchmarks.
build: test-deps
	$(LOCKED) $(CONFIGURE) -DBUILD_TESTING=ON -DCIRCLEBENCH_BENCH=ON
	$(LOCKED) cmake --build "$(BUILD)" -j $(JOBS)

# Only what `make run` runs.
build-program: deps
	$(LOCKED) $(CONFIGURE) -DBUILD_TESTING=OFF -DCIRCLEBENCH_BENCH=OFF
	$(LOCKED) cmake --build "$(BUILD)" -j $(JOBS) --target circlebench

run: build-program
	@scripts/run.sh "$(BUILD)/circlebench"

fuzz-build: fuzz-deps
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B "$(FUZZ_BUILD)" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIRCLEBENCH_FUZZ=ON && \
	  cmake --build "$(FUZZ_BUILD)" -j $(JOBS); \
	else echo "clang++ not found: the fuzz targets are not built and their tests do not run." >&2; fi

# The unit suite also under clang, the other compiler users build with, and
# the benchmark's floors, which clang is the keener of the two to optimise away.
test: build fuzz-build
	cmake -S . -B "$(SAN_BUILD)" -DCMAKE_BUILD_TYPE=Debug -DCIRCLEBENCH_SANITIZE=ON
	cmake --build "$(SAN_BUILD)" -j $(JOBS)
	scripts/package.sh "$(BUILD)"
	cd "$(BUILD)" && ctest --output-on-failure -j $(JOBS)
	cd "$(SAN_BUILD)" && ctest --output-on-failure -j $(JOBS)
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B "$(CLANG_BUILD)" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DCIRCLEBENCH_BENCH=ON && \
	  cmake --build "$(CLANG_BUILD)" -j $(JOBS) --target unit_tests raster_tests raster_slow_tests c_interface_static c_interface_shared circlebench_bench circlebench_smooth_accuracy circlebench_gallery && \
	  cd "$(CLANG_BUILD)" && ctest --output-on-failure -j $(JOBS) -LE 'e2e|scripts' -E '^bench_compare_self$$'; \
	else echo "clang++ not found: the clang unit suite does not run." >&2; fi
	@if [ -f "$(FUZZ_BUILD)/CTestTestfile.cmake" ]; then cd "$(FUZZ_BUILD)" && ctest --output-on-failure; fi
	cmake -S . -B "$(RASTER_BUILD)" -DCMAKE_BUILD_TYPE=Release -DCIRCLEBENCH_WITH_SDL=OFF
	cmake --build "$(RASTER_BUILD)" -j $(JOBS)
	cd "$(RASTER_BUILD)" && ctest --output-on-failure -j $(JOBS)

test-windows: build
	@scripts/install-deps.sh $(WIN_PKGS)
	sdl=$$(scripts/sdl-from-source.sh windows cmake/mingw-w64-x86_64.cmake) && \
	cmake -S . -B "$(WIN_BUILD)" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DSDL2_DIR="$$sdl" -DCIRCLEBENCH_BENCH=OFF \
	  -DCIRCLEBENCH_GTEST_SOURCE=/usr/src/googletest \
	  -DCIRCLEBENCH_X11PROBE="$$(cd "$(BUILD)" && pwd)/tests/x11probe"
	cmake --build "$(WIN_BUILD)" -j $(JOBS)
	scripts/wine-ctest.sh "$(WIN_BUILD)" -LE slow

# ARCH: a Debian architecture (arm64, armhf, i386, s390x, ppc64el). Its SDL2
# comes from Debian's packages for it, unpacked into a cached root file system.
test-arch: build
	scripts/with-lock.sh "build-$(ARCH)" scripts/test-arch.sh $(ARCH) "$(BUILD)/tests/x11probe" "build-$(ARCH)"

# The browser build: SDL2 built for emscripten from Debian's source (cached),
# the program as a page of our own, and the unit tests to run under node.
web:
	@scripts/install-deps.sh $(WEB_PKGS)
	@command -v npm >/dev/null 2>&1 || scripts/install-deps.sh nodejs npm
	sdl=$$(scripts/sdl-from-source.sh web) && \
	emcmake cmake -S . -B "$(WEB_BUILD)" -G Ninja \
	  -DCMAKE_BUILD_TYPE=Release -DSDL2_DIR="$$sdl" -DCIRCLEBENCH_BENCH=OFF \
	  -DCIRCLEBENCH_GTEST_SOURCE=/usr/src/googletest -DBUILD_TESTING=ON \
	  -DCMAKE_CROSSCOMPILING_EMULATOR="$$PWD/scripts/node-run.sh" >/dev/null
	cmake --build "$(WEB_BUILD)" --target circlebench
	@echo "built $(WEB_BUILD)/circlebench.html (make serve-web serves it)"

serve-web: web
	node web/serve.mjs "$(WEB_BUILD)" $(PORT)

test-web: web
	@scripts/install-deps.sh $(BROWSER_PKGS)
	cmake --build "$(WEB_BUILD)"
	cd "$(WEB_BUILD)" && ctest --output-on-failure -LE slow
	@$(MAKE) --no-print-directory web-modules
	node web/test-web.mjs "$(WEB_BUILD)" --screenshots "$(WEB_BUILD)/screenshots"

# The browser drivers, from the registry as the lock file pins them; again
# only when the lock file has changed since the last install.
web-modules:
	@command -v npm >/dev/null 2>&1 || scripts/install-deps.sh nodejs npm
	@cd web && if cmp -s package-lock.json node_modules/.installed-lock 2>/dev/null; then \
	  echo "web/node_modules is what package-lock.json pins: npm ci skipped"; \
	else npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock; fi

# Native first, then each engine, in turns; the native program shows its
# window on the script's own Xvfb.
RUNS ?= 7
web-figures: web build-program
	@scripts/install-deps.sh $(BROWSER_PKGS)
	@$(MAKE) --no-print-directory web-modules
	node web/figures.mjs "$(WEB_BUILD)" "$(BUILD)/circlebench" --runs "$(RUNS)"

test-web-node18: web
	@scripts/install-deps.sh $(NODE18_PKGS) $(BROWSER_PKGS)
	@$(MAKE) --no-print-directory web-modules
	node18=$$(scripts/debian-node.sh "$(WEB_BUILD)/debian-node") && "$$node18" --version && \
	"$$node18" --test web/serve.test.mjs && "$$node18" web/test-web.mjs "$(WEB_BUILD)"

lint: lint-deps
	$(LOCKED) $(CONFIGURE) -DBUILD_TESTING=OFF -DCIRCLEBENCH_BENCH=OFF >/dev/null
	scripts/lint.sh "$(BUILD)"

# Everything the packages hold: the program, both libraries and the docs.
package: deps
	@scripts/install-deps.sh dpkg-dev file lintian
	$(LOCKED) $(CONFIGURE) -DBUILD_TESTING=OFF -DCIRCLEBENCH_BENCH=OFF
	$(LOCKED) cmake --build "$(BUILD)" -j $(JOBS)
	scripts/package.sh "$(BUILD)"

# The packages installed on this machine with apt-get, built against, and
# removed again. Needs root.
test-package: package
	@scripts/install-deps.sh pkg-config python3
	bash tests/scripts/system-install.sh "$(BUILD)" . "$(VERSION)"

# The shared library with its debug information, which abidw reads its types
# from.
abi-build: deps
	@scripts/install-deps.sh abigail-tools
	cmake -S . -B "$(ABI_BUILD)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIRCLEBENCH_WITH_SDL=OFF \
	  -DBUILD_TESTING=OFF -DCIRCLEBENCH_SHARED=ON >/dev/null
	cmake --build "$(ABI_BUILD)" -j $(JOBS) --target circlebench_raster_shared

abi: abi-build
	bash scripts/abi-check.sh check "$(ABI_BUILD)/src/raster/libcirclebench_raster.so" "$(VERSION)" .

abi-update: abi-build
	bash scripts/abi-check.sh update "$(ABI_BUILD)/src/raster/libcirclebench_raster.so" "$(VERSION)" .

# One process a group, its repetitions in random order, so that a slow spell
# of a noisy machine spreads over all of a table's routines instead of landing
# on one. The raw output, JSON, tables and chart stay in $(BUILD)/bench.
bench: bench-deps build
	SDL_VIDEODRIVER=dummy python3 scripts/bench-run.py "$(BUILD)/bench/circlebench_bench" "$(BUILD)/bench" \
	  --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true \
	  --benchmark_min_time=0.05 --benchmark_report_aggregates_only=true
	"$(BUILD)/bench/circlebench_smooth_accuracy" >"$(BUILD)/bench/smooth-accuracy.md"
	python3 scripts/bench-report.py "$(BUILD)/bench/results.json" "$(BUILD)/bench" "$(BUILD)/bench/missing-peers.txt"

# The benchmark tables and chart in the README and docs/, from a fresh run.
bench-docs: bench
	python3 scripts/bench-docs.py "$(BUILD)/bench" README.md docs

# The settings reach the script through the environment, never through the
# shell's parsing of this recipe, so a FILTER may hold any regex. Make would
# expand their $ on the way (the $| of 'a$|b' is one of make's own variables,
# and a '$(shell ...)' would run), so each is passed on as typed; the script
# keeps them out of the sub-makes that its builds run.
BENCH_COMPARE_SETTINGS := BASE HEAD CXX_A CXX_B ROUNDS LINK_A LINK_B FILTER THRESHOLD
$(foreach v,$(BENCH_COMPARE_SETTINGS),$(eval override $(v) := $$(value $(v))))
export $(BENCH_COMPARE_SETTINGS)
bench-compare: bench-deps
	@case "$$CXX_A $$CXX_B" in *clang*) scripts/install-deps.sh clang ;; esac
	python3 scripts/bench-compare.py build-compare $${BASE:+--base="$$BASE"} $${HEAD:+--head="$$HEAD"} \
	  $${CXX_A:+--cxx-a="$$CXX_A"} $${CXX_B:+--cxx-b="$$CXX_B"} $${ROUNDS:+--rounds="$$ROUNDS"} \
	  $${LINK_A:+--link-a="$$LINK_A"} $${LINK_B:+--link-b="$$LINK_B"} \
	  $${FILTER:+--filter="$$FILTER"} $${THRESHOLD:+--threshold="$$THRESHOLD"}

# The rasteriser alone, under each compiler, with the guard's counting driver.
guard-build:
	@scripts/install-deps.sh $(GUARD_PKGS)
	@for cc in g++ clang++; do \
	  cmake -S . -B "build-guard-$$cc" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=$$cc \
	    -DCIRCLEBENCH_WITH_SDL=OFF -DBUILD_TESTING=OFF -DCIRCLEBENCH_COUNTS=ON >/dev/null && \
	  cmake --build "build-guard-$$cc" -j $(JOBS) >/dev/null || exit 1; \
	done

guard: guard-build
	python3 scripts/speed-guard.py check build-guard-g++ build-guard-clang++

guard-update: guard-build
	python3 scripts/speed-guard.py update build-guard-g++ build-guard-clang++

fuzz: fuzz-build
	@test -x "$(FUZZ_BUILD)/tests/fuzz/raster_fuzz" || { echo "make fuzz needs clang++" >&2; exit 1; }
	bash tests/fuzz/fuzz.sh run "$(FUZZ_BUILD)/tests/fuzz/raster_fuzz" tests/fuzz/corpus $(FUZZ_SECONDS)
	bash tests/fuzz/fuzz.sh run "$(FUZZ_BUILD)/tests/fuzz/smooth_fuzz" tests/fuzz/smooth-corpus $(FUZZ_SECONDS)

gallery: build
	@scripts/install-deps.sh imagemagick
	"$(BUILD)/circlebench_gallery" "$(BUILD)/shapes.ppm"
	convert "$(BUILD)/shapes.ppm" -filter point -resize 200% -strip docs/shapes.png
	"$(BUILD)/bench/circlebench_smooth_accuracy" --picture "$(BUILD)/smooth.ppm"
	convert "$(BUILD)/smooth.ppm" -strip docs/smooth.png

screenshot: build
	@scripts/install-deps.sh $(SHOT_PKGS)
	bash scripts/screenshot.sh "$(BUILD)/circlebench" "$(BUILD)/tests/x11probe" docs/window.png

clean:
	rm -rf build-guard-g++ build-guard-clang++ "$(ABI_BUILD)" "$(BUILD)" "$(RASTER_BUILD)" "$(SAN_BUILD)" "$(FUZZ_BUILD)" "$(WIN_BUILD)" "$(WEB_BUILD)" "$(CLANG_BUILD)" build-arm64 build-armhf build-i386 build-s390x build-ppc64el build.lock build-*.lock
