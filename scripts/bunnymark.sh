#!/usr/bin/env bash
# Runs samples/bunnymark at 1k, 5k, 10k and 30k sprites of 32 px and of 2 px, headless and (when a
# display is there) in a window, and prints the mean frame time of each run in ms, with the CPU ms
# per frame of the main thread and of the GL driver's raster threads and the minor page faults per
# frame (thread-cpu.py) of each run. When LÖVE is installed, its bunnymark (LOVE_BUNNYMARK, by default
# ../shared/bench/love-bunnymark) runs beside kite under the same display and the ratio LÖVE / kite
# is printed per row. PIN (e.g. "6,7") runs both engines on those cores only.
set -uo pipefail
BUILD=${1:-build}
FRAMES=${FRAMES:-220}
COUNTS=${COUNTS:-"1000 5000 10000 30000"}
SIZES=${SIZES:-"32 2"}
LOVE_BUNNYMARK=${LOVE_BUNNYMARK:-../shared/bench/love-bunnymark}
PLAYER="$BUILD/app/kite-player"
PIN=${PIN:-}
pin=()
[[ -n $PIN ]] && pin=(taskset -c "$PIN")

# One run's "frame_ms | main_ms | raster_ms | faults" as table cells, all "-" when it failed.
measure() {
    python3 "$(dirname "$0")/thread-cpu.py" $((FRAMES - 20)) -- "${pin[@]}" "$@" 2>&1 |
        sed -n 's/^threads: frame_ms=\([0-9.]*\) main_ms=\([0-9.]*\) raster_ms=\([0-9.]*\) .*faults=\([0-9]*\).*/\1 | \2 | \3 | \4/p' |
        grep . || echo "- | - | - | -"
}

kite_frame_ms() {
    local bunnies=$1 size=$2
    shift 2
    measure env BUNNIES="$bunnies" SPRITE="$size" "$PLAYER" --frames "$FRAMES" "$@" samples/bunnymark
}

love_frame_ms() {
    measure env BUNNIES="$1" SPRITE="$2" FRAMES=$((FRAMES - 20)) love "$LOVE_BUNNYMARK"
}

ratio() {
    if [[ $1 == - || $2 == - ]]; then echo -; else awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; fi
}

windowed=no
[[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]] && windowed=yes
with_love=no
[[ $windowed == yes ]] && command -v love >/dev/null && [[ -d $LOVE_BUNNYMARK ]] && with_love=yes

echo "bunnymark: mean ms per frame over $((FRAMES - 20)) frames after 20 warm-up frames"
echo "machine: $(uptime)"
echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores${PIN:+, runs on cores $PIN}, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
echo "main, raster: CPU ms per frame of the main thread and of the raster threads together; faults: minor page faults per frame"
header="| sprites | px | kite headless | main | raster | faults |"
[[ $windowed == yes ]] && header+=" kite window | main | raster | faults |"
[[ $with_love == yes ]] && header+=" LÖVE window | main | raster | faults | LÖVE / kite |"
echo "$header"
echo "$header" | sed 's/[^|]/-/g'
for size in $SIZES; do
    for bunnies in $COUNTS; do
        row="| $bunnies | $size | $(kite_frame_ms "$bunnies" "$size" --headless) |"
        if [[ $windowed == yes ]]; then
            window=$(kite_frame_ms "$bunnies" "$size" --window)
            row+=" $window |"
            if [[ $with_love == yes ]]; then
                love=$(love_frame_ms "$bunnies" "$size")
                row+=" $love | $(ratio "${love%% *}" "${window%% *}") |"
            fi
        fi
        echo "$row"
    done
done
