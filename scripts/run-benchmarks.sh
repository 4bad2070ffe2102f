#!/usr/bin/env bash
# Runs every benchmark binary of a build folder (default build-bench).
set -euo pipefail
dir="${1:-build-bench}"
find "$dir/bench" -type f -executable -name 'bench_*' | sort | while read -r b; do
  echo "=== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
