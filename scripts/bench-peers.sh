#!/usr/bin/env bash
# Runs kite's sample benchmarks beside LÖVE's programs in ../shared/bench (PEERS) under one display,
# alternating kite and LÖVE run by run, RUNS times each (3 by default), and prints the medians: the
# mean ms per frame, the CPU ms per frame of the main thread and of the GL driver's raster threads,
# and the minor page faults per frame (see thread-cpu.py). Without a display it starts a virtual
# one. PIN (e.g. "6,7") runs both engines on those cores only; set LP_NUM_THREADS to fix the raster
# threads of both.
set -uo pipefail
BUILD=${1:-build}
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi
RUNS=${RUNS:-3}
FRAMES=${FRAMES:-200}
PEERS=${PEERS:-../shared/bench}
PIN=${PIN:-}
PLAYER="$BUILD/app/kite-player"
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

# Median of the numbers on stdin, "-" when there are none.
median() {
    sort -n | grep -v '^-$' | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%g", v[int((NR + 1) / 2)] }'
}

# A table row: kite's game and settings, then LÖVE's, each RUNS times, alternating.
row() {
    local label=$1 kite_env=$2 love_env=$3 kite_runs="" love_runs="" i
    for ((i = 0; i < RUNS; i++)); do
        # shellcheck disable=SC2086
        kite_runs+="$(measure env $kite_env "$PLAYER" --frames $((FRAMES + 20)) --window "$KITE_GAME")"$'\n'
        # shellcheck disable=SC2086
        love_runs+="$(measure env $love_env FRAMES="$FRAMES" love "$LOVE_GAME")"$'\n'
    done
    local columns=() runs
    for runs in "$kite_runs" "$love_runs"; do
        for field in 1 2 3 4; do
            columns+=("$(cut -d' ' -f"$field" <<<"$runs" | grep . | median)")
        done
    done
    local ratio=-
    [[ ${columns[0]} != - && ${columns[4]} != - ]] &&
        ratio=$(awk -v a="${columns[4]}" -v b="${columns[0]}" 'BEGIN { printf "%.2f", a / b }')
    local cells
    cells=$(printf ' %s |' "${columns[@]}")
    echo "| $label |$cells $ratio |"
}

[[ -d $PEERS/love-bunnymark ]] || { echo "bench-peers: no LÖVE programs in $PEERS (set PEERS)"; exit 1; }
bash "$HERE/install-love.sh" || { echo "bench-peers: LÖVE could not be installed"; exit 1; }
echo "bench-peers: medians of $RUNS alternating runs of $FRAMES measured frames, in a window"
echo "cpu: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), $(nproc) cores${PIN:+, both engines on cores $PIN}, LP_NUM_THREADS=${LP_NUM_THREADS:-unset}"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "main, raster: CPU ms per frame of the main thread and of the raster threads; faults: minor page faults per frame"
echo "| program | kite ms/frame | main | raster | faults | LÖVE ms/frame | main | raster | faults | LÖVE / kite |"
echo "|---|---|---|---|---|---|---|---|---|---|"
KITE_GAME=samples/bunnymark LOVE_GAME=$PEERS/love-bunnymark
for bunnies in ${BUNNY_COUNTS:-10000 20000}; do
    row "bunnymark, $bunnies sprites of 2 px, a table each" \
        "SHAPE=tables BUNNIES=$bunnies SPRITE=2" "BUNNIES=$bunnies SPRITE=2"
done
KITE_GAME=samples/particles LOVE_GAME=$PEERS/love-particles
for size in ${PARTICLE_SIZES:-10000/2 20000/2 20000/20}; do
    particles=${size%/*} systems=${size#*/}
    row "particles, $particles in $systems systems" \
        "PARTICLES=$particles SYSTEMS=$systems" "PARTICLES=$particles SYSTEMS=$systems"
    row "particles, $particles in $systems systems, batch nodes" \
        "PARTICLES=$particles SYSTEMS=$systems BATCH=1" "PARTICLES=$particles SYSTEMS=$systems"
done
KITE_GAME=samples/physics LOVE_GAME=$PEERS/love-physics
# kite's player keeps freed memory and takes mid-sized blocks from the heap (see docs/internals.md);
# LÖVE gets the same allocator policy through glibc's tunables, so that neither pays page faults the
# other does not.
LOVE_MALLOC=GLIBC_TUNABLES=glibc.malloc.trim_threshold=67108864:glibc.malloc.mmap_threshold=33554432
for bodies in ${BODY_COUNTS:-1000}; do
    row "physics, $bodies bodies falling into a container" "BODIES=$bodies" "BODIES=$bodies $LOVE_MALLOC"
done
KITE_GAME=samples/text LOVE_GAME=$PEERS/love-text
for labels in ${LABEL_COUNTS:-250 500}; do
    row "text, $labels changing labels" "LABELS=$labels" "LABELS=$labels"
done
# LÖVE is given the allocator policy the player sets for itself (see Measuring speed), so neither
# pays page faults the other does not.
KITE_GAME=samples/models LOVE_GAME=$PEERS/love-models
LOVE_MALLOC=GLIBC_TUNABLES=glibc.malloc.trim_threshold=67108864:glibc.malloc.mmap_threshold=33554432
for copies in ${MODEL_COUNTS:-100}; do
    row "models, $copies lit tori in their material colour" "COPIES=$copies" \
        "COPIES=$copies $LOVE_MALLOC"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
