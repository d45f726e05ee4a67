#!/usr/bin/env bash
# Measures the WebSocket clients of two builds side by side, alternating run by run so that both
# meet the same load: bench/WebSocketBench's round trip (µs) and server burst (ms) from
# bench/kite_bench, and a script's burst through the player: a python3-websockets server
# (tests/support/net/websockets_echo.py --burst, with that package's default settings) sends 10,000 text messages of
# 100 bytes as the socket opens, and the game reports the time from its open handler to the last
# message's (ms) and the frames that took, frames stepped as fast as they draw. Prints each
# figure's median over the runs, with its range, for both builds, and the median of NEW / OLD over
# the pairs of runs: above 1 the new build is slower.
#
# usage: scripts/websocket-side-by-side.sh OLD_BUILD NEW_BUILD
#   (build folders holding bench/kite_bench and app/kite-player)
# RUNS (5) pairs of runs; MESSAGES (10000) and SIZE (100) for the script's burst; PIN (e.g. "6,7")
# runs both builds on those cores only.
set -uo pipefail
if [[ $# -ne 2 ]]; then
    sed -n '2,/^set /p' "$0" | sed '$d' >&2
    exit 2
fi
OLD=$1
NEW=$2
RUNS=${RUNS:-5}
MESSAGES=${MESSAGES:-10000}
SIZE=${SIZE:-100}
HERE=$(cd "$(dirname "$0")" && pwd)
pin=()
[[ -n ${PIN:-} ]] && pin=(taskset -c "$PIN")
for build in "$OLD" "$NEW"; do
    for program in bench/kite_bench app/kite-player; do
        [[ -x $build/$program ]] || { echo "no $build/$program" >&2; exit 2; }
    done
done

work=$(mktemp -d)
trap 'exec {hold}>&-; rm -rf "$work"' EXIT
# The server ends when its standard input has no writer left: this script holds the only one, and
# none of the programs it starts inherits it.
mkfifo "$work/hold"
exec {hold}<>"$work/hold"
/usr/bin/python3 "$HERE/../tests/support/net/websockets_echo.py" --burst "$MESSAGES" "$SIZE" <"$work/hold" \
    >"$work/port" 2>"$work/server.log" {hold}>&- &
for _ in $(seq 100); do
    [[ -s $work/port ]] && break
    sleep 0.1
done
port=$(head -1 "$work/port" | sed -n 's/^http=\([0-9]*\) .*/\1/p')
[[ -n $port ]] || { echo "the burst server did not start:" >&2; cat "$work/server.log" >&2; exit 1; }

mkdir -p "$work/game/out"
echo '{"init_cfg": {"isLandscape": true, "name": "websocket-burst"}}' >"$work/game/config.json"
cat >"$work/game/out/main.luac" <<EOF
-- One socket hears the server's burst; the game ends once the last message has been heard.
local clock = require("socket")
local director = kt.Director:getInstance()
director:runWithScene(kt.Scene:create())
local frames, heard, openedAt, openFrame = 0, 0, 0, 0
burstSocket = kt.WebSocket:create("ws://127.0.0.1:$port/")
burstSocket:registerScriptHandler(function()
    openedAt, openFrame = clock.gettime(), frames
end, 0)
burstSocket:registerScriptHandler(function()
    heard = heard + 1
    if heard == $MESSAGES then
        release_print(string.format("burst %.2f ms %d frames", (clock.gettime() - openedAt) * 1000,
                                    frames - openFrame + 1))
        director:endToLua()
    end
end, 1)
burstSocket:registerScriptHandler(function()
    release_print("burst failed")
    director:endToLua()
end, 3)
director:getScheduler():scheduleScriptFunc(function() frames = frames + 1 end, 0, false)
EOF

# One run of each measure with `build`, its figures appended to $work/NAME.FIGURE, one a line.
measure() {
    local name=$1 build=$2
    "${pin[@]}" "$build/bench/kite_bench" --benchmark_filter='^BM_WebSocket(RoundTrip|ServerBurst)' \
        --benchmark_format=csv 2>/dev/null {hold}>&- |
        awk -F, -v out="$work/$name" '
            /^"BM_WebSocketRoundTrip/ { print $3 >> (out ".roundtrip") }
            /^"BM_WebSocketServerBurst/ { print $3 >> (out ".benchburst") }'
    timeout 120 "${pin[@]}" "$build/app/kite-player" --headless --frames 1000000 "$work/game" \
        2>&1 {hold}>&- |
        sed -n 's/^\[LUA-print\] burst \([0-9.]*\) ms \([0-9]*\) frames$/\1 \2/p' |
        while read -r ms frames; do
            echo "$ms" >>"$work/$name.scriptburst"
            echo "$frames" >>"$work/$name.scriptframes"
        done
}

for run in $(seq "$RUNS"); do
    echo "run $run of $RUNS" >&2
    measure old "$OLD"
    measure new "$NEW"
done

# "median (min–max)" of the numbers in a file, or "-" when it has none.
summary() {
    [[ -s $1 ]] || { echo "-"; return; }
    sort -g "$1" |
        awk '{ v[NR] = $1 } END { printf "%.4g (%.4g–%.4g)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}

# The median of NEW / OLD over the runs both finished, in order.
ratio() {
    [[ -s $work/old.$1 && -s $work/new.$1 ]] || { echo "-"; return; }
    paste "$work/new.$1" "$work/old.$1" | awk 'NF == 2 && $2 > 0 { print $1 / $2 }' | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) printf "%.2f", v[int((NR + 1) / 2)]; else print "-" }'
}

printf '%-26s %-28s %-28s %s\n' "figure" "old: $OLD" "new: $NEW" "new/old"
for row in "roundtrip:round trip (µs)" "benchburst:server burst (ms)" \
    "scriptburst:script burst (ms)" "scriptframes:script burst (frames)"; do
    figure=${row%%:*}
    printf '%-26s %-28s %-28s %s\n' "${row#*:}" "$(summary "$work/old.$figure")" \
        "$(summary "$work/new.$figure")" "$(ratio "$figure")"
done
