#!/usr/bin/env bash
# Start-up of Kalvix against a bare Qt Widgets window, on the offscreen platform:
# median wall time from exec to the window up (and, for Kalvix, its start-up sequence
# finished), and median peak resident memory. Usage: scripts/bench-startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
. scripts/runtime-dir.sh

measure() {
  local program=$1 times=() peaks=()
  for ((i = 0; i < runs; i++)); do
    local start out
    start=$(date +%s%N)
    out=$("$program")
    times+=($(((${out% *} - start) / 1000)))
    peaks+=("${out#* }")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
  m=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
  echo "$t $m"
}

read -r bare_us bare_kib < <(measure "$build/app/bench/bench_startup_bare")
read -r kalvix_us kalvix_kib < <(measure "$build/app/bench/bench_startup_kalvix")
awk -v bt="$bare_us" -v bm="$bare_kib" -v kt="$kalvix_us" -v km="$kalvix_kib" 'BEGIN {
  printf "bare window:  %6.1f ms  %6.1f MiB\n", bt / 1000, bm / 1024
  printf "kalvix:       %6.1f ms  %6.1f MiB\n", kt / 1000, km / 1024
  printf "ratio:        %6.2fx time  %5.2fx memory (targets: 2x, 1.5x)\n", kt / bt, km / bm
}'
