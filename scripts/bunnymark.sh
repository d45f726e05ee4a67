#!/usr/bin/env bash
# Runs samples/bunnymark at 1k, 5k, 10k and 30k sprites of 32 px and of 2 px, headless and (when a
# display is there) in a window, and prints the mean frame time of each run in ms. When LÖVE is
# installed, its bunnymark (LOVE_BUNNYMARK, by default ../shared/bench/love-bunnymark) runs beside
# kite under the same display and the ratio LÖVE / kite is printed per row.
set -uo pipefail
BUILD=${1:-build}
FRAMES=${FRAMES:-220}
COUNTS=${COUNTS:-"1000 5000 10000 30000"}
SIZES=${SIZES:-"32 2"}
LOVE_BUNNYMARK=${LOVE_BUNNYMARK:-../shared/bench/love-bunnymark}
PLAYER="$BUILD/app/kite-player"

# Mean ms per frame of a kite run, or "-" when it failed.
kite_frame_ms() {
    local bunnies=$1 size=$2
    shift 2
    BUNNIES=$bunnies SPRITE=$size "$PLAYER" --frames "$FRAMES" "$@" samples/bunnymark 2>&1 |
        sed -n 's/.*kite-player: \([0-9.]*\) ms per frame.*/\1/p' | tail -1 | grep . || echo -
}

love_frame_ms() {
    BUNNIES=$1 SPRITE=$2 FRAMES=$((FRAMES - 20)) love "$LOVE_BUNNYMARK" 2>&1 |
        sed -n 's/.*frame_ms=\([0-9.]*\).*/\1/p' | tail -1 | grep . || echo -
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
header="| sprites | px | kite headless |"
[[ $windowed == yes ]] && header+=" kite window |"
[[ $with_love == yes ]] && header+=" LÖVE window | LÖVE / kite |"
echo "$header"
echo "$header" | sed 's/[^|]/-/g'
for size in $SIZES; do
    for bunnies in $COUNTS; do
        row="| $bunnies | $size | $(kite_frame_ms "$bunnies" "$size") |"
        if [[ $windowed == yes ]]; then
            window=$(kite_frame_ms "$bunnies" "$size" --window)
            row+=" $window |"
            if [[ $with_love == yes ]]; then
                love_ms=$(love_frame_ms "$bunnies" "$size")
                row+=" $love_ms | $(ratio "$love_ms" "$window") |"
            fi
        fi
        echo "$row"
    done
done
