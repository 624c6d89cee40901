#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end suites (with
# the quick kill harness and soak), the data lint on the shipped assets, the
# same suites under the address and undefined-behaviour sanitizers, then every
# fuzz target for a short while (FUZZ_SECONDS each, 10 by default). Installs
# missing packages first.
#
# Both builds keep line tables only (-g1): enough for stack traces and the
# sanitizers' reports. The sanitizer build leaves out the benchmarks, which no
# test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/setup.sh

echo "== build (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOTS_WERROR=ON -DSLOTS_DEBUG_INFO=lines >/dev/null
cmake --build build -j "$jobs"

echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ -x build/tools/slots-tool ]; then
  echo "== data lint"
  build/tools/slots-tool lint --assets build/assets
fi

echo "== build (sanitizers)"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOTS_SANITIZE=ON -DSLOTS_WERROR=ON \
  -DSLOTS_DEBUG_INFO=lines -DSLOTS_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"

echo "== tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzz"
FUZZ_JOBS="$jobs" bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"

echo "== all green"
