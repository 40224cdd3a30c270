#!/bin/sh
# Retakes the store screenshots with the game itself: the main menu, and the built-in driver
# on level 3. Usage: dist/screenshots/take.sh [path/to/cragtrek]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
game=${1:-"$here/../../build/release/host/desktop/cragtrek"}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$game" --data-dir "$data" --seconds 5 --screenshot "$here/menu.png" >/dev/null
"$game" --data-dir "$data" --level 3 --autoplay --seed 3 --seconds 9 --screenshot "$here/driving.png" >/dev/null
