#pragma once

#include "kite/platform/GL.h"
#include "kite/runtime/Ref.h"

namespace kite {

// A GL buffer object of fixed-size elements that lives on the GPU between frames: the part vertex
// and index buffers share (allocation, clamped partial updates, deletion). Main thread only.
class GLBuffer : public Ref
{
public:
    ~GLBuffer() override;

    GLuint getVBO() const { return _buffer; }
    GLenum getUsage() const { return _usage; }

protected:
    explicit GLBuffer(GLenum target)
        : _target(target)
    {
    }

    // Allocates elementSize * elementCount bytes without data; false for an empty buffer.
    bool initBuffer(int elementSize, int elementCount, GLenum usage);
    // Writes `count` elements from `first` on, cut at the end of the buffer; a negative first counts as 0.
    bool updateElements(const void* data, int count, int first);

    int elementSize() const { return _elementSize; }
    int elementCount() const { return _elementCount; }

private:
    GLenum _target;
    GLuint _buffer = 0;
    int _elementSize = 0;
    int _elementCount = 0;
    GLenum _usage = GL_STATIC_DRAW;
};

} // namespace kite
