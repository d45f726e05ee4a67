/*
 * Allocates a GL buffer without contents, fills ranges of it later and deletes it with the object;
 * updateElements refuses to write until initBuffer has succeeded, because the element count starts
 * at zero.
 */
#include "kite/render/GLBuffer.h"

namespace kite {

GLBuffer::~GLBuffer()
{
    if (_buffer != 0 && gl::IsBuffer(_buffer))
    {
        gl::DeleteBuffers(1, &_buffer);
        _buffer = 0;
    }
}

bool GLBuffer::initBuffer(int elementSize, int elementCount, GLenum usage)
{
    if (elementSize <= 0 || elementCount <= 0)
        return false;

    _elementSize = elementSize;
    _elementCount = elementCount;
    _usage = usage;

    gl::GenBuffers(1, &_buffer);
    gl::BindBuffer(_target, _buffer);
    gl::BufferData(_target, static_cast<GLsizeiptr>(elementSize) * elementCount, nullptr, usage);
    gl::BindBuffer(_target, 0);
    return true;
}

bool GLBuffer::updateElements(const void* data, int count, int first)
{
    if (data == nullptr || count <= 0)
        return false;
    if (first < 0)
        first = 0;
    if (first >= _elementCount)
        return false;
    // Subtracting avoids the overflow first + count could have: with 10 elements, first 8 and
    // count 5, 2 are written.
    if (count > _elementCount - first)
        count = _elementCount - first;

    gl::BindBuffer(_target, _buffer);
    gl::BufferSubData(_target, static_cast<GLintptr>(first) * _elementSize,
                      static_cast<GLsizeiptr>(count) * _elementSize, data);
    // Leaves the target unbound, whatever was bound before.
    gl::BindBuffer(_target, 0);
    return true;
}

} // namespace kite
