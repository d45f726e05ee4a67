/*
 * Keeps the description of one attribute's array and hands it to GL on apply. Each of the three
 * setters records a source: client memory, an offset into the buffer bound at apply time, or a
 * buffer owned here. apply branches on that source, and the offset case first asks canApply
 * whether the bound buffer can hold it.
 */
#include "kite/render/VertexAttribValue.h"

#include "kite/render/GLProgram.h"
#include "kite/render/VertexBuffer.h"
#include "kite/runtime/Log.h"

#include <algorithm>

namespace kite {

namespace {

GLuint boundArrayBuffer()
{
    GLint buffer = 0;
    gl::GetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
    return static_cast<GLuint>(buffer);
}

std::size_t componentBytes(GLenum type)
{
    switch (type)
    {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    default:
        // GL_FLOAT and every other type not listed above count as four bytes.
        return 4;
    }
}

} // namespace

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                   const GLvoid* pointer)
{
    _pointer = {size, type, normalized, stride, pointer};
    _source = Source::ClientMemory;
    // Drops this value's share of an earlier buffer; copies of the value that hold it too keep it
    // alive.
    _ownedBuffer.reset();
    _enabled = true;
}

void VertexAttribValue::setBufferOffset(GLint size, GLenum type, GLboolean normalized,
                                        GLsizei stride, std::size_t offset)
{
    _pointer = {size, type, normalized, stride, reinterpret_cast<const GLvoid*>(offset)};
    _source = Source::BoundBufferOffset;
    _ownedBuffer.reset();
    _enabled = true;
}

bool VertexAttribValue::setOwnedValues(GLint size, GLenum type, GLboolean normalized,
                                       GLsizei stride, const std::vector<float>& values)
{
    // The buffer is counted in single floats, not vertices: 8 values make 8 elements of 4 bytes,
    // 32 bytes in all, whatever size and stride say. An empty vector takes the failure path below.
    VertexBuffer* buffer = values.empty() ? nullptr
                                          : VertexBuffer::create(static_cast<int>(sizeof(float)),
                                                                 static_cast<int>(values.size()));
    if (buffer == nullptr
        || !buffer->updateVertices(values.data(), static_cast<int>(values.size()), 0))
    {
        log("vertex attribute: no buffer for %zu values; the attribute keeps its array",
            values.size());
        return false;
    }
    // create returns an autoreleased buffer, so this reference keeps it past the pool's next
    // drain. The shared pointer's deleter gives the reference back instead of deleting the object.
    buffer->retain();
    _ownedBuffer.reset(buffer, [](VertexBuffer* owned) { owned->release(); });
    _pointer = {size, type, normalized, stride, nullptr};
    _source = Source::OwnedBuffer;
    _enabled = true;
    return true;
}

void VertexAttribValue::apply() const
{
    if (!_enabled || !_vertexAttrib)
        return;
    switch (_source)
    {
    case Source::ClientMemory:
        gl::VertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type,
                                _pointer.normalized, _pointer.stride, _pointer.pointer);
        break;
    case Source::BoundBufferOffset:
        applyBoundBufferOffset();
        break;
    case Source::OwnedBuffer:
        applyOwnedBuffer();
        break;
    }
}

bool VertexAttribValue::canApply() const
{
    if (!_enabled || !_vertexAttrib)
        return false;
    // The other two sources do not depend on the buffer bound now, so there is nothing to measure.
    if (_source != Source::BoundBufferOffset)
        return true;
    // Without a bound buffer GL would take the offset for an address in client memory; with one,
    // an offset past its end would have GL read beyond the buffer.
    GLint bufferSize = 0;
    if (boundArrayBuffer() != 0)
        gl::GetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &bufferSize);
    const auto offset = reinterpret_cast<std::size_t>(_pointer.pointer);
    // Only the first element is checked: 4 unsigned bytes at offset 12 end at 16, so a 16-byte
    // buffer passes and a 15-byte one fails. Later vertices depend on the draw's count, which is
    // not known here. With no buffer bound, the size stays 0 and the test fails.
    const std::size_t firstElementEnd =
        offset
        + componentBytes(_pointer.type) * static_cast<std::size_t>(std::max(_pointer.size, 0));
    return bufferSize > 0 && firstElementEnd <= static_cast<std::size_t>(bufferSize);
}

void VertexAttribValue::applyBoundBufferOffset() const
{
    // When the check fails, GL keeps the pointer it had for this attribute, so the caller must
    // leave the array disabled.
    if (canApply())
        gl::VertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type,
                                _pointer.normalized, _pointer.stride, _pointer.pointer);
}

void VertexAttribValue::applyOwnedBuffer() const
{
    const GLuint previous = boundArrayBuffer();
    gl::BindBuffer(GL_ARRAY_BUFFER, _ownedBuffer->getVBO());
    gl::VertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type, _pointer.normalized,
                            _pointer.stride, nullptr);
    // The pointer call has already captured the owned buffer, so the earlier binding can return; a
    // bound-buffer attribute applied next still finds the buffer it relies on.
    gl::BindBuffer(GL_ARRAY_BUFFER, previous);
}

} // namespace kite
