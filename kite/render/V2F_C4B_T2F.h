#pragma once

#include "kite/render/Tex2F.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Vec2.h"

namespace kite {

// A flat 2D vertex: 20 bytes, position at 0, colour at 8, texture coordinates at 12.
struct V2F_C4B_T2F
{
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

static_assert(sizeof(V2F_C4B_T2F) == 20, "the flat 2D vertex layout is 20 bytes");

} // namespace kite
