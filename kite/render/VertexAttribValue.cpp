#include "kite/render/VertexAttribValue.h"

#include "kite/render/GLProgram.h"

namespace kite {

void VertexAttribValue::setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                                   const GLvoid* pointer)
{
    _pointer = {size, type, normalized, stride, pointer};
    _enabled = true;
}

void VertexAttribValue::apply() const
{
    if (_enabled && _vertexAttrib)
        gl::VertexAttribPointer(_vertexAttrib->index, _pointer.size, _pointer.type,
                                _pointer.normalized, _pointer.stride, _pointer.pointer);
}

} // namespace kite
