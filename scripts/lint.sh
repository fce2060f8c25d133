#!/usr/bin/env bash
# Lint over the project's own sources: formatting (clang-format), defects
# (clang-tidy, with the compile commands of BUILD_DIR) and cppcheck. Any finding
# fails.   usage: scripts/lint.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: lint.sh BUILD_DIR}
cd "$(dirname "$0")/.."
# The files git tracks in a checkout; in an unpacked release (git archive),
# every source file under the same folders.
sources_in() { # FOLDER... : their .cpp, .c and .h files
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    local patterns=() dir
    for dir in "$@"; do patterns+=("$dir/*.cpp" "$dir/*.c" "$dir/*.h"); done
    git ls-files "${patterns[@]}"
  else
    find "$@" -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) | LC_ALL=C sort
  fi
}
mapfile -t sources < <(sources_in include src tests bench examples)
mapfile -t program < <(sources_in src | grep '\.cpp$')
# With no file named, clang-format would read standard input instead.
[ ${#sources[@]} -gt 0 ] && [ ${#program[@]} -gt 0 ] || { echo "lint: no sources found under src/" >&2; exit 1; }

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

echo "clang-tidy: ${#program[@]} files"
status=0
clang-tidy --quiet -p "$build" "${program[@]}" >"$build/clang-tidy.log" 2>&1 || status=$?
grep -v 'warnings\? generated\.$' "$build/clang-tidy.log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy: findings above" >&2; exit 1; }

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --inline-suppr \
  --std=c++17 --language=c++ -I include -I src --suppress=missingIncludeSystem "${program[@]}"
echo "lint: no findings"
