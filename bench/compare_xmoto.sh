#!/bin/bash
# CPU of Crag Trek beside X-Moto (Debian's xmoto, a peer game) in one Xvfb at 1136x640:
# main menu, driving, and Crag Trek's pause screen at rest. Each figure is the game
# process's CPU over the same window of seconds, after a warm-up, one game at a time, with
# the frames it presented over that window (counted by a preloaded swap counter), so the
# two can be held side by side per frame drawn as well as in total. The rounds alternate
# which game goes first; each figure is the median of the rounds, with the lowest and
# highest beside it. Xvfb's own share is shown beside each game's.
# usage: bench/compare_xmoto.sh [build dir (default build/release)] [seconds (default 10)] [rounds (default 3)]
# (KEEP_WORK=1 keeps the games' logs and figures in the temporary folder it names.)
# Mesa's LP_PERF reaches both games, which splits a frame's cost in its software rasteriser:
# no_shade leaves what is not shading (binning, clears, threads, the present), no_tex, no_blend
# and no_linear what texturing, blending and bilinear filtering cost.
set -eu
build=${1:-build/release}
seconds=${2:-10}
rounds=${3:-3}
game="$build/host/desktop/cragtrek"
counter_lib="$build/bench/libswap_count.so"
xmoto=/usr/games/xmoto
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
[ -f "$counter_lib" ] || { echo "no $counter_lib: build the swap_count target" >&2; exit 1; }
[ -x "$xmoto" ] || { echo "no $xmoto: install Debian's xmoto package" >&2; exit 1; }
counter_lib=$(realpath "$counter_lib")

work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] && echo "logs and figures: $work" >&2
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1136x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export DISPLAY=$display
export SDL_AUDIODRIVER=dummy
sleep 1
ticks=$(getconf CLK_TCK)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# utime + stime of a process (all its threads), in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Frames the game has presented so far.
swaps() { od -An -t u8 -N 8 "$1" 2>/dev/null | tr -d ' ' || echo 0; }

# Prints "cpu% xvfb% fps cpu-ms-per-frame" of a running process over the window.
measure() {
    local pid=$1 count=$2 game0 x0 f0 game1 x1 f1
    game0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xvfb"); f0=$(swaps "$count")
    sleep "$seconds"
    game1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xvfb"); f1=$(swaps "$count")
    awk -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v f=$((${f1:-0} - ${f0:-0})) -v t="$ticks" -v s="$seconds" 'BEGIN {
        printf "%.0f %.0f %.1f %s\n", g * 100 / (t * s), x * 100 / (t * s), f / s, (f > 0 ? sprintf("%.2f", g * 1000 / (t * f)) : "-") }'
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

# run NAME WARMUP KEY COMMAND...: starts it, waits, optionally presses a key, measures, and
# appends the figures to $work/NAME ("-" for each when it failed, so rounds stay in step).
run() {
    local name=$1 warmup=$2 key=$3
    shift 3
    local count="$work/$name.swaps" pid attempt
    # X-Moto now and then fails to open the display at start: it gets a second try.
    for attempt in 1 2; do
        rm -f "$count"
        SWAP_COUNT_FILE=$count LD_PRELOAD=$counter_lib "$@" >"$work/$name.log" 2>&1 &
        pid=$!
        sleep "$warmup"
        if [ "$key" != - ]; then
            press_key "$key"
            sleep 2
        fi
        kill -0 "$pid" 2>/dev/null && break
        echo "$name: the game ended early (try $attempt):" >&2
        cat "$work/$name.log" >&2
        if [ $attempt = 2 ]; then
            echo "- - - -" >>"$work/$name"
            return
        fi
    done
    measure "$pid" "$count" >>"$work/$name"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

xm=(--configpath "$work/xmoto" -win -res 1136x640 --nowww --nosound --noLog)
# The first start fills X-Moto's level database; do it before measuring.
"$xmoto" "${xm[@]}" -ll >/dev/null 2>&1 || true
ct=(--data-dir "$work/cragtrek" --size 1136x640)

ct_menu() { run ct-menu 6 - "$game" "${ct[@]}"; }
xm_menu() { run xm-menu 6 - "$xmoto" "${xm[@]}"; }
ct_drive() { run ct-drive 4 - "$game" "${ct[@]}" --level 60 --autoplay; }
xm_drive() { run xm-drive 6 - "$xmoto" "${xm[@]}" --level _iL02_; }
for ((round = 1; round <= rounds; round++)); do
    if ((round % 2)); then
        ct_menu; xm_menu; ct_drive; xm_drive
    else
        xm_menu; ct_menu; xm_drive; ct_drive
    fi
    run ct-pause 4 Escape "$game" "${ct[@]}" --level 3
done

# column FILE N: the Nth figure of every round in FILE, as "median (lowest-highest)".
column() {
    [ -s "$1" ] || { echo -; return; }
    awk -v n="$2" '$n != "-" { print $n }' "$1" | sort -g | awk '
        { v[NR] = $1 }
        END { if (!NR) { print "-"; exit }
              m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.4g (%.4g-%.4g)\n", m, v[1], v[NR] }'
}
# ratios A B N: Crag Trek's Nth figure over X-Moto's, round by round, as "median (lowest-highest)".
ratios() {
    [ -s "$1" ] && [ -s "$2" ] || { echo -; return; }
    paste -d' ' "$1" "$2" | awk -v n="$3" -v w="$(awk 'NR == 1 { print NF }' "$1")" '
        $n != "-" && $(w + n) != "-" && $(w + n) > 0 { printf "%.2f\n", $n / $(w + n) }' | sort -g | awk '
        { v[NR] = $1 }
        END { if (!NR) { print "-"; exit }
              m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
              printf "%.2f (%.2f-%.2f)\n", m, v[1], v[NR] }'
}

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
echo "1136x640 in one Xvfb, ${seconds} s windows, ${rounds} rounds; $(nproc) cores, $(uname -m)"
echo "build: $build (${build_type:-unknown type}); load average before: $load_before, after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "each cell: median (lowest-highest) over the rounds; CPU in % of one core, CPU per frame in ms"
printf "%-13s %-9s %-18s %-18s %-20s %-14s\n" screen game CPU fps "CPU per frame" Xvfb
for screen in menu drive pause; do
    for g in ct xm; do
        f="$work/$g-$screen"
        [ "$screen" = pause ] && [ "$g" = xm ] && continue
        label=$([ "$screen" = menu ] && echo "main menu" || ([ "$screen" = drive ] && echo driving || echo "pause (rest)"))
        printf "%-13s %-9s %-18s %-18s %-20s %-14s\n" "$label" "$([ $g = ct ] && echo cragtrek || echo xmoto)" \
            "$(column "$f" 1)" "$(column "$f" 3)" "$(column "$f" 4)" "$(column "$f" 2)"
    done
done
echo "Crag Trek over X-Moto, round by round:"
printf "  %-11s CPU %-18s CPU per frame %s\n" "main menu" "$(ratios "$work/ct-menu" "$work/xm-menu" 1)" \
    "$(ratios "$work/ct-menu" "$work/xm-menu" 4)"
printf "  %-11s CPU %-18s CPU per frame %s\n" driving "$(ratios "$work/ct-drive" "$work/xm-drive" 1)" \
    "$(ratios "$work/ct-drive" "$work/xm-drive" 4)"
