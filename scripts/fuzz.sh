#!/usr/bin/env bash
# Builds every libFuzzer target with clang-14, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each program named fuzz_* in the build tree for a fixed number of inputs.
# Fails on any crash, sanitizer report or broken check.
#
# Usage: scripts/fuzz.sh <build-dir> <runs>
#
# A fuzz target may keep seed inputs in <its source folder>/corpus/<target name>/; they are
# copied into the build tree, which is where the fuzzer adds what it finds.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]]; then
  echo "usage: $0 <build-dir> <runs>" >&2
  exit 2
fi
build=${1%/}
runs=$2

scripts/setup.sh --test

# The compiler of a build tree is fixed when it is first configured.
cache="$build/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++-14$' "$cache"; then
  echo "$build was configured with another compiler; remove it or choose another folder" >&2
  exit 2
fi
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALVIX_WERROR=ON -DKALVIX_FUZZ=ON -DKALVIX_SANITIZE=ON -DBUILD_TESTING=OFF \
  -DKALVIX_BENCH=OFF
# Only the fuzz targets and what they link: the Qt programs are not needed here.
cmake --build "$build" --target fuzzers --parallel

mapfile -t fuzzers < <(find "$build" -type f -name 'fuzz_*' -perm -u+x | sort)
if [ ${#fuzzers[@]} -eq 0 ]; then
  echo "no fuzz_* programs in $build" >&2
  exit 1
fi

# Sanitizers stop at their first report, so that the fuzzer counts it as a crash. Leaks
# count too (later options override what the caller set).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}print_stacktrace=1:halt_on_error=1"

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
failed=()
for program in "${fuzzers[@]}"; do
  name=$(basename "$program")
  folder=$(dirname "${program#"$build"/}") # e.g. date/fuzz, as in the source tree
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$corpus"
  if [ -d "$folder/corpus/$name" ]; then
    cp -n "$folder/corpus/$name"/* "$corpus"/ 2>/dev/null || true
  fi
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$(dirname "$log")"
  start=$SECONDS
  if "$program" -runs="$runs" -timeout=10 -artifact_prefix="$artifacts/$name-" "$corpus" \
    >"$log" 2>&1 && ! grep -qE 'runtime error:|ERROR: (Address|UndefinedBehavior|Leak)Sanitizer' "$log"; then
    echo "$name: $runs runs, no crash ($((SECONDS - start)) s)"
  else
    echo "$name: FAILED ($((SECONDS - start)) s), log $log:" >&2
    tail -n 40 "$log" >&2
    failed+=("$name")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzzing failed: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
