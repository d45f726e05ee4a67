#include "kite/platform/linux/KTEAGLView.h"

#include "kite/platform/linux/HeadlessEGLView.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "kite/runtime/Log.h"

namespace kite {

// A frame left to be shown or finished at the next GL call belongs to the context current when it
// was left. Whatever makes another context current (a new view, making a view current, a view
// going away) settles it first, while that context is still current.

namespace {

// The view whose context was made current last; the GL state cache describes that context.
const KTEAGLView* currentView = nullptr;

} // namespace

std::unique_ptr<KTEAGLView> KTEAGLView::createHeadless(int width, int height,
                                                       const KTEAGLViewFormat& format)
{
    return HeadlessEGLView::create(width, height, format);
}

std::unique_ptr<KTEAGLView> KTEAGLView::createWindowed(const std::string& title, int width,
                                                       int height, const KTEAGLViewFormat& format)
{
    // SDL makes the new window's context current as it creates it.
    GLDispatch::runPendingNow();
    return SDLWindowView::create(title, width, height, format);
}

KTEAGLView::KTEAGLView(const KTEAGLViewFormat& format)
    : _format(format)
    , _presenter([this] { showFrame(); })
{
}

KTEAGLView::~KTEAGLView()
{
    if (currentView == this)
    {
        currentView = nullptr;
    }
}

bool KTEAGLView::makeCurrent()
{
    if (currentView != this)
        GLDispatch::runPendingNow();
    if (!makeContextCurrent())
    {
        log("KTEAGLView: cannot make the GL context current");
        return false;
    }
    if (currentView != this || !GLDispatch::isRealGL())
    {
        // Another context (or the no-op back end was in use): its entry points and its bound state
        // are not the ones remembered.
        currentView = this;
        GLDispatch::useRealGL(procResolver());
        GLDispatch::contextChanged();
    }
    return true;
}

void KTEAGLView::swapBuffers()
{
    // The multisampled colour is kept (only depth is dropped): a read-back after the frame may
    // resolve it again and must find the same picture.
    resolveFrame();
    if (_format.depthFormat != 0 && GLDispatch::hasEntryPoint(GLFunction::DiscardFramebufferEXT))
    {
        // The window's own framebuffer names its buffers differently from an attachment point.
        const GLenum depth = getDefaultFramebuffer() == 0 ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
        gl::DiscardFramebufferEXT(GL_FRAMEBUFFER, 1, &depth);
    }
    handOverFrame();
}

} // namespace kite
