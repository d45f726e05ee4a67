#pragma once

#include "kite/platform/GL.h"

namespace kite {

struct VertexAttrib;

// The array pointer a GLProgramState keeps for one vertex attribute of its program.
class VertexAttribValue
{
public:
    explicit VertexAttribValue(const VertexAttrib* vertexAttrib = nullptr)
        : _vertexAttrib(vertexAttrib)
    {
    }

    // Describes the array and enables the attribute.
    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                    const GLvoid* pointer);
    // Hands the array to GL when enabled.
    void apply() const;

    bool isEnabled() const { return _enabled; }
    const VertexAttrib* getVertexAttrib() const { return _vertexAttrib; }
    void setVertexAttrib(const VertexAttrib* vertexAttrib) { _vertexAttrib = vertexAttrib; }

private:
    struct Pointer
    {
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = GL_FALSE;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
    };

    const VertexAttrib* _vertexAttrib;
    bool _enabled = false;
    Pointer _pointer;
};

} // namespace kite
