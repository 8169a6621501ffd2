#!/usr/bin/env bash
# Long fuzzing runs: tools/fuzz.sh [TARGET] [SECONDS]
#
# Builds the fuzz preset, then runs TARGET (every fuzz_* target when none or
# "all" is named) for SECONDS each (default 1800) with its corpus, its
# regressions and what earlier long runs found, then merges the inputs that
# reach new code into fuzz/corpus/TARGET. A finding stops the run of that
# target; its input is kept in build-fuzz/findings/TARGET/ and the script
# exits non-zero at the end: once the fault is mended, put the input in
# fuzz/regressions/TARGET/ with the fix. INI_FUZZ_JOBS (default 2) sets how
# many processes fuzz one target at once.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:-all}
seconds=${2:-1800}
jobs=${INI_FUZZ_JOBS:-2}
build="$repo/build-fuzz"

cd "$repo"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

if [[ "$target" == all ]]; then
    mapfile -t targets < <(find "$build" -type f -name 'fuzz_*' -perm -u+x -printf '%f\n' | sort)
else
    targets=("$target")
fi

failed=0
for name in "${targets[@]}"; do
    binary=$(find "$build" -type f -name "$name" -perm -u+x | head -n 1)
    if [[ -z "$binary" ]]; then
        echo "fuzz: no target $name in $build" >&2
        exit 2
    fi
    # The run's own corpus grows in the build folder and is kept from run to run.
    work="$build/long-corpus/$name"
    findings="$build/findings/$name/"
    corpus="$repo/fuzz/corpus/$name"
    mkdir -p "$work" "$findings" "$corpus"
    seeds=("$corpus")
    [[ -d "$repo/fuzz/regressions/$name" ]] && seeds+=("$repo/fuzz/regressions/$name")

    echo "== fuzz: $name for $seconds s with $jobs processes"
    status=0
    if ((jobs > 1)); then
        "$binary" -fork="$jobs" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
            -artifact_prefix="$findings" -print_final_stats=1 "$work" "${seeds[@]}" || status=$?
    else
        "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
            -artifact_prefix="$findings" -print_final_stats=1 "$work" "${seeds[@]}" || status=$?
    fi
    if ((status != 0)); then
        echo "fuzz: $name found something: see $findings" >&2
        failed=1
    fi

    # Only the inputs that add coverage go into the committed corpus.
    echo "== fuzz: merging new inputs of $name into fuzz/corpus/$name"
    before=$(find "$corpus" -type f | wc -l)
    "$binary" -merge=1 -timeout=20 -rss_limit_mb=2048 -artifact_prefix="$findings" "$corpus" "$work" \
        >"$build/findings/$name.merge.log" 2>&1 || {
        echo "fuzz: merging $name failed: see $build/findings/$name.merge.log" >&2
        failed=1
    }
    after=$(find "$corpus" -type f | wc -l)
    echo "fuzz: $name: corpus $before -> $after inputs"
done
exit "$failed"
