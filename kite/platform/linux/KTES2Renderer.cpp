#include "kite/platform/linux/KTES2Renderer.h"

#include "kite/platform/GLErrorCheck.h"
#include "kite/runtime/Log.h"

#include <cstdio>

namespace kite {

std::unique_ptr<KTES2Renderer> KTES2Renderer::create(GLenum depthFormat, GLenum pixelFormat)
{
    std::unique_ptr<KTES2Renderer> renderer(new KTES2Renderer(depthFormat, pixelFormat));
    gl::GenFramebuffers(1, &renderer->_defaultFramebuffer);
    if (renderer->_defaultFramebuffer == 0)
    {
        log("Can't create default frame buffer");
        return nullptr;
    }
    gl::GenRenderbuffers(1, &renderer->_colorRenderbuffer);
    if (renderer->_colorRenderbuffer == 0)
    {
        log("Can't create default render buffer");
        return nullptr;
    }
    gl::BindFramebuffer(GL_FRAMEBUFFER, renderer->_defaultFramebuffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, renderer->_colorRenderbuffer);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                renderer->_colorRenderbuffer);
    checkGLError("KTES2Renderer::create", __LINE__);
    return renderer;
}

KTES2Renderer::KTES2Renderer(GLenum depthFormat, GLenum pixelFormat)
    : _depthFormat(depthFormat)
    , _pixelFormat(pixelFormat)
{
}

KTES2Renderer::~KTES2Renderer()
{
    if (_defaultFramebuffer != 0)
    {
        gl::DeleteFramebuffers(1, &_defaultFramebuffer);
    }
    if (_colorRenderbuffer != 0)
    {
        gl::DeleteRenderbuffers(1, &_colorRenderbuffer);
    }
    if (_depthBuffer != 0)
    {
        gl::DeleteRenderbuffers(1, &_depthBuffer);
    }
}

bool KTES2Renderer::resizeTo(int width, int height)
{
    gl::BindFramebuffer(GL_FRAMEBUFFER, _defaultFramebuffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    gl::RenderbufferStorage(GL_RENDERBUFFER, _pixelFormat, width, height);
    // What GL actually allocated, which may be clamped to its limits.
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &_backingWidth);
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &_backingHeight);
    checkGLError("KTES2Renderer::resizeTo", __LINE__);

    if (_depthFormat != 0)
    {
        if (_depthBuffer == 0)
        {
            gl::GenRenderbuffers(1, &_depthBuffer);
            if (_depthBuffer == 0)
            {
                log("Can't create depth buffer");
                return false;
            }
        }
        gl::BindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
        gl::RenderbufferStorage(GL_RENDERBUFFER, _depthFormat, _backingWidth, _backingHeight);
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    _depthBuffer);
        if (_depthFormat == GL_DEPTH24_STENCIL8_OES)
        {
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                        _depthBuffer);
        }
        gl::BindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    }
    checkGLError("KTES2Renderer::resizeTo", __LINE__);
    return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

std::string KTES2Renderer::description() const
{
    char text[96];
    std::snprintf(text, sizeof(text), "<KTES2Renderer = %p | size = %ix%i>",
                  static_cast<const void*>(this), _backingWidth, _backingHeight);
    return text;
}

} // namespace kite
