#!/usr/bin/env bash
# Runs the sample game headless past its title (1.5 s, then a 0.6 s page turn) and writes its
# screenshot.
set -euo pipefail
BUILD=${1:-build}
SCREENSHOT="$BUILD/demo.png"
# The silent audio output: no sound card needed, and no complaints from the system's sound drivers.
ALSOFT_DRIVERS=null "$BUILD/app/kite-player" --frames 180 --screenshot "$SCREENSHOT" samples/demo
echo "demo: screenshot written to $SCREENSHOT"
