#pragma once

#include "kite/runtime/Vec2.h"

#include <chipmunk/chipmunk.h>

// The engine's single-precision points and the library's doubles, converted field by field. For the
// adapter's own files, which alone include the library.
namespace kite::chipmunk_vectors {

inline cpVect toLibrary(const Vec2& point)
{
    return cpv(point.x, point.y);
}

inline Vec2 toEngine(const cpVect& point)
{
    return Vec2(static_cast<float>(point.x), static_cast<float>(point.y));
}

} // namespace kite::chipmunk_vectors
