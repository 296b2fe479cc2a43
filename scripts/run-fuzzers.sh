#!/usr/bin/env bash
# run-fuzzers.sh <build dir> <seconds>: runs every fuzzer listed by the build.
set -euo pipefail
build=$1
seconds=$2
list="$build/fuzzers.txt"
[ -f "$list" ] || { echo "no fuzzers"; exit 0; }
while IFS='|' read -r name corpus; do
  [ -n "$name" ] || continue
  work=$(mktemp -d)
  [ -n "$corpus" ] && [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "fuzzing $name for ${seconds}s"
  "$(find "$build/fuzz" -type f -name "$name" -perm -u+x | head -1)" -max_total_time="$seconds" -print_final_stats=0 "$work" >"$work.log" 2>&1 || {
    tail -50 "$work.log"
    echo "fuzzer $name failed"
    exit 1
  }
  rm -rf "$work" "$work.log"
done <"$list"
