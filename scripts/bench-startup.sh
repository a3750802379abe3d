#!/usr/bin/env bash
# Start-up of Kalvix, as its main() runs it (the data-folder choice, the lock, the
# running-copy listener, the window), against a bare Qt Widgets window, on the offscreen
# platform: median wall time from exec to the window up (and, for Kalvix, its start-up
# sequence finished), and median peak resident memory. The probe's own preparations (a
# temporary home for the run, the kept choice of the data folder written into it) are no part
# of a clerk's start and are not counted.
#
# Usage: scripts/bench-startup.sh [build-dir] [runs] [other-build-dir]
#
# With other-build-dir (an older build, say), its Kalvix is measured in the same run. The
# programs take turns, one start each per round, so that a load on the machine that comes
# and goes weighs on all of them alike.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-21}
other=${3:-}
export QT_QPA_PLATFORM=offscreen QT_QPA_PLATFORMTHEME=
# The data folder's lock lies in the user's runtime folder, which in a desktop session is a
# tmpfs (/run/user/UID). Outside a session the run gets one like it where the system has a
# tmpfs for it, so that taking the lock costs what it costs a clerk and not a disk's flush.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  KALVIX_RUNTIME_BASE=/dev/shm
fi
. scripts/runtime-dir.sh

programs=("$build/app/bench/bench_startup_bare" "$build/app/bench/bench_startup_kalvix")
names=("bare window" "kalvix")
if [ -n "$other" ]; then
  programs+=("$other/app/bench/bench_startup_kalvix")
  names+=("kalvix ($other)")
fi

results=$(mktemp)
for ((i = 0; i < runs; i++)); do
  for p in "${!programs[@]}"; do
    start=$(date +%s%N)
    out=$("${programs[$p]}")
    read -r end kib preparation <<<"$out"
    # An older probe prints no preparation time: its figure keeps it.
    echo "$p $(((end - start - ${preparation:-0}) / 1000)) $kib" >>"$results"
  done
done

median() { # column of program $1 in $results
  awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n | sed -n "$((runs / 2 + 1))p"
}

read -r bare_us bare_kib < <(echo "$(median 0 2) $(median 0 3)")
for p in "${!programs[@]}"; do
  awk -v name="${names[$p]}" -v t="$(median "$p" 2)" -v m="$(median "$p" 3)" \
    'BEGIN { printf "%-24s %6.1f ms  %6.1f MiB\n", name ":", t / 1000, m / 1024 }'
done
for p in "${!programs[@]}"; do
  [ "$p" -eq 0 ] && continue
  awk -v name="${names[$p]}" -v bt="$bare_us" -v bm="$bare_kib" -v kt="$(median "$p" 2)" \
    -v km="$(median "$p" 3)" 'BEGIN {
    goal = 55000 + 1.5 * bt
    printf "%-24s %6.1f ms against the goal %.1f ms (55 ms + 1.5 x bare): %s; memory %.2fx bare (goal 1.5x): %s\n",
      name ":", kt / 1000, goal / 1000, kt <= goal ? "met" : "missed",
      km / bm, km <= 1.5 * bm ? "met" : "missed"
  }'
done
echo "medians of $runs runs, taking turns"
rm -f "$results"
