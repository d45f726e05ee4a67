#pragma once

#include "kite/platform/GL.h"

#include <cstdint>

namespace kite {

// How many times each GL entry point went through the kite::gl wrappers since the last reset; lets
// tests check that caches spare the driver redundant calls.
class GLCallCounter
{
public:
    static std::uint64_t get(GLFunction function);
    // By the GL name, e.g. "glUseProgram"; an unknown name counts 0.
    static std::uint64_t get(const char* glName);
    static void reset();
};

} // namespace kite
