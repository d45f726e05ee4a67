# Third-party libraries, all from Debian packages (scripts/install-deps.sh).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# OpenGL ES 2.0 through Mesa (EGL headless, SDL2 for a window).
pkg_check_modules(KITE_EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(KITE_GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(KITE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Renderer, files and images.
pkg_check_modules(KITE_XXHASH REQUIRED IMPORTED_TARGET libxxhash)
pkg_check_modules(KITE_PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(KITE_MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(KITE_ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(KITE_PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(KITE_JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(KITE_TIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(KITE_WEBP REQUIRED IMPORTED_TARGET libwebp)
# XML: saved settings and event-style parsing.
pkg_check_modules(KITE_TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
# Studio node files: flatc compiles their schema at build time; the headers check its version.
find_package(FlatBuffers CONFIG REQUIRED)
# Scripting: one Lua 5.1 core, chosen at configure time. "puc" is the C++ build of the reference
# interpreter, so Lua errors unwind C++ frames; "luajit" is LuaJIT 2.1, whose errors unwind C++
# frames the same way on x86-64 and whose compiler runs game loops many times faster. The two read
# only their own compiled chunks (kite_compile_script_file makes the right kind).
set(KITE_LUA "puc" CACHE STRING "The Lua core scripts run on: puc (Lua 5.1) or luajit (LuaJIT 2.1)")
set_property(CACHE KITE_LUA PROPERTY STRINGS puc luajit)
if(KITE_LUA STREQUAL "puc")
  pkg_check_modules(KITE_LUA REQUIRED IMPORTED_TARGET lua5.1-c++)
  set(KITE_LUA_CORE_LIBRARY liblua5.1-c++.so)
elseif(KITE_LUA STREQUAL "luajit")
  pkg_check_modules(KITE_LUA REQUIRED IMPORTED_TARGET luajit)
  set(KITE_LUA_CORE_LIBRARY libluajit-5.1.so)
else()
  message(FATAL_ERROR "KITE_LUA is \"${KITE_LUA}\": it must be puc or luajit")
endif()
# tolua++ comes only as a static archive; it resolves its Lua calls against the core above, so the
# process holds exactly one Lua core.
find_library(KITE_TOLUA_LIBRARY NAMES tolua++5.1 REQUIRED)
find_path(KITE_TOLUA_INCLUDE_DIR NAMES tolua++.h REQUIRED)
add_library(kite_tolua STATIC IMPORTED)
set_target_properties(kite_tolua PROPERTIES
  IMPORTED_LOCATION ${KITE_TOLUA_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${KITE_TOLUA_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES PkgConfig::KITE_LUA)
# The native Lua modules scripts can require without any file on disk: LuaSocket's cores, JSON,
# compression and the file system come as static archives of their Debian packages (their Lua-written
# LuaSocket modules are compiled in as text); SQLite is the library itself.
set(KITE_LUA_MODULE_LIBRARIES "")
foreach(module socket mime cjson zlib filesystem)
  find_library(KITE_LUA_${module}_LIBRARY NAMES liblua5.1-${module}.a REQUIRED)
  list(APPEND KITE_LUA_MODULE_LIBRARIES ${KITE_LUA_${module}_LIBRARY})
endforeach()
find_path(KITE_LUASOCKET_DIR NAMES socket.lua PATHS /usr/share/lua/5.1 REQUIRED)
pkg_check_modules(KITE_SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# Text.
pkg_check_modules(KITE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(KITE_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# Audio: OpenAL Soft plays effects, libsndfile decodes them.
pkg_check_modules(KITE_OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(KITE_SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# Movies: FFmpeg demuxes files and HTTP(S) streams, decodes, and converts pictures and sound.
pkg_check_modules(KITE_FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample
  libavutil)
# Rigid-body physics: Chipmunk 7 ships no pkg-config file. Only the physics layer compiles against
# it, behind its adapter.
find_path(KITE_CHIPMUNK_INCLUDE_DIR NAMES chipmunk/chipmunk.h REQUIRED)
find_library(KITE_CHIPMUNK_LIBRARY NAMES chipmunk REQUIRED)
add_library(kite_chipmunk UNKNOWN IMPORTED)
set_target_properties(kite_chipmunk PROPERTIES
  IMPORTED_LOCATION ${KITE_CHIPMUNK_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${KITE_CHIPMUNK_INCLUDE_DIR})
# HTTP(S): libcurl over OpenSSL; OpenSSL itself turns a pinned DER certificate into PEM, and
# holds the WebSocket client's shared TLS contexts.
pkg_check_modules(KITE_CURL REQUIRED IMPORTED_TARGET libcurl)
# The WebSocket client, reached only through kite/network/LwsAdapter.
pkg_check_modules(KITE_WEBSOCKETS REQUIRED IMPORTED_TARGET libwebsockets)
pkg_check_modules(KITE_CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
pkg_check_modules(KITE_SSL REQUIRED IMPORTED_TARGET libssl)

set(KITE_THIRD_PARTY
  Threads::Threads
  PkgConfig::KITE_EGL PkgConfig::KITE_GLES PkgConfig::KITE_SDL2
  PkgConfig::KITE_XXHASH PkgConfig::KITE_PLIST PkgConfig::KITE_MINIZIP PkgConfig::KITE_ZLIB
  PkgConfig::KITE_PNG PkgConfig::KITE_JPEG PkgConfig::KITE_TIFF PkgConfig::KITE_WEBP
  PkgConfig::KITE_TINYXML2
  ${KITE_LUA_MODULE_LIBRARIES} PkgConfig::KITE_SQLITE3 PkgConfig::KITE_ZLIB
  kite_tolua PkgConfig::KITE_LUA
  PkgConfig::KITE_FREETYPE PkgConfig::KITE_FONTCONFIG
  PkgConfig::KITE_OPENAL PkgConfig::KITE_SNDFILE
  PkgConfig::KITE_CURL PkgConfig::KITE_CRYPTO PkgConfig::KITE_SSL PkgConfig::KITE_WEBSOCKETS
  PkgConfig::KITE_FFMPEG
  ${CMAKE_DL_LIBS})
