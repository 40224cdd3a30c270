#!/bin/sh
# Records an autoplay run of every level for each seed given and plays it back headless:
# each must print the recorded run's result line and exit 0. Prints one line per run that
# does not, and a total.
#   tools/proofs/roundtrip.sh CRAGTREK SEED...
set -eu
cragtrek=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen
same=0
other=0
for level in $(seq 1 "$(grep -c '^[0-9]' "$root/game/levels/LevelTable.txt")"); do
    for seed in "$@"; do
        rm -rf "$scratch/data"
        recorded=$("$cragtrek" --headless --autoplay --level "$level" --seed "$seed" --data-dir "$scratch/data" \
            --record "$scratch/run.replay" 2>/dev/null | grep '^result ' || true)
        status=0
        "$cragtrek" --headless --replay "$scratch/run.replay" >"$scratch/out" 2>/dev/null || status=$?
        replayed=$(grep '^result ' "$scratch/out" || true)
        if [ "$status" -eq 0 ] && [ -n "$recorded" ] && [ "$recorded" = "$replayed" ]; then
            same=$((same + 1))
        else
            other=$((other + 1))
            echo "level $level seed $seed: recorded \"$recorded\", replayed \"$replayed\""
        fi
    done
done
echo "reproduced $same, not reproduced $other"
[ "$other" -eq 0 ]
