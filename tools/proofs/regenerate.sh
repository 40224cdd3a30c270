#!/bin/sh
# Regenerates the proof runs, assets/proofs/NN.replay: for each level, a run of the built-in
# driver with the first truck and its wheels (a fresh profile) that passes the level.
# The driver is tried on one dressing seed after another, then on other screen widths
# (the hills are laid against the width), until one of its runs passes.
#   tools/proofs/regenerate.sh [LEVEL...]      (every level when none is given)
# CRAGTREK names the game binary to use; by default the default preset's, built first.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${CRAGTREK:-}" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target cragtrek
    CRAGTREK="$root/build/default/host/desktop/cragtrek"
fi
levels=${*:-$(seq 1 "$(grep -c '^[0-9]' "$root/game/levels/LevelTable.txt")")}
seeds=${PROOF_SEEDS:-40}
sizes="1136x640 960x640 1280x640 854x480"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
mkdir -p "$root/assets/proofs"
failed=0
for level in $levels; do
    name=$(printf '%02d' "$level")
    found=""
    for size in $sizes; do
        seed=1
        while [ "$seed" -le "$seeds" ] && [ -z "$found" ]; do
            rm -rf "$scratch/data"
            line=$("$CRAGTREK" --headless --autoplay --level "$level" --seed "$seed" --size "$size" \
                --data-dir "$scratch/data" --record "$scratch/run.replay" 2>/dev/null | grep '^result ' || true)
            case "$line" in
            *" outcome=pass "*)
                mv "$scratch/run.replay" "$root/assets/proofs/$name.replay"
                found="seed $seed, $size: $line" ;;
            esac
            seed=$((seed + 1))
        done
        [ -n "$found" ] && break
    done
    if [ -n "$found" ]; then
        echo "level $level: $found"
    else
        echo "level $level: no passing run found" >&2
        failed=1
    fi
done
exit $failed
