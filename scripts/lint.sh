#!/usr/bin/env bash
# Lint over the project's own sources: formatting (clang-format), defects
# (clang-tidy, with the compile commands of BUILD_DIR) and cppcheck. Any finding
# fails.   usage: scripts/lint.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: lint.sh BUILD_DIR}
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
mapfile -t program < <(git ls-files 'src/*.cpp')

echo "clang-format: ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

echo "clang-tidy: ${#program[@]} files"
status=0
clang-tidy --quiet -p "$build" "${program[@]}" >"$build/clang-tidy.log" 2>&1 || status=$?
grep -v 'warnings\? generated\.$' "$build/clang-tidy.log" || true
[ "$status" -eq 0 ] || { echo "clang-tidy: findings above" >&2; exit 1; }

echo "cppcheck"
cppcheck --quiet --error-exitcode=1 --enable=warning,performance,portability --inline-suppr \
  --std=c++17 --language=c++ -I src --suppress=missingIncludeSystem "${program[@]}"
echo "lint: no findings"
