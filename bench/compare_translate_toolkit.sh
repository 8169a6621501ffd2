#!/bin/bash
# The whole job on a real pack, side by side in one run: learn the Polish
# files, then translate every English file into a folder, through
# ini-translator and through translate-toolkit's directory mode; and the copy
# floor: cp -r of the same output plus one sync. Prints a Markdown table of
# the best of RUNS runs (seconds).
#
#   bench/compare_translate_toolkit.sh [PROGRAM] [RUNS]
#
# PROGRAM is the built ini-translator (default build-test/app/ini-translator).
# Needs Debian's translate-toolkit and python3-iniparse. The pack is
# ../shared/testdata/joomla (en-GB/ and pl-PL/), or INI_BENCH_PACK.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build-test/app/ini-translator}")
runs=${2:-5}
pack=$(realpath "${INI_BENCH_PACK:-../shared/testdata/joomla}")
for tool in ini2po po2ini; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install translate-toolkit python3-iniparse" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# translate-toolkit reads a Joomla file only with a section line first.
for side in en-GB pl-PL; do
    (cd "$pack/$side" && find . -name '*.ini') | while read -r file; do
        mkdir -p "$work/tt/$side/$(dirname "$file")"
        { echo "[default]"; cat "$pack/$side/$file"; } >"$work/tt/$side/$file"
    done
done

best=()
# time_best NAME COMMAND...: the shortest of the runs, with the output folders
# removed before each run.
time_best() {
    local name=$1 shortest=
    shift
    for _ in $(seq "$runs"); do
        rm -rf "$work/out" "$work/po" "$work/popl" "$work/floor" "$work/database.ini"
        [[ $name == floor ]] && "$program" translate --recursive --dictionary "$work/dictionary.ini" \
            --out "$work/out" "$pack/en-GB" >/dev/null
        sync
        local start=$EPOCHREALTIME
        "$@"
        local end=$EPOCHREALTIME
        local took
        took=$(echo "$end - $start" | bc -l)
        if [[ -z $shortest ]] || (($(echo "$took < $shortest" | bc -l))); then shortest=$took; fi
    done
    printf -v "time_$name" '%.3f' "$shortest"
}

ours_learn() { "$program" learn --recursive --dictionary "$work/database.ini" "$pack/pl-PL" 2>/dev/null; }
ours_translate() {
    "$program" translate --recursive --dictionary "$work/dictionary.ini" --out "$work/out" "$pack/en-GB"
}
ours_job() {
    ours_learn
    "$program" translate --recursive --dictionary "$work/database.ini" --out "$work/out" "$pack/en-GB"
}
# Every English file as a catalogue, the translated ones from their Polish
# pair, then each catalogue back into a Joomla file.
tt_learn() {
    ini2po --progress=none -i "$work/tt/en-GB" -o "$work/po"
    ini2po --progress=none -t "$work/tt/en-GB" -i "$work/tt/pl-PL" -o "$work/popl"
    cp -r "$work/popl/." "$work/po/"
}
tt_translate() { po2ini --progress=none -t "$work/tt/en-GB" -i "$work/po" -o "$work/out"; }
tt_job() {
    tt_learn
    tt_translate
}
floor() {
    cp -r "$work/out" "$work/floor"
    sync
}

# The dictionary the translation halves use.
"$program" learn --recursive --dictionary "$work/dictionary.ini" "$pack/pl-PL" 2>/dev/null
time_best ours_job ours_job
time_best ours_learn ours_learn
time_best ours_translate ours_translate
time_best tt_job tt_job
time_best tt_learn tt_learn
# po2ini alone needs the catalogues: make them once, outside the timing.
tt_translate_only() {
    po2ini --progress=none -t "$work/tt/en-GB" -i "$work/po_kept" -o "$work/out"
}
tt_learn && mv "$work/po" "$work/po_kept"
time_best tt_translate tt_translate_only
time_best floor floor

files=$(find "$pack/en-GB" -name '*.ini' | wc -l)
ratio() { echo "scale=2; $1 / $2" | bc -l; }
echo "| step ($files English files, best of $runs) | ini-translator | translate-toolkit | ratio |"
echo "| --- | ---: | ---: | ---: |"
echo "| learn the Polish files | $time_ours_learn s | $time_tt_learn s | $(ratio "$time_tt_learn" "$time_ours_learn")x |"
echo "| translate into a folder | $time_ours_translate s | $time_tt_translate s | $(ratio "$time_tt_translate" "$time_ours_translate")x |"
echo "| whole job | $time_ours_job s | $time_tt_job s | $(ratio "$time_tt_job" "$time_ours_job")x |"
echo
echo "Copy floor (cp -r of the translated folder, then sync): $time_floor s;" \
    "translate --out takes $(ratio "$time_ours_translate" "$time_floor") times the floor."
