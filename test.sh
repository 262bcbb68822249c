#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once with AddressSanitizer and UBSan.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "== normal build"
run_suite "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBI_WERROR=ON
echo "== AddressSanitizer + UBSan build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORBI_SANITIZE=ON -DORBI_WERROR=ON
echo "All tests passed."
