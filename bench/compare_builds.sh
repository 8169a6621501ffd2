#!/usr/bin/env bash
# Runs the FullCycle session of several builds in turn, round after round, so
# that all meet the same load of a shared machine, and prints each run's
# counters in milliseconds (the peak in MiB).
#
#   ROUNDS=4 SIZES='100000|1000000' bench/compare_builds.sh INI_BENCH...
set -euo pipefail

if (($# < 2)); then
    echo "usage: [ROUNDS=n] [SIZES=regex] $0 INI_BENCH INI_BENCH..." >&2
    exit 2
fi
rounds=${ROUNDS:-4}
sizes=${SIZES:-100000|1000000}

for ((round = 1; round <= rounds; round++)); do
    for build in "$@"; do
        "$build" --benchmark_filter="FullCycle/($sizes)\$" --benchmark_format=csv 2>/dev/null |
            awk -F, -v build="$build" -v round="$round" '
                /^name,/ { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); column[$i] = i }; next }
                /^"FullCycle\/[0-9]+"/ {
                    line = sprintf("round %d %s %s", round, build, $1)
                    n = split("real_time load_ms open_ms review_ms add_unknown_ms save_db_ms save_as_ms teardown_ms peak_rss_MiB", names, " ")
                    for (i = 1; i <= n; i++)
                        if (names[i] in column && $column[names[i]] != "")
                            line = line sprintf(" %s=%.0f", names[i], $column[names[i]])
                    print line
                }'
    done
done
