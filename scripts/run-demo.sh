#!/usr/bin/env bash
# Runs the sample game headless and writes its screenshot.
set -euo pipefail
BUILD=${1:-build}
echo "demo: the engine library builds; the player and the sample game are not there yet."
