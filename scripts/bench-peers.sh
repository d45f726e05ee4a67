#!/usr/bin/env bash
# Runs kite's sample benchmarks beside LÖVE's programs in ../shared/bench (PEERS) under one display,
# RUNS times each (3 by default), alternating run by run: kite, kite built on LuaJIT (when the
# second argument names that build's folder, as `make bench-peers` does), LÖVE as shipped, and LÖVE
# given the allocator policy kite's player sets for itself (LOVE_MALLOC, through glibc's tunables:
# freed memory is kept, mid-sized blocks come from the heap and every thread shares one heap, so
# neither engine pays page faults the other does not). It prints the medians of the mean ms per
# frame (with the range over the runs), the CPU ms per frame of the main thread and of the GL
# driver's raster threads, and the minor page faults per frame (see thread-cpu.py), then kite / LÖVE
# against both LÖVE runs, and kite on LuaJIT / LÖVE with the same allocator: below 1 kite is ahead.
# Without a display it starts a virtual one. PIN (e.g. "6,7") runs every engine on those cores only;
# set LP_NUM_THREADS to fix the raster threads of all.
#
# Each table row is one call of `row LABEL KITE_SETTINGS LOVE_SETTINGS` with kite's sample game in
# KITE_GAME (its folder's name in samples/) and LÖVE's folder in LOVE_GAME; a new program is a new
# block of rows at the end. ROWS (an extended regular expression, e.g. "bunnymark|text") runs only
# the rows whose label it matches.
set -uo pipefail
BUILD=${1:-build}
LUAJIT_BUILD=${2:-}
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
RUNS=${RUNS:-3}
FRAMES=${FRAMES:-200}
PEERS=${PEERS:-../shared/bench}
PIN=${PIN:-}
LOVE_MALLOC=${LOVE_MALLOC:-GLIBC_TUNABLES=glibc.malloc.trim_threshold=67108864:glibc.malloc.mmap_threshold=33554432:glibc.malloc.arena_max=1}
PLAYER="$BUILD/app/kite-player"
LUAJIT_PLAYER="$LUAJIT_BUILD/app/kite-player"
HERE=$(dirname "$0")
pin=()
[[ -n $PIN ]] && pin=(taskset -c "$PIN")

# One run through thread-cpu.py: prints "frame_ms main_ms raster_ms faults", or "- - - -" when it
# failed or ran past RUN_SECONDS.
measure() {
    timeout "${RUN_SECONDS:-300}" python3 "$HERE/thread-cpu.py" "$FRAMES" -- "${pin[@]}" "$@" 2>&1 |
        sed -n 's/^threads: frame_ms=\([0-9.]*\) main_ms=\([0-9.]*\) raster_ms=\([0-9.]*\) .*faults=\([0-9]*\).*/\1 \2 \3 \4/p' |
        grep . || echo "- - - -"
}

# "median" of the numbers on stdin, or "median (min–max)" with RANGE=1 and more than one run; "-"
# when there are none.
median() {
    sort -n | grep -v '^-$' | awk -v range="${RANGE:-0}" '{ v[NR] = $1 }
        END {
            if (NR == 0) { print "-"; exit }
            printf "%g", v[int((NR + 1) / 2)]
            if (range && NR > 1) printf " (%g–%g)", v[1], v[NR]
        }'
}

# The cells of one engine's runs (lines of "frame_ms main_ms raster_ms faults"): frame ms with its
# range, main, raster, faults.
cells() {
    local field
    for field in 1 2 3 4; do
        cut -d' ' -f"$field" <<<"$1" | grep . | RANGE=$((field == 1)) median
        echo
    done
}

# a / b of two medians (the first word of each cell), "-" when either is missing.
ratio() {
    local a=${1%% *} b=${2%% *}
    if [[ $a == - || $b == - ]]; then echo -; else awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }'; fi
}

# A table row: kite's game and settings, then LÖVE's, each RUNS times, the engines alternating.
# The LuaJIT build's game folders are in its build folder (its chunks cannot share samples/).
row() {
    local label=$1 kite_env=$2 love_env=$3 kite_runs="" luajit_runs="" shipped_runs="" same_runs="" i
    [[ $label =~ ${ROWS:-.} ]] || return 0
    for ((i = 0; i < RUNS; i++)); do
        # shellcheck disable=SC2086
        kite_runs+="$(measure env $kite_env "$PLAYER" --frames $((FRAMES + 20)) --window "samples/$KITE_GAME")"$'\n'
        if [[ -n $LUAJIT_BUILD ]]; then
            # shellcheck disable=SC2086
            luajit_runs+="$(measure env $kite_env "$LUAJIT_PLAYER" --frames $((FRAMES + 20)) --window "$LUAJIT_BUILD/samples/$KITE_GAME")"$'\n'
        fi
        # shellcheck disable=SC2086
        shipped_runs+="$(measure env $love_env FRAMES="$FRAMES" love "$LOVE_GAME")"$'\n'
        # shellcheck disable=SC2086
        same_runs+="$(measure env $love_env $LOVE_MALLOC FRAMES="$FRAMES" love "$LOVE_GAME")"$'\n'
    done
    local kite luajit=() shipped same
    mapfile -t kite < <(cells "$kite_runs")
    [[ -n $LUAJIT_BUILD ]] && mapfile -t luajit < <(cells "$luajit_runs")
    mapfile -t shipped < <(cells "$shipped_runs")
    mapfile -t same < <(cells "$same_runs")
    local columns=("${kite[@]}" "${shipped[0]}" "${shipped[3]}" "${same[@]}"
        "$(ratio "${kite[0]}" "${shipped[0]}")" "$(ratio "${kite[0]}" "${same[0]}")")
    [[ -n $LUAJIT_BUILD ]] && columns+=("${luajit[@]:0:3}" "$(ratio "${luajit[0]}" "${same[0]}")")
    echo "| $label |$(printf ' %s |' "${columns[@]}")"
}

[[ -d $PEERS/love-bunnymark ]] || { echo "bench-peers: no LÖVE programs in $PEERS (set PEERS)"; exit 1; }
[[ -z $LUAJIT_BUILD || -x $LUAJIT_PLAYER ]] || { echo "bench-peers: no player in $LUAJIT_BUILD"; exit 1; }
bash "$HERE/install-love.sh" || { echo "bench-peers: LÖVE could not be installed"; exit 1; }
echo "bench-peers: medians of $RUNS alternating runs of $FRAMES measured frames, in a window"
echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores${PIN:+, both engines on cores $PIN}, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "main, raster: CPU ms per frame of the main thread and of the raster threads; faults: minor page faults per frame"
echo "same allocator: LÖVE run with $LOVE_MALLOC"
header="| program | kite ms/frame | main | raster | faults | LÖVE as shipped ms/frame | faults | LÖVE same allocator ms/frame | main | raster | faults | kite / LÖVE as shipped | kite / LÖVE same allocator |"
[[ -n $LUAJIT_BUILD ]] && header+=" kite on LuaJIT ms/frame | main | raster | kite on LuaJIT / LÖVE same allocator |"
echo "$header"
echo "$header" | sed 's/[^|]/-/g; s/-\+/---/g'
KITE_GAME=bunnymark LOVE_GAME=$PEERS/love-bunnymark
for bunnies in ${BUNNY_COUNTS:-10000 20000}; do
    row "bunnymark, $bunnies sprites of 2 px, a table each" \
        "SHAPE=tables BUNNIES=$bunnies SPRITE=2" "BUNNIES=$bunnies SPRITE=2"
done
KITE_GAME=particles LOVE_GAME=$PEERS/love-particles
for size in ${PARTICLE_SIZES:-10000/2 20000/2 20000/20}; do
    particles=${size%/*} systems=${size#*/}
    row "particles, $particles in $systems systems" \
        "PARTICLES=$particles SYSTEMS=$systems" "PARTICLES=$particles SYSTEMS=$systems"
    row "particles, $particles in $systems systems, batch nodes" \
        "PARTICLES=$particles SYSTEMS=$systems BATCH=1" "PARTICLES=$particles SYSTEMS=$systems"
done
KITE_GAME=physics LOVE_GAME=$PEERS/love-physics
for bodies in ${BODY_COUNTS:-1000}; do
    row "physics, $bodies bodies falling into a container" "BODIES=$bodies" "BODIES=$bodies"
done
KITE_GAME=text LOVE_GAME=$PEERS/love-text
for labels in ${LABEL_COUNTS:-250 500}; do
    row "text, $labels changing labels" "LABELS=$labels" "LABELS=$labels"
done
KITE_GAME=models LOVE_GAME=$PEERS/love-models
for copies in ${MODEL_COUNTS:-100}; do
    row "models, $copies lit tori in their material colour" "COPIES=$copies" "COPIES=$copies"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
