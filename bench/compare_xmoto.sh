#!/bin/bash
# CPU of Crag Trek beside X-Moto (Debian's xmoto, a peer game) in one Xvfb at 1136x640:
# main menu, driving, and Crag Trek's pause screen at rest. Each figure is the game
# process's CPU over the same window of seconds, after a warm-up, one game at a time;
# Xvfb's own share is shown beside it.
# usage: bench/compare_xmoto.sh [build dir (default build/release)] [seconds (default 10)]
set -eu
build=${1:-build/release}
seconds=${2:-10}
game="$build/host/desktop/cragtrek"
xmoto=/usr/games/xmoto
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
[ -x "$xmoto" ] || { echo "no $xmoto: install Debian's xmoto package" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1136x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
sleep 1
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Percent of one core a running process used over the window.
measure() {
    local pid=$1 game0 x0 game1 x1
    game0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb")
    sleep "$seconds"
    game1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xvfb")
    echo "$(( (game1 - game0) * 100 / (ticks * seconds) )) $(( (x1 - x0) * 100 / (ticks * seconds) ))"
}

# Presses and lets go of a key in the focused window (through the XTEST extension).
press_key() {
    /usr/bin/python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6"); t = ctypes.CDLL("libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
code = x.XKeysymToKeycode(d, x.XStringToKeysym(sys.argv[1].encode()))
for down in (1, 0):
    t.XTestFakeKeyEvent(d, code, down, 0)
    x.XFlush(d)
PY
}

# run NAME WARMUP KEY COMMAND...: starts it, waits, optionally presses a key, measures.
run() {
    local name=$1 warmup=$2 key=$3
    shift 3
    "$@" >"$work/$name.log" 2>&1 &
    local pid=$!
    sleep "$warmup"
    if [ "$key" != - ]; then
        press_key "$key"
        sleep 2
    fi
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "$name: the game ended early (see its log)" >&2
        cat "$work/$name.log" >&2
        echo "- -"
        return
    fi
    measure "$pid"
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
}

xm=(--configpath "$work/xmoto" -win -res 1136x640 --nowww --nosound --noLog)
# The first start fills X-Moto's level database; do it before measuring.
"$xmoto" "${xm[@]}" -ll >/dev/null 2>&1 || true
ct=(--data-dir "$work/cragtrek" --size 1136x640)

read -r ct_menu x_ct_menu < <(run ct-menu 6 - "$game" "${ct[@]}")
read -r xm_menu x_xm_menu < <(run xm-menu 6 - "$xmoto" "${xm[@]}")
read -r ct_drive x_ct_drive < <(run ct-drive 4 - "$game" "${ct[@]}" --level 60 --autoplay)
read -r xm_drive x_xm_drive < <(run xm-drive 6 - "$xmoto" "${xm[@]}" --level _iL02_)
read -r ct_pause x_ct_pause < <(run ct-pause 4 Escape "$game" "${ct[@]}" --level 3)

ratio() { [ "$2" -gt 0 ] 2>/dev/null && awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }' || echo -; }
echo "CPU in % of one core over ${seconds} s, 1136x640 in one Xvfb ($(nproc) cores, $(uname -m))"
printf "%-14s %10s %10s %8s %12s %12s\n" screen cragtrek xmoto ratio "Xvfb(ct)" "Xvfb(xm)"
printf "%-14s %10s %10s %8s %12s %12s\n" "main menu" "$ct_menu" "$xm_menu" "$(ratio "$ct_menu" "$xm_menu")" "$x_ct_menu" "$x_xm_menu"
printf "%-14s %10s %10s %8s %12s %12s\n" driving "$ct_drive" "$xm_drive" "$(ratio "$ct_drive" "$xm_drive")" "$x_ct_drive" "$x_xm_drive"
printf "%-14s %10s %10s %8s %12s %12s\n" "pause (rest)" "$ct_pause" - - "$x_ct_pause" -
