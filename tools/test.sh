#!/usr/bin/env bash
# Builds and runs every test twice (optimised, then under AddressSanitizer and
# UndefinedBehaviorSanitizer), then runs each fuzz target for a short while.
# Any failure stops the script with a non-zero status.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${INI_FUZZ_SECONDS:-30}

"$repo/tools/install-deps.sh"
cd "$repo"

for preset in test asan; do
    echo "== $preset: build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset: ctest"
    ctest --preset "$preset" -j "$jobs"
done

if [[ ! -d "$repo/fuzz" ]]; then
    exit 0
fi

echo "== fuzz: build"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

# Every executable named fuzz_* is a libFuzzer target. New inputs go to a scratch corpus
# in the build folder; fuzz/corpus/<name> and fuzz/regressions/<name> (when present) are read as seeds,
# so every input that once broke a target runs again first.
fuzz_build="$repo/build-fuzz"
mapfile -t targets < <(find "$fuzz_build" -type f -name 'fuzz_*' -perm -u+x | sort)
if ((${#targets[@]} == 0)); then
    echo "fuzz: fuzz/ exists but the build produced no fuzz_* executable" >&2
    exit 1
fi
for target in "${targets[@]}"; do
    name=$(basename "$target")
    scratch="$fuzz_build/corpus/$name"
    artifacts="$fuzz_build/artifacts/$name/"
    mkdir -p "$scratch" "$artifacts"
    corpora=("$scratch")
    if [[ -d "$repo/fuzz/corpus/$name" ]]; then
        corpora+=("$repo/fuzz/corpus/$name")
    fi
    if [[ -d "$repo/fuzz/regressions/$name" ]]; then
        corpora+=("$repo/fuzz/regressions/$name")
    fi
    echo "== fuzz: $name for ${fuzz_seconds} s"
    "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts" "${corpora[@]}"
done
echo "fuzz: ${#targets[@]} targets ran without a finding"
