#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the benchmarks, then prints each picture's time against its floors:
# those named by the first number in the picture's name (BM_Explorer480... ->
# BM_Floor480, every pixel through plot, and BM_StoreFloor480, the
# renderer's four mirrored stores per value alone).
# Usage: bench/ratios.sh path/to/ringbench [benchmark options]
set -euo pipefail

bench=$1
shift
csv=$(mktemp)
trap 'rm -f "$csv"' EXIT

"$bench" --benchmark_out="$csv" --benchmark_out_format=csv "$@"

echo
echo "Picture                               time (us)   plot floor   ratio   store floor   ratio"
awk -F, '
    /^"BM_/ {
        name = $1; gsub(/"/, "", name)
        time = $4  # cpu_time, in the unit of each benchmark (us)
        if (name ~ /^BM_(Store)?Floor/) { floor[name] = time } else { order[++n] = name; cpu[name] = time }
    }
    END {
        for (i = 1; i <= n; ++i) {
            name = order[i]
            match(name, /[0-9]+/)
            f = "BM_Floor" substr(name, RSTART, RLENGTH)
            g = "BM_StoreFloor" substr(name, RSTART, RLENGTH)
            if ((f in floor) && (g in floor)) {
                printf "%-36s %10.1f %12.1f %7.2f %13.1f %7.2f\n", name, cpu[name], floor[f], cpu[name] / floor[f],
                    floor[g], cpu[name] / floor[g]
            }
        }
    }' "$csv"
