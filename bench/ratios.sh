#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs the picture benchmarks, their repetitions interleaved, and prints the
# fastest repetition of each picture against the fastest of its store floor
# in the same run (BM_StoreFloor<width>, named by the first number in the
# picture's name: the renderer's four mirrored stores per value alone); then
# the recordings, with their frame rates and sizes (the fastest repetition),
# and the window's picture conversions (the fastest). Fails when a benchmark
# reports an error, such as a picture that is not the one its name says.
# --check: fails too when a picture's ratio passes the bound of its
# computation (the benchmark's label), set in the table below.
# Usage: bench/ratios.sh [--check] path/to/ringbench [benchmark options]
set -euo pipefail

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
bench=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recordings write their GIFs to the temporary folder: this one.
TMPDIR=$work "$bench" --benchmark_filter='^BM_(Explorer|Drift|StoreFloor)' --benchmark_repetitions=3 \
  --benchmark_enable_random_interleaving=true --benchmark_display_aggregates_only=true \
  --benchmark_out="$work/pictures.csv" --benchmark_out_format=csv "$@"
# The options given come first here, so that a filter of theirs leaves the recordings be.
TMPDIR=$work "$bench" "$@" --benchmark_filter='^BM_Record' --benchmark_out="$work/recordings.csv" \
  --benchmark_out_format=csv
# The window's picture conversions, their repetitions interleaved.
"$bench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true "$@" --benchmark_filter='^BM_Frame' \
  --benchmark_display_aggregates_only=true --benchmark_out="$work/frames.csv" --benchmark_out_format=csv

echo
# shellcheck disable=SC2016
common='
    function unquote(s) { gsub(/"/, "", s); return s }
    /^name,/ { for (i = 1; i <= NF; ++i) { column[unquote($i)] = i } }
    /^"BM_/ && $1 !~ /_(mean|median|stddev|cv)"$/ {
        if ($column["error_occurred"] == "true") {
            if (!($1 in reported)) { reported[$1] = 1; print unquote($1) ": " unquote($column["error_message"]) }
            failed = 1; next
        }
    }'
status=0
awk -F, -v check="$check" "$common"'
    BEGIN {
        # The bounds of the ratio to the store floor, for each computation: about
        # 20 % above the ratios measured. The wide real path costs more per row
        # than a store, so the smaller pictures, with their short columns, have
        # a bound of their own (computation and width).
        bound["integer"] = 1.5; bound["narrow real"] = 1.5; bound["wide real"] = 3.0; bound["wide real 200"] = 4.3
        print "Picture                                      computation   time (us)  store floor   ratio   bound"
    }
    /^"BM_/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $column["error_occurred"] != "true" {
        name = unquote($1)
        time = $column["cpu_time"] + 0  # in microseconds
        if (!(name in best) || time < best[name]) { best[name] = time }
        if (name !~ /^BM_StoreFloor/ && !(name in label)) { order[++n] = name; label[name] = unquote($column["label"]) }
    }
    END {
        for (i = 1; i <= n; ++i) {
            name = order[i]
            match(name, /[0-9]+/)
            floor = "BM_StoreFloor" substr(name, RSTART, RLENGTH)
            ratio = best[name] / best[floor]
            key = label[name] " " substr(name, RSTART, RLENGTH)
            limit = (key in bound) ? bound[key] : bound[label[name]]
            over = ratio > limit
            printf "%-44s %-12s %10.1f %12.1f %7.2f %7.2f%s\n", name, label[name], best[name], best[floor], ratio, limit,
                over ? "  over its bound" : ""
            if (check && over) { failed = 1 }
        }
        exit failed
    }' "$work/pictures.csv" || status=1
echo
awk -F, "$common"'
    BEGIN { print "Recording                     time (ms)   frames/s   bytes/frame" }
    /^"BM_/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $column["error_occurred"] != "true" {
        name = unquote($1)
        if (!(name in best)) { order[++n] = name }
        if (!(name in best) || $column["cpu_time"] < best[name]) {
            best[name] = $column["cpu_time"]; rate[name] = $column["frames/s"]; size[name] = $column["bytes/frame"]
        }
    }
    END {
        for (i = 1; i <= n; ++i) { printf "%-28s %10.1f %10.1f %13.0f\n", order[i], best[order[i]], rate[order[i]], size[order[i]] }
        exit failed
    }' "$work/recordings.csv" || status=1
echo
# Sorted by window, each beside the other screen mode into the same window.
echo "Sharp conversion, window from screen mode   scaled                 time (us)"
awk -F, "$common"'
    /^"BM_/ && $1 !~ /_(mean|median|stddev|cv)"$/ && $column["error_occurred"] != "true" {
        name = unquote($1)
        label[name] = unquote($column["label"])
        if (!(name in best) || $column["cpu_time"] < best[name]) { best[name] = $column["cpu_time"] }
    }
    END {
        for (name in best) { printf "%-43s %-22s %9.1f\n", name, label[name], best[name] }
        exit failed
    }' "$work/frames.csv" | sort || status=1
exit "$status"
