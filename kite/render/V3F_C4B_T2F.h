#pragma once

#include "kite/render/Tex2F.h"
#include "kite/runtime/Color4B.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// The 2D vertex of every batched draw: 24 bytes, position at 0, colour at 12, texture coordinates at 16.
struct V3F_C4B_T2F
{
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

static_assert(sizeof(V3F_C4B_T2F) == 24, "the batch vertex layout is 24 bytes");

} // namespace kite
