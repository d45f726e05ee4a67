#!/usr/bin/env bash
# Installs LÖVE, the engine the side-by-side benchmarks compare kite with, when it is missing. Only
# `make bench-peers` needs it, so the build's own dependencies (install-deps.sh) leave it out.
set -euo pipefail
command -v love >/dev/null && exit 0
if [[ $(id -u) -eq 0 ]]; then
    apt-get install -y love
else
    sudo apt-get install -y love
fi
