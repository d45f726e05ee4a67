/*
 * Builds the buffer in two steps, so a failed allocation or a failed initBuffer gives null and
 * leaves no object behind.
 */
#include "kite/render/VertexBuffer.h"

#include <new>

namespace kite {

VertexBuffer* VertexBuffer::create(int sizePerVertex, int vertexCount, GLenum usage)
{
    auto* buffer = new (std::nothrow) VertexBuffer();
    if (buffer && buffer->initBuffer(sizePerVertex, vertexCount, usage))
    {
        buffer->autorelease();
        return buffer;
    }
    delete buffer;
    return nullptr;
}

} // namespace kite
