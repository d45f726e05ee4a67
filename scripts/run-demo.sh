#!/usr/bin/env bash
# Runs the sample game headless past its title (1.5 s, then a 0.6 s page turn), writes its
# screenshot and says where the player is.
set -euo pipefail
BUILD=${1:-build}
SCREENSHOT="$BUILD/demo.png"
PLAYER="$BUILD/app/kite-player"
# The silent audio output: no sound card needed, and no complaints from the system's sound drivers.
ALSOFT_DRIVERS=null "$PLAYER" --headless --frames 180 --screenshot "$SCREENSHOT" samples/demo
echo "demo: screenshot written to $SCREENSHOT"
SIZE="$(du -m "$PLAYER" | cut -f1) MB"
if [ -f "$PLAYER.debug" ]; then
  echo "demo: the player is $PLAYER ($SIZE; its debug information is in $PLAYER.debug)"
else
  echo "demo: the player is $PLAYER ($SIZE)"
fi
