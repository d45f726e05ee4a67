#pragma once

#include "kite/platform/GL.h"

#include <memory>
#include <string>

namespace kite {

// Builds the framebuffer that stands as the view's default framebuffer when there is no window: a
// colour render buffer plus an optional depth (or packed depth-stencil) render buffer. Drawing goes
// there and frames are read back with glReadPixels. Needs the view's context current.
class KTES2Renderer
{
public:
    // depthFormat: 0 (none), GL_DEPTH_COMPONENT16 or GL_DEPTH24_STENCIL8_OES; pixelFormat: GL_RGB565 or
    // GL_RGBA8_OES. Returns null, with a logged reason, when GL refuses a framebuffer or render buffer.
    static std::unique_ptr<KTES2Renderer> create(GLenum depthFormat, GLenum pixelFormat);
    ~KTES2Renderer();

    KTES2Renderer(const KTES2Renderer&) = delete;
    KTES2Renderer& operator=(const KTES2Renderer&) = delete;

    // Gives the buffers storage of the new size; true when the framebuffer is complete afterwards.
    bool resizeTo(int width, int height);

    int getBackingWidth() const { return _backingWidth; }
    int getBackingHeight() const { return _backingHeight; }
    GLuint getDefaultFramebuffer() const { return _defaultFramebuffer; }
    GLuint getColorRenderbuffer() const { return _colorRenderbuffer; }
    GLuint getDepthBuffer() const { return _depthBuffer; }
    GLenum getDepthFormat() const { return _depthFormat; }
    std::string description() const;

private:
    KTES2Renderer(GLenum depthFormat, GLenum pixelFormat);

    int _backingWidth = 0;
    int _backingHeight = 0;
    GLenum _depthFormat;
    GLenum _pixelFormat;
    GLuint _defaultFramebuffer = 0;
    GLuint _colorRenderbuffer = 0;
    GLuint _depthBuffer = 0;
};

} // namespace kite
