/*
 * Opens an OpenGL ES 2 context through EGL with no window and draws into the framebuffer objects
 * of a KTES2Renderer. The steps of create depend on each other: openContext finds a display,
 * config and context, the base class's makeCurrent then brings in the GL entry points, and only
 * after that can the renderer be made and resize allocate its buffers. A step that fails yields
 * null, and the destructor releases whatever had been made by then.
 */
#include "kite/platform/linux/HeadlessEGLView.h"

#include "kite/runtime/Log.h"

#include <EGL/eglext.h>

#include <cstring>
#include <vector>

namespace kite {

namespace {

// Matches whole words of a space-separated list, since one extension name may begin another.
// Looking for "EGL_EXT_platform" in "EGL_EXT_platform_base" finds it at the start, but the next
// character is '_', so the search goes on behind it and ends false. A null list, which
// eglQueryString gives on failure, counts as empty.
bool hasExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr)
    {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* found = std::strstr(extensions, name); found;
         found = std::strstr(found + length, name))
    {
        const bool startsWord = found == extensions || found[-1] == ' ';
        const bool endsWord = found[length] == ' ' || found[length] == '\0';
        if (startsWord && endsWord)
        {
            return true;
        }
    }
    return false;
}

// Mesa's surfaceless platform needs no display server at all; null when the client lacks it.
EGLDisplay openSurfacelessDisplay()
{
    if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS),
                      "EGL_MESA_platform_surfaceless"))
    {
        return EGL_NO_DISPLAY;
    }
    // An extension function is not sure to be exported by the EGL library, so it is looked up at
    // run time.
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
    {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

bool initialize(EGLDisplay display)
{
    EGLint major = 0;
    EGLint minor = 0;
    return display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor) == EGL_TRUE;
}

// The sizes are minimums for eglChooseConfig. RGBA8 with packed depth asks for 8/8/8/8 colour,
// depth 24 and stencil 8; any other colour format asks for 5/6/5/0, and any other depth format for
// 16 bits without stencil, or none when it is 0. A surfaceType of 0 puts no demand on the surface
// kinds.
std::vector<EGLint> configAttributes(const KTEAGLViewFormat& format, EGLint surfaceType)
{
    const bool rgba8 = format.pixelFormat == GL_RGBA8_OES;
    const bool depthStencil = format.depthFormat == GL_DEPTH24_STENCIL8_OES;
    const EGLint depthBits = depthStencil ? 24 : (format.depthFormat == 0 ? 0 : 16);
    return {EGL_RENDERABLE_TYPE,
            EGL_OPENGL_ES2_BIT,
            EGL_SURFACE_TYPE,
            surfaceType,
            EGL_RED_SIZE,
            rgba8 ? 8 : 5,
            EGL_GREEN_SIZE,
            rgba8 ? 8 : 6,
            EGL_BLUE_SIZE,
            rgba8 ? 8 : 5,
            EGL_ALPHA_SIZE,
            rgba8 ? 8 : 0,
            EGL_DEPTH_SIZE,
            depthBits,
            EGL_STENCIL_SIZE,
            depthStencil ? 8 : 0,
            EGL_NONE};
}

void* resolveWithEGL(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

} // namespace

std::unique_ptr<HeadlessEGLView> HeadlessEGLView::create(int width, int height,
                                                         const KTEAGLViewFormat& format)
{
    std::unique_ptr<HeadlessEGLView> view(new HeadlessEGLView(format));
    if (!view->openContext() || !view->makeCurrent())
    {
        return nullptr;
    }
    view->_renderer =
        KTES2Renderer::create(view->_format.depthFormat, view->_format.pixelFormat,
                              view->_format.multiSampling, view->_format.numberOfSamples);
    if (!view->_renderer)
    {
        return nullptr;
    }
    if (!view->resize(width, height))
    {
        log("HeadlessEGLView: the offscreen framebuffer of %dx%d is not complete", width, height);
        return nullptr;
    }
    return view;
}

HeadlessEGLView::HeadlessEGLView(const KTEAGLViewFormat& format)
    : KTEAGLView(format)
{
}

HeadlessEGLView::~HeadlessEGLView()
{
    // Without a context there is no renderer or surface either, because openContext makes the
    // context before both.
    if (_context == EGL_NO_CONTEXT)
    {
        return;
    }
    // The waiting frame may belong to another view's context, so it has to run before this view's
    // context replaces that one.
    GLDispatch::runPendingNow();
    // The GL objects belong to this context: delete them while it is current.
    makeContextCurrent();
    // Left to the member's own destruction, the renderer would go after eglDestroyContext, with no
    // context to delete its objects in.
    _renderer.reset();
    // EGL puts off destroying a context or surface that is still current, so both are unbound
    // first.
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (_surface != EGL_NO_SURFACE)
    {
        eglDestroySurface(_display, _surface);
    }
    eglDestroyContext(_display, _context);
    // The display stays initialised: EGL hands the same display to every view of the process, and
    // terminating it would take the other views' contexts with it.
}

bool HeadlessEGLView::openContext()
{
    _display = openSurfacelessDisplay();
    const bool surfaceless = initialize(_display);
    // The default display is the second choice; it may need a running display server, which the
    // surfaceless platform does not.
    if (!surfaceless)
    {
        _display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (!initialize(_display))
        {
            log("HeadlessEGLView: no EGL display (error 0x%04X)", eglGetError());
            return false;
        }
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
    {
        log("HeadlessEGLView: EGL offers no OpenGL ES");
        return false;
    }

    const char* extensions = eglQueryString(_display, EGL_EXTENSIONS);
    // Both are needed to do without a surface: the surfaceless display and the extension that lets
    // a context be current with none. Otherwise the config must support pbuffers and a small one
    // is made below.
    const bool withoutSurface =
        surfaceless && hasExtension(extensions, "EGL_KHR_surfaceless_context");
    const std::vector<EGLint> attributes =
        configAttributes(_format, withoutSurface ? 0 : EGL_PBUFFER_BIT);
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, so the count has to be checked as well.
    if (eglChooseConfig(_display, attributes.data(), &config, 1, &count) != EGL_TRUE || count == 0)
    {
        // The surfaceless platform may list no configs; a context then needs none, since it draws
        // only into framebuffer objects whose formats we choose ourselves.
        if (!withoutSurface || !hasExtension(extensions, "EGL_KHR_no_config_context"))
        {
            log("HeadlessEGLView: no EGL config for OpenGL ES 2");
            return false;
        }
        config = EGL_NO_CONFIG_KHR;
    }

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
    if (_context == EGL_NO_CONTEXT)
    {
        log("HeadlessEGLView: cannot create an OpenGL ES 2 context (error 0x%04X)", eglGetError());
        return false;
    }
    if (!withoutSurface)
    {
        // One pixel is enough: the pbuffer only gives the context something to be current on,
        // while the picture goes to the renderer's framebuffer.
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        _surface = eglCreatePbufferSurface(_display, config, pbufferAttributes);
        if (_surface == EGL_NO_SURFACE)
        {
            log("HeadlessEGLView: cannot create a pbuffer (error 0x%04X)", eglGetError());
            return false;
        }
    }
    return true;
}

bool HeadlessEGLView::resize(int width, int height)
{
    // The buffers are allocated in whichever context is current, so this view's comes first. The
    // renderer must already exist, which create ensures before its own call.
    return makeCurrent() && _renderer->resizeTo(width, height);
}

bool HeadlessEGLView::makeContextCurrent()
{
    // _surface stays EGL_NO_SURFACE when openContext chose to work without one.
    return eglMakeCurrent(_display, _surface, _surface, _context) == EGL_TRUE;
}

GLDispatch::ProcResolver HeadlessEGLView::procResolver() const
{
    return resolveWithEGL;
}

// The renderer's default framebuffer is the resolved one, which the view reports as
// getResolvedFramebuffer; the view's own getDefaultFramebuffer is the one drawn into.
GLuint HeadlessEGLView::resolveFrame()
{
    _renderer->resolve();
    return _renderer->getDefaultFramebuffer();
}

void HeadlessEGLView::showFrame()
{
    // Nothing shows the frame, so nothing would wait for it: without waiting the driver keeps
    // queueing frames, frame times read low and memory grows with every queued frame. Finishing
    // ends a headless frame where a window's buffer swap would.
    gl::Finish();
}

} // namespace kite
