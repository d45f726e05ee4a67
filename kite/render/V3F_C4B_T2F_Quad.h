#pragma once

#include "kite/render/V3F_C4B_T2F.h"

namespace kite {

// Four vertices of a quad. The index pattern 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1 draws it as two triangles.
struct V3F_C4B_T2F_Quad
{
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

static_assert(sizeof(V3F_C4B_T2F_Quad) == 96, "a quad is four batch vertices");

} // namespace kite
