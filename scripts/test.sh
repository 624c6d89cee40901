#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end suites (with
# the quick kill harness and soak), the data lint on the shipped assets, the
# same suites under the address and undefined-behaviour sanitizers, then every
# fuzz target for a short while (FUZZ_SECONDS each, 10 by default). Installs
# missing packages first.
#
# Both builds keep line tables only (-g1): enough for stack traces and the
# sanitizers' reports. The sanitizer build (clang, shared with the fuzz
# targets) leaves out the benchmarks, which no test runs.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# Each stage ends with the CPU seconds (user and system) its commands used:
# what a machine with fewer cores pays for it. The shell's children's times
# are fields 16 and 17 of its /proc stat line, in clock ticks.
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $16 + $17 }' "/proc/$$/stat"; }
stage_name=""
stage_ticks=$(cpu_ticks)
stage() {
  local now
  now=$(cpu_ticks)
  if [ -n "$stage_name" ]; then
    echo "   ($stage_name: $(( (now - stage_ticks) / ticks )) CPU s)"
  fi
  stage_name=$1
  stage_ticks=$now
  [ -z "$stage_name" ] || echo "== $stage_name"
}

bash scripts/setup.sh

stage "build (release with debug info)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLOTS_WERROR=ON -DSLOTS_DEBUG_INFO=lines >/dev/null
cmake --build build -j "$jobs"

stage "tests"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ -x build/tools/slots-tool ]; then
  stage "data lint"
  build/tools/slots-tool lint --assets build/assets
fi

# One clang build under the sanitizers serves the sanitizer tests and the
# fuzz targets (scripts/fuzz.sh builds and runs them in build-fuzz/).
stage "build (sanitizers and fuzz targets, clang)"
FUZZ_JOBS="$jobs" bash scripts/fuzz.sh --build-all

stage "tests (sanitizers)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-fuzz --output-on-failure -j "$jobs"

stage "fuzz"
FUZZ_JOBS="$jobs" bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"

stage ""
echo "== all green"
