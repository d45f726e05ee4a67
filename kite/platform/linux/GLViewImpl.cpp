/*
 * Connects a game view to a KTEAGLView surface, either headless or in a window. The factories turn
 * the context attributes into a surface format, open the surface and wrap it in an autoreleased
 * view. From then on frames go out through swapBuffers, and input comes in through pollEvents,
 * which passes it to the touch, key and mouse handlers. A view may have no surface, and the calls
 * that use one check for it.
 */
#include "kite/platform/linux/GLViewImpl.h"

#include "kite/platform/linux/CurrentContextKeeper.h"
#include "kite/platform/linux/KTDirectorCaller.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"

#include <SDL.h>

namespace kite {

GLenum GLViewImpl::_pixelFormat = GL_RGB565;
GLenum GLViewImpl::_depthFormat = GL_DEPTH_COMPONENT16;
unsigned GLViewImpl::_multisamplingCount = 0;
const Size GLViewImpl::kHeadlessScreenSize(960.0f, 640.0f);

GLViewImpl* GLViewImpl::create(const std::string& viewName)
{
    return createWithFullScreen(viewName);
}

GLViewImpl* GLViewImpl::createWithFullScreen(const std::string& viewName)
{
    // Full screen here means a headless surface of the fixed 960 by 640 size.
    return createWithRect(viewName, Rect(Vec2::ZERO, kHeadlessScreenSize));
}

GLViewImpl* GLViewImpl::createWithRect(const std::string& viewName, const Rect& rect,
                                       float frameZoomFactor)
{
    // The first view stays current; a later one leaves the view that drew before it current.
    CurrentContextKeeper previous;
    GLViewImpl* view = createWithSurface(openSurface(viewName, rect, false));
    // No null check is needed: createWithSurface returns a view even when the surface could not be
    // opened.
    view->_frameZoomFactor = frameZoomFactor;
    return view;
}

GLViewImpl::~GLViewImpl()
{
    CurrentContextKeeper previous;
    // Reset by hand so that the surface goes while `previous` is still in scope; as a plain member
    // it would be destroyed after the keeper.
    _eaglView.reset();
}

GLViewImpl* GLViewImpl::createWindowed(const std::string& viewName, const Rect& rect)
{
    return createWithEAGLView(openSurface(viewName, rect, true));
}

GLViewImpl* GLViewImpl::createWithEAGLView(std::unique_ptr<KTEAGLView> view)
{
    // Unlike createWithRect, a missing surface gives null here, so createWindowed reports a window
    // that did not open.
    return view ? createWithSurface(std::move(view)) : nullptr;
}

GLViewImpl* GLViewImpl::createWithSurface(std::unique_ptr<KTEAGLView> view)
{
    GLViewImpl* glView = new GLViewImpl();
    if (view)
    {
        glView->_screenSize =
            Size(static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight()));
        // The design resolution starts equal to the surface size, so the two match until something
        // sets another.
        glView->_designResolutionSize = glView->_screenSize;
        glView->_eaglView = std::move(view);
    }
    // The caller does not own the result and must retain it to keep it.
    glView->autorelease();
    return glView;
}

std::unique_ptr<KTEAGLView> GLViewImpl::openSurface(const std::string& title, const Rect& rect,
                                                    bool windowed)
{
    // Has to run before the format is filled in, since it updates the static formats read below.
    convertAttrs();
    KTEAGLViewFormat format;
    format.pixelFormat = _pixelFormat;
    format.depthFormat = _depthFormat;
    format.multiSampling = _multisamplingCount > 0;
    format.numberOfSamples = _multisamplingCount;
    const int width = static_cast<int>(rect.size.width);
    const int height = static_cast<int>(rect.size.height);
    return windowed ? KTEAGLView::createWindowed(title, width, height, format)
                    : KTEAGLView::createHeadless(width, height, format);
}

void GLViewImpl::convertAttrs()
{
    const GLContextAttrs attrs = getGLContextAttrs();
    // Only an exact match changes a format. Colour bits of 5, 6, 5 and 0 leave the pixel format as
    // it stands, which is RGB565 at the start.
    if (attrs.redBits == 8 && attrs.greenBits == 8 && attrs.blueBits == 8 && attrs.alphaBits == 8)
    {
        _pixelFormat = GL_RGBA8_OES;
    }
    if (attrs.depthBits == 24 && attrs.stencilBits == 8)
    {
        _depthFormat = GL_DEPTH24_STENCIL8_OES;
    }
}

void GLViewImpl::end()
{
    // The director goes first, while the surface and its context still exist.
    KTDirectorCaller::destroy();
    // The surface and its context go, and with them the ends of the touches still down.
    cancelAllTouches();
    _eaglView.reset();
    // This may drop the last reference and delete the view, so nothing may touch it afterwards.
    release();
}

void GLViewImpl::setIMEKeyboardState(bool open)
{
    using Notification = KTEAGLViewTextInput::KeyboardNotification;
    KTEAGLViewTextInput& textInput = KTEAGLViewTextInput::shared();
    const KTEAGLViewTextInput::ViewGeometry geometry = KTEAGLViewTextInput::geometryOf(*this);
    // A keyboard of no height along the bottom edge, so it covers nothing: a 960 by 640 view gives
    // (0, 640, 960, 0).
    const Rect keyboard(0, geometry.viewSize.height, geometry.viewSize.width, 0);
    // SDL's text input belongs to its video subsystem, which need not be running for a headless
    // view; the responder and the notifications work either way.
    const bool videoRuns = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (open)
    {
        textInput.becomeFirstResponder();
        if (videoRuns)
            SDL_StartTextInput();
    }
    else
    {
        textInput.resignFirstResponder();
        if (videoRuns)
            SDL_StopTextInput();
    }
    // WILL and DID follow each other at once, with equal start and end frames and a duration of 0,
    // as there is no animation to wait for.
    textInput.onKeyboardNotification(open ? Notification::WILL_SHOW : Notification::WILL_HIDE,
                                     keyboard, keyboard, 0, geometry);
    textInput.onKeyboardNotification(open ? Notification::DID_SHOW : Notification::DID_HIDE,
                                     keyboard, keyboard, 0, geometry);
}

void GLViewImpl::swapBuffers()
{
    if (_eaglView)
    {
        _eaglView->swapBuffers();
    }
}

bool GLViewImpl::setContentScaleFactor(float scale)
{
    setScale(scale, scale);
    return true;
}

void GLViewImpl::pollEvents()
{
    if (!_eaglView)
    {
        return;
    }
    KTEAGLViewInput input;
    // The handlers take arrays, so each event passes the addresses of its own parameters as arrays
    // of one. Those addresses are valid only during the call.
    input.began = [this](intptr_t id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); };
    input.moved = [this](intptr_t id, float x, float y) { handleTouchesMove(1, &id, &x, &y); };
    input.ended = [this](intptr_t id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); };
    input.key = [this](EventKeyboard::KeyCode code, bool pressed) { handleKey(code, pressed); };
    input.mouse = [this](const KTEAGLViewMouse& mouse) {
        handleMouse(mouse.type, mouse.button, mouse.x, mouse.y, mouse.scrollX, mouse.scrollY);
    };
    // Once the focus is gone the matching releases may never arrive, so touches still down are
    // cancelled.
    input.focusLost = [this] { cancelAllTouches(); };
    input.windowEvent = _windowEventHandler;
    _eaglView->pollInput(input);
}

GLuint GLViewImpl::getDefaultFramebuffer() const
{
    // Without a surface the answer is 0, which in GL names the default framebuffer.
    return _eaglView ? _eaglView->getDefaultFramebuffer() : 0;
}

GLuint GLViewImpl::resolveFrame()
{
    return _eaglView ? _eaglView->resolveFrame() : 0;
}

} // namespace kite
