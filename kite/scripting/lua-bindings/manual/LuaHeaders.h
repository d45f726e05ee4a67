#pragma once

// The one way script code reaches the Lua and tolua++ APIs. The engine links the C++ build of
// Lua 5.1, whose API is still declared extern "C": lua.hpp gives those declarations C linkage,
// and a Lua error raised inside a protected call unwinds C++ frames, running their destructors.
#include <lua.hpp>
#include <tolua++.h>
