/*
 * Builds and resizes the offscreen framebuffers that a headless view draws into. create makes the
 * framebuffer names and attaches the colour buffer, but there is no storage until resizeTo gives
 * the buffers a size, so resizeTo has to succeed before anything is drawn. With multisampling,
 * drawing goes to a second framebuffer that owns the depth buffer, and resolve copies its colour
 * into the default one. The methods hand work to each other through GL's current bindings, so the
 * order of the bind calls matters.
 */
#include "kite/platform/linux/KTES2Renderer.h"

#include "kite/platform/GLDispatch.h"
#include "kite/platform/GLErrorCheck.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstdio>

namespace kite {

namespace {

// OpenGL ES 3 enumerants; the ES 2 headers do not have them.
constexpr GLenum kMaxSamples = 0x8D57;
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;

// Shared by the whole process and read only while a renderer is being created, so changing it
// leaves existing renderers as they are.
bool multisamplingHidden = false;

// Zeroing the name makes a second call harmless and lets the destructor run over names that were
// never generated.
void deleteFramebuffer(GLuint* name)
{
    if (*name != 0)
        gl::DeleteFramebuffers(1, name);
    *name = 0;
}

void deleteRenderbuffer(GLuint* name)
{
    if (*name != 0)
        gl::DeleteRenderbuffers(1, name);
    *name = 0;
}

} // namespace

// Both entry points are needed: one gives the multisampled buffers their storage, the other
// resolves them.
bool KTES2Renderer::contextOffersMultisampling()
{
    return !multisamplingHidden
           && GLDispatch::hasEntryPoint(GLFunction::RenderbufferStorageMultisample)
           && GLDispatch::hasEntryPoint(GLFunction::BlitFramebuffer);
}

void KTES2Renderer::setMultisamplingHiddenForTesting(bool hidden)
{
    multisamplingHidden = hidden;
}

// On an early return the unique_ptr destroys the half-built renderer, and its destructor deletes
// the names generated so far. On success the drawing framebuffer is left bound.
std::unique_ptr<KTES2Renderer> KTES2Renderer::create(GLenum depthFormat, GLenum pixelFormat,
                                                     bool multiSampling, unsigned samples)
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
    if (multiSampling && !renderer->createMultisampledFramebuffer(samples))
    {
        return nullptr;
    }
    checkGLError("KTES2Renderer::create", __LINE__);
    return renderer;
}

bool KTES2Renderer::createMultisampledFramebuffer(unsigned requestedSamples)
{
    if (!contextOffersMultisampling())
    {
        static bool logged = false;
        if (!logged)
        {
            log("KTES2Renderer: the GL context has no glRenderbufferStorageMultisample or "
                "glBlitFramebuffer; drawing without multisampling");
            logged = true;
        }
        // Falling back counts as success: _multiSampling stays false, so getDrawFramebuffer and
        // resolve treat the default framebuffer as the only one. False is kept for GL refusing a
        // framebuffer name, which makes create return null.
        return true;
    }
    GLint maxSamples = 0;
    gl::GetIntegerv(kMaxSamples, &maxSamples);
    // With a GL maximum of 4, a request for 8 samples gives 4 and a request for 2 gives 2.
    _samplesToUse = std::min(static_cast<unsigned>(maxSamples), requestedSamples);
    gl::GenFramebuffers(1, &_msaaFramebuffer);
    if (_msaaFramebuffer == 0)
    {
        log("Can't create default MSAA frame buffer");
        return false;
    }
    // Set only once the framebuffer exists, because from here on getDrawFramebuffer returns
    // _msaaFramebuffer.
    _multiSampling = true;
    gl::BindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    return true;
}

KTES2Renderer::KTES2Renderer(GLenum depthFormat, GLenum pixelFormat)
    : _depthFormat(depthFormat)
    , _pixelFormat(pixelFormat)
{
}

// GL names belong to a context, so the one they were made in must be current here.
KTES2Renderer::~KTES2Renderer()
{
    deleteFramebuffer(&_defaultFramebuffer);
    deleteRenderbuffer(&_colorRenderbuffer);
    deleteRenderbuffer(&_depthBuffer);
    deleteRenderbuffer(&_msaaColorbuffer);
    deleteFramebuffer(&_msaaFramebuffer);
}

// The order matters. The colour storage comes first, because the size read back from it is what
// the multisampled colour and the depth buffer are given, and the attachments then match even if
// GL changed the request. resizeMultisampledColor leaves its framebuffer bound, which decides
// where the depth buffer is attached and which framebuffer the final status check judges.
bool KTES2Renderer::resizeTo(int width, int height)
{
    gl::BindFramebuffer(GL_FRAMEBUFFER, _defaultFramebuffer);
    gl::BindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    gl::RenderbufferStorage(GL_RENDERBUFFER, _pixelFormat, width, height);
    // What GL actually allocated, which may be clamped to its limits.
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &_backingWidth);
    gl::GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &_backingHeight);
    if (_multiSampling && !resizeMultisampledColor())
    {
        return false;
    }
    checkGLError("KTES2Renderer::resizeTo", __LINE__);

    if (_depthFormat != 0)
    {
        // The depth buffer's name is made at the first resize that needs it and reused by later
        // ones.
        if (_depthBuffer == 0)
        {
            gl::GenRenderbuffers(1, &_depthBuffer);
            if (_depthBuffer == 0)
            {
                log("Can't create depth buffer");
                return false;
            }
        }
        storeDepth();
        // Onto the framebuffer bound now: the multisampled one when there is one.
        gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    _depthBuffer);
        // ES 2 has no combined depth-stencil attachment point, so the one packed buffer is
        // attached twice. Without the second call, stencil tests would have no buffer to work on.
        if (_depthFormat == GL_DEPTH24_STENCIL8_OES)
        {
            gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                        _depthBuffer);
        }
        // storeDepth left the depth buffer bound, so the colour buffer is put back as the current
        // render buffer.
        gl::BindRenderbuffer(GL_RENDERBUFFER, _colorRenderbuffer);
    }
    checkGLError("KTES2Renderer::resizeTo", __LINE__);
    return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool KTES2Renderer::resizeMultisampledColor()
{
    // A new buffer per size: storage of a multisampled buffer is not re-specified in place.
    deleteRenderbuffer(&_msaaColorbuffer);
    gl::BindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    gl::GenRenderbuffers(1, &_msaaColorbuffer);
    if (_msaaColorbuffer == 0)
    {
        log("Can't create MSAA color buffer");
        return false;
    }
    gl::BindRenderbuffer(GL_RENDERBUFFER, _msaaColorbuffer);
    gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(_samplesToUse),
                                       _pixelFormat, _backingWidth, _backingHeight);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                _msaaColorbuffer);
    return gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void KTES2Renderer::storeDepth()
{
    gl::BindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    // Attachments of one framebuffer must agree in their sample count, or it is incomplete. The
    // depth buffer therefore uses the same _samplesToUse as the multisampled colour.
    if (_multiSampling)
    {
        gl::RenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(_samplesToUse),
                                           _depthFormat, _backingWidth, _backingHeight);
    }
    else
    {
        gl::RenderbufferStorage(GL_RENDERBUFFER, _depthFormat, _backingWidth, _backingHeight);
    }
}

void KTES2Renderer::resolve()
{
    if (!_multiSampling)
    {
        return;
    }
    // Reading and drawing are bound separately so that the blit can go from one framebuffer to the
    // other. A multisampled source needs equal rectangles on both sides, so nothing is scaled.
    // Only colour is copied; depth and stencil stay behind.
    gl::BindFramebuffer(kReadFramebuffer, _msaaFramebuffer);
    gl::BindFramebuffer(kDrawFramebuffer, _defaultFramebuffer);
    gl::BlitFramebuffer(0, 0, _backingWidth, _backingHeight, 0, 0, _backingWidth, _backingHeight,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER sets both the read and the draw binding, so drawing can go on in the
    // multisampled framebuffer.
    gl::BindFramebuffer(GL_FRAMEBUFFER, _msaaFramebuffer);
    checkGLError("KTES2Renderer::resolve", __LINE__);
}

std::string KTES2Renderer::description() const
{
    // The size reads 0x0 until the first resizeTo. snprintf cuts off a text that does not fit
    // instead of writing past the array.
    char text[96];
    std::snprintf(text, sizeof(text), "<KTES2Renderer = %p | size = %ix%i>",
                  static_cast<const void*>(this), _backingWidth, _backingHeight);
    return text;
}

} // namespace kite
