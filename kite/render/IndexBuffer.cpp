/*
 * Builds autoreleased element buffers, sized at 2 or 4 bytes per index.
 */
#include "kite/render/IndexBuffer.h"

#include <new>

namespace kite {

IndexBuffer* IndexBuffer::create(IndexType type, int number, GLenum usage)
{
    const int sizePerIndex = type == IndexType::INDEX_TYPE_SHORT_16 ? 2 : 4;
    auto* buffer = new (std::nothrow) IndexBuffer(type);
    if (buffer && buffer->initBuffer(sizePerIndex, number, usage))
    {
        buffer->autorelease();
        return buffer;
    }
    // Reached with null when the allocation failed; deleting null does nothing.
    delete buffer;
    return nullptr;
}

} // namespace kite
