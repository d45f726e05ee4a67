#!/usr/bin/env bash
# Installs every Debian package kite needs to build, test and run. Cheap when all are present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3
  # the linker of every program: several times faster than the default one on the whole engine
  lld
  # clang, with the sanitizer and libFuzzer run-times, for `make build-clang` and `make fuzz`
  clang libclang-rt-dev
  # the one formatter of the tree (CTest `formatted`); its output differs between versions
  clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  # OpenGL ES 2.0 through Mesa: headless EGL, and SDL2 for a real window
  libegl-dev libgles-dev libegl1-mesa-dev libgles2-mesa-dev libgl1-mesa-dri libsdl2-dev xvfb xauth
  # Xlib, through which the present thread's test reads what a window shows
  libx11-dev
  # real keys and clicks sent to a window on the virtual display, for the player's input test
  xdotool
  # renderer, files and images
  libxxhash-dev libplist-dev libminizip-dev zlib1g-dev libpng-dev libjpeg-dev libtiff-dev libwebp-dev
  # saved settings and event-style XML parsing
  libtinyxml2-dev
  # studio node files: the flatbuffers schema compiler and its headers
  flatbuffers-compiler libflatbuffers-dev
  # scripting: Lua 5.1 by default, LuaJIT 2.1 with -DKITE_LUA=luajit; both compilers make test chunks
  liblua5.1-0-dev lua5.1 libluajit-5.1-dev luajit libtolua++5.1-dev rapidjson-dev
  # native Lua modules compiled into the engine: LuaSocket, JSON, compression, files, SQLite
  lua-socket lua-socket-dev lua-cjson-dev lua-zlib-dev lua-filesystem-dev libsqlite3-dev
  # text
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  # audio: OpenAL Soft plays effects, libsndfile decodes them
  libopenal-dev libsndfile1-dev
  # rigid-body physics
  libchipmunk-dev
  # HTTP(S) transfers over OpenSSL, checked against the system's authorities; tests make their
  # certificates with the openssl command
  libcurl4-openssl-dev libssl-dev ca-certificates openssl
  # the WebSocket client, its "wss" connections over the same OpenSSL
  libwebsockets-dev
  # movies: FFmpeg demuxes, decodes and converts
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  # a second, independent WebSocket server for the tests
  python3-websockets
  # the tests' expired certificate, which the openssl command cannot back-date
  python3-cryptography
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
