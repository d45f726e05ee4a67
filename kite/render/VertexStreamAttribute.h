#pragma once

#include "kite/platform/GL.h"

namespace kite {

// How one vertex attribute reads its vertex buffer.
struct VertexStreamAttribute
{
    bool _normalize = false;
    // Bytes from the start of a vertex.
    int _offset = 0;
    // The attribute index it feeds, numbered as GL programs number their attributes.
    int _semantic = 0;
    // GL type of the components.
    GLenum _type = GL_FLOAT;
    // Number of components.
    int _size = 0;
};

} // namespace kite
