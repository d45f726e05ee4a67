#!/usr/bin/env bash
# Runs the sample game headless for 60 frames and writes its screenshot.
set -euo pipefail
BUILD=${1:-build}
SCREENSHOT="$BUILD/demo.png"
# The silent audio output: no sound card needed, and no complaints from the system's sound drivers.
ALSOFT_DRIVERS=null "$BUILD/app/kite-player" --frames 60 --screenshot "$SCREENSHOT" samples/demo
echo "demo: screenshot written to $SCREENSHOT"
