#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (in build-fuzz/, under the
# address and undefined-behaviour sanitizers) and runs each for a while.
#
#   bash scripts/fuzz.sh                 every target for 20 seconds
#   bash scripts/fuzz.sh 3600            every target for an hour
#   bash scripts/fuzz.sh 600 fuzz-sheets one target for ten minutes
#   bash scripts/fuzz.sh --build-all    builds everything in build-fuzz/, the
#                                       test suites too, and runs nothing
#
# The fuzz build is also the sanitizer build of scripts/test.sh: every test
# suite of build-fuzz/ runs under the same sanitizers, so one clang build
# serves both (the fuzzer's coverage instrumentation does nothing outside a
# fuzz target).
#
# Each target starts from the shipped files it reads (assets/, and the built
# art and sounds in build/assets when the release build made them) plus the
# hand-made seeds in fuzz/seeds/, and keeps what it finds in
# build-fuzz/corpus/<target>, so later runs go on from there. An input that
# crashes a target is written to build-fuzz/artifacts/ and the script fails;
# replay one with `build-fuzz/fuzz/<target> <file>` (leaks inside third-party
# libraries are listed in fuzz/lsan-suppressions.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${FUZZ_JOBS:-$(nproc)}
out=build-fuzz

bash scripts/setup.sh

# Warnings are errors in the gcc builds; clang warns about other things, so
# this build reports them without stopping. No test runs the benchmarks.
configure() {
  cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSLOTS_FUZZ=ON -DSLOTS_WERROR=OFF -DSLOTS_DEBUG_INFO=lines -DSLOTS_BENCHMARKS=OFF >/dev/null
}

if [ "${1:-}" = "--build-all" ]; then
  configure
  cmake --build "$out" -j "$jobs"
  exit 0
fi

seconds=${1:-20}
shift || true

echo "== build (fuzz targets, clang)"
configure
cmake --build "$out" --target slots_fuzzers -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/targets/*.cpp; do
    stem=$(basename "$f" .cpp)
    # FuzzGameRecord -> fuzz-game-record, as fuzz/CMakeLists.txt names them
    targets+=("$(echo "$stem" | sed -E 's/([a-z])([A-Z])/\1-\2/g' | tr '[:upper:]' '[:lower:]')")
  done
fi

# Lays the shipped files a target reads into its seed folder.
seed() {
  local target=$1 dir=$2
  mkdir -p "$dir"
  local hand="fuzz/seeds/${target#fuzz-}"
  if [ -d "$hand" ]; then cp -f "$hand"/* "$dir"/ 2>/dev/null || true; fi
  case "$target" in
    fuzz-language-data) cp -f assets/LanguageData.json "$dir"/ ;;
    fuzz-template) cp -f assets/templates/*.json "$dir"/ ;;
    fuzz-config)
      # The first byte picks the step: even, the unwrap (the built asset);
      # odd, the JSON readers (the configuration's source text).
      { printf '\x00'; cat build/assets/config_a; } >"$dir/config_a" 2>/dev/null || rm -f "$dir/config_a"
      { printf '\x01'; cat assets/config/config_a.json; } >"$dir/config_a.json"
      ;;
    fuzz-sheets)
      # The first byte picks the sheet: its place among the sheet classes in
      # name order, which is the catalogue's order.
      local i=0
      while IFS= read -r sheet; do
        { printf "\\x$(printf '%02x' "$i")"; cat "$sheet"; } >"$dir/$(basename "$sheet")"
        i=$((i + 1))
      done < <(LC_ALL=C ls assets/sheets/*_Sheet.tsv)
      ;;
    fuzz-png) find build/assets tests -name '*.png' -size -512k -exec cp -f {} "$dir"/ \; 2>/dev/null || true ;;
    fuzz-wav) find build/assets tests -name '*.wav' -size -512k -exec cp -f {} "$dir"/ \; 2>/dev/null || true ;;
  esac
}

mkdir -p "$out/artifacts"
# The targets' scratch files (preference stores), in memory where there is some.
scratch=$(mktemp -d /dev/shm/slots-fuzz.XXXXXX 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Runs one target for the time given; its log is $out/<target>.log.
fuzz_one() {
  local target=$1
  local bin="$out/fuzz/$target"
  if [ ! -x "$bin" ]; then
    echo "fuzz: no target $target" >"$out/$target.log"
    return 1
  fi
  local corpus="$out/corpus/$target" seeds="$out/seeds/$target"
  rm -rf "$seeds"
  mkdir -p "$corpus"
  seed "$target" "$seeds"
  SLOTS_FUZZ_SCRATCH="$scratch" SLOTS_FUZZ_ASSETS="$PWD/build/assets" \
    LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan-suppressions.txt" "$bin" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
    "$corpus" "$seeds" >"$out/$target.log" 2>&1
}

# The targets run side by side, as many at once as there are jobs (each
# fuzzes on one core), and report in the order they were named.
echo "== fuzz ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
declare -A pid_of
failed=()
report() {
  local target=$1
  if wait "${pid_of[$target]}"; then
    echo "$target: $(grep -E '^stat::number_of_executed_units|^Done' "$out/$target.log" | tr '\n' ' ')"
  else
    failed+=("$target")
    echo "$target: failed"
    tail -n 40 "$out/$target.log"
  fi
}
started=()
for target in "${targets[@]}"; do
  # Wait for the oldest running target when every job is busy.
  if [ ${#started[@]} -ge "$jobs" ]; then
    report "${started[0]}"
    started=("${started[@]:1}")
  fi
  fuzz_one "$target" &
  pid_of[$target]=$!
  started+=("$target")
done
for target in "${started[@]}"; do report "$target"; done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $out/artifacts/)" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${seconds} s each without a crash"
