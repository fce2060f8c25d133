#!/usr/bin/env bash
# What the make targets would install, read from make -n: serving the page
# installs what building it needs, and none of the browsers that only its
# tests use.
#   usage: make_targets_test.sh PROJECT_DIR
set -euo pipefail
project=${1:?project folder}
# shellcheck source=check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"
installs() { make -n --no-print-directory -C "$project" "$1" | grep 'install-deps.sh' | tr ' ' '\n'; }

serve=$(installs serve-web)
check "make serve-web installs emscripten" grep -qx emscripten <<<"$serve"
for browser in chromium firefox-esr webkit2gtk-driver xvfb; do
  check "make serve-web does not install $browser" bash -c '! grep -qx "$1" <<<"$2"' _ "$browser" "$serve"
done
test_web=$(installs test-web)
check "make test-web installs the browsers" grep -qx webkit2gtk-driver <<<"$test_web"

checks_done
