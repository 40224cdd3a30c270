#!/usr/bin/env bash
# Plays every level with every seed through the built-in driver, headless, a few runs at a
# time, and lists the runs that did not pass, with what the driver learnt on its retries
# (its plan line). Then the pass count, the first attempts' (the everyday driver's) pass
# count with the levels of those it lost, and the attempts per run. Exits 1 when any failed.
#   tools/autoplay_sweep.sh [-b cragtrek] [-l "FIRST LAST"] [-s "1 20"] [-j 8]    (-l: every level)
set -euo pipefail

binary=build/autoplay/host/desktop/cragtrek
levels="1 $(grep -c '^[0-9]' "$(dirname "$0")/../game/levels/LevelTable.txt")"
seeds="1 20"
jobs=8
while getopts "b:l:s:j:" opt; do
    case $opt in
    b) binary=$OPTARG ;;
    l) levels=$OPTARG ;;
    s) seeds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n 2,4p "$0" >&2; exit 2 ;;
    esac
done
[[ -x $binary ]] || { echo "no executable at $binary" >&2; exit 2; }
(( jobs >= 1 && jobs <= 8 )) || { echo "use 1 to 8 jobs" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    local level=$1 seed=$2
    local out line plan
    out=$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --level "$level" --autoplay \
        --seed "$seed" --verbose --data-dir "$work/$level-$seed" 2>&1 || true)
    line=$(grep '^result ' <<<"$out" || true)
    plan=$(grep '^plan ' <<<"$out" || true)
    echo "seed=$seed ${line:-result level=$level outcome=none} ${plan:-plan none}"
}
export -f run
export binary work

for level in $(seq $levels); do
    for seed in $(seq $seeds); do
        echo "$level $seed"
    done
done | xargs -P "$jobs" -n 2 bash -c 'run "$0" "$1"' >"$work/results"

total=$(wc -l <"$work/results")
failed=$(grep -v 'result level=[0-9]* outcome=pass ' "$work/results" | sort -t= -k3,3n -k2,2n || true)
count=$(printf '%s' "$failed" | grep -c . || true)
[[ -n $failed ]] && printf '%s\n' "$failed"
echo "$((total - count)) of $total passed"
echo "first attempts: $(grep -c 'plan first=pass' "$work/results" || true) of $total passed"
lost=$(grep -v 'plan first=pass' "$work/results" | sed -n 's/.* result level=\([0-9]*\) .*/\1/p' | sort -n | uniq -c |
    awk '{ printf " %s:%s", $2, $1 }' || true)
[[ -n $lost ]] && echo "first attempts lost, level:count:$lost"
grep -o 'attempts=[0-9]*' "$work/results" | cut -d= -f2 |
    awk '{ sum += $1; if ($1 > max) max = $1 } END { if (NR) printf "attempts per run: mean %.2f, max %d\n", sum / NR, max }'
(( count == 0 ))
