#pragma once

#include "kite/render/GLBuffer.h"

namespace kite {

// An element buffer of 16- or 32-bit indices, for geometry kept on the GPU between frames.
class IndexBuffer : public GLBuffer
{
public:
    enum class IndexType
    {
        INDEX_TYPE_SHORT_16 = 0,
        INDEX_TYPE_UINT_32 = 1,
    };

    // Null for an index count below 1.
    static IndexBuffer* create(IndexType type, int number, GLenum usage = GL_STATIC_DRAW);

    IndexType getType() const { return _type; }
    int getSizePerIndex() const { return elementSize(); }
    int getIndexNumber() const { return elementCount(); }

    // Writes `count` indices from index `first` on; writes past the end are cut off.
    bool updateIndices(const void* indices, int count, int first)
    {
        return updateElements(indices, count, first);
    }

private:
    explicit IndexBuffer(IndexType type)
        : GLBuffer(GL_ELEMENT_ARRAY_BUFFER)
        , _type(type)
    {
    }

    IndexType _type;
};

} // namespace kite
