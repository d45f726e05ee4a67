#!/usr/bin/env bash
# Runs every fuzz program of a fuzz build for a number of seconds, a few at a time, each from its
# seeds. Fails when any program finds a crash, a leak or a timeout; its log and the input that
# failed stay in BUILD/fuzz/logs and BUILD/fuzz/artifacts.
#
#   fuzz/run-fuzzers.sh BUILD SECONDS [PARALLEL] [PROGRAM...]
# FUZZ_TIMEOUT (default 30) is the seconds one input may take before it counts as a hang; it is
# wall time, so it leaves room for a busy machine.
set -uo pipefail
BUILD=${1:?build folder}
SECONDS_EACH=${2:-60}
PARALLEL=${3:-2}
shift $(( $# < 3 ? $# : 3 ))

FUZZ="$BUILD/fuzz"
mkdir -p "$FUZZ/corpus" "$FUZZ/logs" "$FUZZ/artifacts"
if [ $# -gt 0 ]; then
  programs=("$@")
else
  programs=()
  for program in "$FUZZ"/fuzz_*; do
    [ -x "$program" ] && programs+=("$(basename "$program")")
  done
fi
[ ${#programs[@]} -gt 0 ] || { echo "fuzz: no fuzz programs in $FUZZ" >&2; exit 1; }

# One program: new inputs go to corpus/NAME, the seeds are read as well. The engine logs every
# refused input on standard output, which is closed; the sanitizers report on standard error.
run_one() {
  local name=${1#fuzz_}
  mkdir -p "$FUZZ/corpus/$name"
  if LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" UBSAN_OPTIONS=print_stacktrace=1 \
    "$FUZZ/$1" -max_total_time="$SECONDS_EACH" -timeout="$FUZZ_TIMEOUT" -close_fd_mask=1 \
      -artifact_prefix="$FUZZ/artifacts/$name-" \
      "$FUZZ/corpus/$name" "$FUZZ/seeds/$name" >"$FUZZ/logs/$name.log" 2>&1; then
    echo "fuzz: $name passed: $(grep -m 1 '^Done' "$FUZZ/logs/$name.log")"
  else
    echo "fuzz: $name FAILED, see $FUZZ/logs/$name.log:"
    grep -m 5 -E "ERROR|SUMMARY|Test unit written" "$FUZZ/logs/$name.log" | sed 's/^/  /'
    return 1
  fi
}
export -f run_one
export FUZZ SECONDS_EACH FUZZ_TIMEOUT=${FUZZ_TIMEOUT:-30}

printf '%s\n' "${programs[@]}" | xargs -P "$PARALLEL" -I{} bash -c 'run_one {}'
status=$?
[ $status -eq 0 ] && echo "fuzz: ${#programs[@]} programs ran ${SECONDS_EACH}s each, no failure"
exit $status
