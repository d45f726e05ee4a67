/*
 * Builds a reference-counted pairing of vertex data and optional indices, then issues one GL draw
 * from it. Creation takes the references and destruction gives them back; drawing uses the start
 * and count set beforehand, which begin at zero.
 */
#include "kite/render/Primitive.h"

#include "kite/render/IndexBuffer.h"
#include "kite/render/VertexData.h"

#include <cstdint>
#include <new>

namespace kite {

Primitive* Primitive::create(VertexData* vertexData, IndexBuffer* indexBuffer, int type)
{
    auto* primitive = new (std::nothrow) Primitive();
    if (primitive && primitive->init(vertexData, indexBuffer, type))
    {
        primitive->autorelease();
        return primitive;
    }
    // Reached with a null pointer when allocation failed, which delete accepts, or after init
    // refused null vertex data, when both members are still null and the destructor releases
    // nothing.
    delete primitive;
    return nullptr;
}

Primitive::~Primitive()
{
    if (_verts)
        _verts->release();
    if (_indices)
        _indices->release();
}

bool Primitive::init(VertexData* vertexData, IndexBuffer* indexBuffer, int type)
{
    if (vertexData == nullptr)
        return false;

    // Passing the object already held skips both calls, so its reference count stays balanced.
    if (vertexData != _verts)
    {
        if (_verts)
            _verts->release();
        vertexData->retain();
        _verts = vertexData;
    }
    if (indexBuffer != _indices)
    {
        if (indexBuffer)
            indexBuffer->retain();
        if (_indices)
            _indices->release();
        _indices = indexBuffer;
    }
    _type = type;
    return true;
}

void Primitive::draw()
{
    if (_verts == nullptr)
        return;

    _verts->use();
    if (_indices)
    {
        const GLenum elementType =
            _indices->getType() == IndexBuffer::IndexType::INDEX_TYPE_SHORT_16 ? GL_UNSIGNED_SHORT
                                                                               : GL_UNSIGNED_INT;
        // With an element buffer bound, GL reads the pointer argument as a byte offset, while
        // _start counts indices: start 6 with two-byte indices gives offset 12.
        const std::intptr_t offset =
            static_cast<std::intptr_t>(_start) * _indices->getSizePerIndex();
        gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices->getVBO());
        gl::DrawElements(static_cast<GLenum>(_type), _count, elementType,
                         reinterpret_cast<const void*>(offset));
    }
    else
    {
        gl::DrawArrays(static_cast<GLenum>(_type), _start, _count);
    }
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace kite
