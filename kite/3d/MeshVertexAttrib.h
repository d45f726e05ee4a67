#pragma once

#include <cstdint>

namespace kite {

// One vertex attribute of a mesh as a model file describes it.
struct MeshVertexAttrib
{
    // Components of the attribute (3 for a position, 2 for a texture coordinate).
    int32_t size = 0;
    // GL component type; the loaders store GL_FLOAT unless the file names another.
    uint32_t type = 0;
    // Renderer attribute slot, -1 for a name the loaders do not know (binding skips it).
    int32_t vertexAttrib = -1;
    // Always size * 4: the loaders read every component as a float.
    int32_t attribSizeBytes = 0;
};

} // namespace kite
