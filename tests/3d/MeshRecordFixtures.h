#pragma once

#include "kite/3d/MeshVertexAttrib.h"
#include "kite/platform/GL.h"

namespace kite::test {

// A float vertex attribute of `size` components feeding the renderer attribute slot.
inline MeshVertexAttrib floatAttribute(int slot, int size)
{
    MeshVertexAttrib attrib;
    attrib.size = size;
    attrib.type = GL_FLOAT;
    attrib.vertexAttrib = slot;
    attrib.attribSizeBytes = size * 4;
    return attrib;
}

} // namespace kite::test
