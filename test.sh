#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build, once with AddressSanitizer and UBSan, and the fuzz targets for a
# short, bounded time.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh" all
jobs="$(nproc)"

run_suite() {
  local dir="$1"; shift
  cmake -S "$here" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" -E '^fuzz_')
}

echo "== normal build"
run_suite "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBI_WERROR=ON

echo "== AddressSanitizer + UBSan build"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite "$here/build-asan" -DCMAKE_BUILD_TYPE=Debug -DORBI_SANITIZE=ON -DORBI_WERROR=ON

if [ -f "$here/fuzz/CMakeLists.txt" ]; then
  echo "== fuzz targets (clang, libFuzzer)"
  cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DORBI_FUZZ=ON >/dev/null
  cmake --build "$here/build-fuzz" -j "$jobs"
  (cd "$here/build-fuzz" && ctest --output-on-failure -R '^fuzz_')
fi
echo "== browser build and tests (headless Chromium)"
"$here/scripts/build-web.sh" --single-file
(cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
(cd "$here/tests/web" && ORBI_NATIVE_BUILD_DIR="$here/build" node --test --test-concurrency=1 .)
echo "All tests passed."
