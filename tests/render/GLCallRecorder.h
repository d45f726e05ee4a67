#pragma once

#include "kite/platform/GL.h"

#include <cstdint>
#include <vector>

namespace kite {
namespace test {

// While alive, records the arguments of the draw and buffer-upload calls that go through the GL
// dispatch table (and the depth state each draw found), then forwards each call to the back end
// that was there before. One at a time.
class GLCallRecorder
{
public:
    struct Draw
    {
        bool indexed;
        GLenum mode;
        // Index count of an indexed draw, vertex count of an array draw.
        GLsizei count;
        GLenum indexType;
        // Byte offset into the element buffer, or the first vertex of an array draw.
        std::intptr_t offset;
        // The depth state the draw found.
        bool depthTest;
        bool depthWrite;
    };

    struct Upload
    {
        bool partial;
        GLenum target;
        GLintptr offset;
        GLsizeiptr size;
        bool withData;
    };

    GLCallRecorder()
    {
        current() = this;
        _drawElements = gl::detail::functions.DrawElements;
        _drawArrays = gl::detail::functions.DrawArrays;
        _bufferData = gl::detail::functions.BufferData;
        _bufferSubData = gl::detail::functions.BufferSubData;
        gl::detail::functions.DrawElements = recordDrawElements;
        gl::detail::functions.DrawArrays = recordDrawArrays;
        gl::detail::functions.BufferData = recordBufferData;
        gl::detail::functions.BufferSubData = recordBufferSubData;
    }

    ~GLCallRecorder()
    {
        gl::detail::functions.DrawElements = _drawElements;
        gl::detail::functions.DrawArrays = _drawArrays;
        gl::detail::functions.BufferData = _bufferData;
        gl::detail::functions.BufferSubData = _bufferSubData;
        current() = nullptr;
    }

    GLCallRecorder(const GLCallRecorder&) = delete;
    GLCallRecorder& operator=(const GLCallRecorder&) = delete;

    std::vector<Draw> draws;
    std::vector<Upload> uploads;

private:
    static GLCallRecorder*& current()
    {
        static GLCallRecorder* recorder = nullptr;
        return recorder;
    }

    static bool depthTestNow() { return gl::IsEnabled(GL_DEPTH_TEST) == GL_TRUE; }
    static bool depthWriteNow()
    {
        GLboolean write = GL_FALSE;
        gl::GetBooleanv(GL_DEPTH_WRITEMASK, &write);
        return write == GL_TRUE;
    }

    static void GL_APIENTRY recordDrawElements(GLenum mode, GLsizei count, GLenum type,
                                               const void* indices)
    {
        current()->draws.push_back({true, mode, count, type,
                                    reinterpret_cast<std::intptr_t>(indices), depthTestNow(),
                                    depthWriteNow()});
        current()->_drawElements(mode, count, type, indices);
    }

    static void GL_APIENTRY recordDrawArrays(GLenum mode, GLint first, GLsizei count)
    {
        current()->draws.push_back({false, mode, count, 0, first, depthTestNow(), depthWriteNow()});
        current()->_drawArrays(mode, first, count);
    }

    static void GL_APIENTRY recordBufferData(GLenum target, GLsizeiptr size, const void* data,
                                             GLenum usage)
    {
        current()->uploads.push_back({false, target, 0, size, data != nullptr});
        current()->_bufferData(target, size, data, usage);
    }

    static void GL_APIENTRY recordBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size,
                                                const void* data)
    {
        current()->uploads.push_back({true, target, offset, size, data != nullptr});
        current()->_bufferSubData(target, offset, size, data);
    }

    decltype(gl::detail::functions.DrawElements) _drawElements;
    decltype(gl::detail::functions.DrawArrays) _drawArrays;
    decltype(gl::detail::functions.BufferData) _bufferData;
    decltype(gl::detail::functions.BufferSubData) _bufferSubData;
};

} // namespace test
} // namespace kite
