#pragma once

#include "kite/render/GLBuffer.h"

namespace kite {

// An array buffer of fixed-size vertices, for geometry kept on the GPU between frames.
class VertexBuffer : public GLBuffer
{
public:
    // Null for a zero vertex size or vertex count.
    static VertexBuffer* create(int sizePerVertex, int vertexCount, GLenum usage = GL_STATIC_DRAW);

    int getSizePerVertex() const { return elementSize(); }
    int getVertexNumber() const { return elementCount(); }

    // Writes `count` vertices from vertex `first` on; writes past the end are cut off.
    bool updateVertices(const void* vertices, int count, int first)
    {
        return updateElements(vertices, count, first);
    }

private:
    VertexBuffer()
        : GLBuffer(GL_ARRAY_BUFFER)
    {
    }
};

} // namespace kite
