#pragma once

#include "kite/platform/GL.h"

#include <memory>
#include <string>

namespace kite {

// Builds the framebuffer that stands as the view's default framebuffer when there is no window: a
// colour render buffer plus an optional depth (or packed depth-stencil) render buffer. With
// multisampling, frames are drawn into a second, multisampled framebuffer (which then holds the depth
// buffer) and resolved into the default one, which read-backs read. Needs the view's context current.
class KTES2Renderer
{
public:
    // depthFormat: 0 (none), GL_DEPTH_COMPONENT16 or GL_DEPTH24_STENCIL8_OES; pixelFormat: GL_RGB565 or
    // GL_RGBA8_OES. `samples` is the sample count asked for when multiSampling is true; GL's maximum
    // caps it. Returns null, with a logged reason, when GL refuses a framebuffer or render buffer.
    static std::unique_ptr<KTES2Renderer> create(GLenum depthFormat, GLenum pixelFormat,
                                                 bool multiSampling = false, unsigned samples = 0);
    ~KTES2Renderer();

    KTES2Renderer(const KTES2Renderer&) = delete;
    KTES2Renderer& operator=(const KTES2Renderer&) = delete;

    // Whether the context offers the entry points multisampling needs. Tests may pretend it does not.
    static bool contextOffersMultisampling();
    static void setMultisamplingHiddenForTesting(bool hidden);

    // Gives the buffers storage of the new size; true when the framebuffer is complete afterwards.
    // The drawing framebuffer is bound afterwards.
    bool resizeTo(int width, int height);

    // Copies the multisampled frame into the default framebuffer and binds the multisampled one
    // again. Does nothing without multisampling.
    void resolve();

    int getBackingWidth() const { return _backingWidth; }
    int getBackingHeight() const { return _backingHeight; }
    GLuint getDefaultFramebuffer() const { return _defaultFramebuffer; }
    GLuint getColorRenderbuffer() const { return _colorRenderbuffer; }
    GLuint getDepthBuffer() const { return _depthBuffer; }
    GLenum getDepthFormat() const { return _depthFormat; }
    bool isMultiSampling() const { return _multiSampling; }
    unsigned getSamplesToUse() const { return _samplesToUse; }
    GLuint getMsaaFramebuffer() const { return _msaaFramebuffer; }
    GLuint getMsaaColorbuffer() const { return _msaaColorbuffer; }
    // Where frames are drawn: the multisampled framebuffer when there is one.
    GLuint getDrawFramebuffer() const
    {
        return _multiSampling ? _msaaFramebuffer : _defaultFramebuffer;
    }
    std::string description() const;

private:
    KTES2Renderer(GLenum depthFormat, GLenum pixelFormat);
    bool createMultisampledFramebuffer(unsigned requestedSamples);
    bool resizeMultisampledColor();
    // Storage of the depth buffer in the backing size, multisampled like the colour it goes with.
    void storeDepth();

    int _backingWidth = 0;
    int _backingHeight = 0;
    unsigned _samplesToUse = 0;
    bool _multiSampling = false;
    GLenum _depthFormat;
    GLenum _pixelFormat;
    GLuint _defaultFramebuffer = 0;
    GLuint _colorRenderbuffer = 0;
    GLuint _depthBuffer = 0;
    GLuint _msaaFramebuffer = 0;
    GLuint _msaaColorbuffer = 0;
};

} // namespace kite
