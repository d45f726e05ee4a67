/*
 * Maps each attribute to a retained vertex buffer and its layout. setStream fills the map, use
 * turns it into GL state before a draw, and the destructor gives the references back.
 */
#include "kite/render/VertexData.h"

#include "kite/render/GLStateCache.h"
#include "kite/render/VertexBuffer.h"

#include <cstdint>
#include <new>

namespace kite {

VertexData* VertexData::create()
{
    auto* data = new (std::nothrow) VertexData();
    if (data)
        data->autorelease();
    return data;
}

VertexData::~VertexData()
{
    for (auto& entry : _vertexStreams)
        entry.second.buffer->release();
}

bool VertexData::setStream(VertexBuffer* buffer, const VertexStreamAttribute& stream)
{
    if (buffer == nullptr)
        return false;

    // Retained before the old buffer is released: when the same buffer is set again and this map
    // holds its last reference, releasing first would destroy it.
    buffer->retain();
    auto found = _vertexStreams.find(stream._semantic);
    if (found == _vertexStreams.end())
    {
        _vertexStreams.emplace(stream._semantic, BufferAttribute{buffer, stream});
    }
    else
    {
        found->second.buffer->release();
        found->second = BufferAttribute{buffer, stream};
    }
    return true;
}

void VertexData::use()
{
    // One bit per attribute index: streams for attributes 0 and 2 give binary 101, or 5. A
    // semantic must therefore lie between 0 and 31.
    std::uint32_t flags = 0;
    for (const auto& entry : _vertexStreams)
        flags |= 1u << entry.first;
    GLStateCache::enableVertexAttribs(flags);

    for (const auto& entry : _vertexStreams)
    {
        const VertexStreamAttribute& stream = entry.second.stream;
        VertexBuffer* buffer = entry.second.buffer;
        // GL ties an attribute to the array buffer bound during the pointer call, so each stream
        // binds its own first.
        gl::BindBuffer(GL_ARRAY_BUFFER, buffer->getVBO());
        gl::VertexAttribPointer(
            static_cast<GLuint>(stream._semantic), stream._size, stream._type,
            stream._normalize ? GL_TRUE : GL_FALSE, buffer->getSizePerVertex(),
            reinterpret_cast<const void*>(static_cast<std::intptr_t>(stream._offset)));
    }
}

const VertexStreamAttribute* VertexData::getStreamAttribute(int semantic) const
{
    const auto found = _vertexStreams.find(semantic);
    // Points into the map entry, so a later setStream for the same attribute changes what the
    // caller sees.
    return found != _vertexStreams.end() ? &found->second.stream : nullptr;
}

VertexBuffer* VertexData::getStreamBuffer(int semantic) const
{
    const auto found = _vertexStreams.find(semantic);
    return found != _vertexStreams.end() ? found->second.buffer : nullptr;
}

} // namespace kite
