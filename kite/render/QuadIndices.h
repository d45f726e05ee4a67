#pragma once

#include "kite/platform/GL.h"

#include <sys/types.h>

namespace kite {

// Writes the indices of quadCount quads stored four vertices apiece, as V3F_C4B_T2F_Quad holds them
// (top left, bottom left, top right, bottom right): each quad is drawn as the two triangles
// (0, 1, 2) and (3, 2, 1), six indices.
inline void fillQuadIndices(GLushort* indices, ssize_t quadCount)
{
    for (ssize_t i = 0; i < quadCount; ++i)
    {
        const auto first = static_cast<GLushort>(i * 4);
        GLushort* quad = indices + i * 6;
        quad[0] = first;
        quad[1] = static_cast<GLushort>(first + 1);
        quad[2] = static_cast<GLushort>(first + 2);
        quad[3] = static_cast<GLushort>(first + 3);
        quad[4] = static_cast<GLushort>(first + 2);
        quad[5] = static_cast<GLushort>(first + 1);
    }
}

} // namespace kite
