#pragma once

#include "kite/platform/GL.h"

#include <memory>
#include <vector>

namespace kite {

class VertexBuffer;
struct VertexAttrib;

// The array a program state hands GL for one vertex attribute.
class VertexAttribValue
{
public:
    explicit VertexAttribValue(const VertexAttrib* vertexAttrib = nullptr)
        : _vertexAttrib(vertexAttrib)
    {
    }

    // Describes the array and enables the attribute. The engine's own callers hand memory they
    // keep alive for as long as the state draws.
    void setPointer(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                    const GLvoid* pointer);
    // An array inside whatever array buffer is bound when the state is applied: `offset` is only
    // ever a byte offset there, never an address GL would read as client memory.
    void setBufferOffset(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                         std::size_t offset);
    // Copies the values into a buffer object that this value owns, and points the attribute at it.
    // False, with the attribute left as it was, when no buffer can be made.
    bool setOwnedValues(GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                        const std::vector<float>& values);
    // Whether apply would hand GL an array: false for a buffer offset that the array buffer bound
    // now does not hold, whose attribute must then stay disabled.
    bool canApply() const;
    // Hands the array to GL when enabled.
    void apply() const;

    bool isEnabled() const { return _enabled; }
    const VertexAttrib* getVertexAttrib() const { return _vertexAttrib; }
    void setVertexAttrib(const VertexAttrib* vertexAttrib) { _vertexAttrib = vertexAttrib; }

private:
    enum class Source
    {
        ClientMemory,
        BoundBufferOffset,
        OwnedBuffer,
    };

    struct Pointer
    {
        GLint size = 0;
        GLenum type = 0;
        GLboolean normalized = GL_FALSE;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
    };

    void applyBoundBufferOffset() const;
    void applyOwnedBuffer() const;

    const VertexAttrib* _vertexAttrib;
    bool _enabled = false;
    Source _source = Source::ClientMemory;
    Pointer _pointer;
    // Shared by the copies a state's attribute map makes; released with the last of them.
    std::shared_ptr<VertexBuffer> _ownedBuffer;
};

} // namespace kite
