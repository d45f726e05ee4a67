#pragma once

#include "kite/platform/GLDispatch.h"
#include "kite/platform/linux/FramePresenter.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventMouse.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kite {

// Formats of a new GL surface, as GLViewImpl derives them from the app's context attributes.
struct KTEAGLViewFormat
{
    GLenum pixelFormat = GL_RGB565; // or GL_RGBA8_OES
    GLenum depthFormat = 0; // 0, GL_DEPTH_COMPONENT16 or GL_DEPTH24_STENCIL8_OES
    // A window asks for a multisampled config; a headless surface draws into a multisampled
    // framebuffer of at most GL's maximum sample count and resolves it at each swap.
    bool multiSampling = false;
    unsigned numberOfSamples = 0;
};

// What happens to a window that the application's life cycle follows.
enum class KTEAGLViewWindowEvent
{
    FOCUS_LOST,
    FOCUS_GAINED,
    MINIMIZED,
    RESTORED,
    // The user asked to close the window (or to quit).
    CLOSE,
};

// One mouse event of a window: a button going down or up, a move (with or without a button held)
// or a turn of the wheel, at a position in drawable pixels with y down.
struct KTEAGLViewMouse
{
    EventMouse::MouseEventType type = EventMouse::MouseEventType::MOUSE_NONE;
    // The button going down or up, or the first one held during a move; -1 for none.
    int button = EventMouse::BUTTON_UNSET;
    float x = 0;
    float y = 0;
    // What the wheel turned: x to the right, y towards the user (down the page).
    float scrollX = 0;
    float scrollY = 0;
};

// Where a surface hands the input it collects while polling: pointer contacts in drawable pixels with y
// down, each under the platform id that follows it from press to release, the keyboard's keys and the
// mouse's events, the loss of focus, and the window's life-cycle events.
struct KTEAGLViewInput
{
    std::function<void(intptr_t id, float x, float y)> began;
    std::function<void(intptr_t id, float x, float y)> moved;
    std::function<void(intptr_t id, float x, float y)> ended;
    // A key going down (again with each repeat of a held key) or coming up.
    std::function<void(EventKeyboard::KeyCode code, bool pressed)> key;
    std::function<void(const KTEAGLViewMouse& mouse)> mouse;
    std::function<void()> focusLost;
    std::function<void(KTEAGLViewWindowEvent)> windowEvent;
};

// The platform surface that hosts the engine's GL context: headless through EGL (the default, a
// framebuffer object stands as the default framebuffer) or an SDL window (the window's framebuffer,
// presented by a buffer swap).
class KTEAGLView
{
public:
    // Headless surface of width x height pixels; null, with a logged reason, when EGL gives no context.
    static std::unique_ptr<KTEAGLView> createHeadless(int width, int height,
                                                      const KTEAGLViewFormat& format);
    // Window titled `title`; null, with a logged reason, when there is no display or no GLES context.
    static std::unique_ptr<KTEAGLView> createWindowed(const std::string& title, int width,
                                                      int height, const KTEAGLViewFormat& format);

    virtual ~KTEAGLView();
    KTEAGLView(const KTEAGLView&) = delete;
    KTEAGLView& operator=(const KTEAGLView&) = delete;

    // Pixels per point of the surface: 1 unless the platform reports a denser display. Native
    // views laid over the GL view are placed in points.
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float scale)
    {
        if (scale > 0)
            _contentScaleFactor = scale;
    }

    // Makes this surface's context current (the engine draws on the main thread with it current).
    bool makeCurrent();

    // Surface size in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

    // The framebuffer a frame is drawn into: the offscreen one when headless (the multisampled one
    // when multisampling), 0 for a window.
    virtual GLuint getDefaultFramebuffer() const = 0;
    // The framebuffer that holds the finished frame, for reading back; the drawing one unless a
    // multisampled frame is resolved into another.
    virtual GLuint getResolvedFramebuffer() const { return getDefaultFramebuffer(); }
    // Makes the resolved framebuffer hold what was drawn so far, so it can be read during a frame as
    // after one, and returns it. The drawing framebuffer stays bound.
    virtual GLuint resolveFrame() { return getResolvedFramebuffer(); }

    // Ends a frame: resolves a multisampled frame, lets GL drop the depth and stencil contents it
    // need not keep, then hands it over to be shown.
    void swapBuffers();

    GLenum getPixelFormat() const { return _format.pixelFormat; }
    GLenum getDepthFormat() const { return _format.depthFormat; }
    // False when multisampling was not asked for or could not be had.
    virtual bool isMultiSampling() const { return _format.multiSampling; }
    virtual bool isWindowed() const = 0;

    // Takes the input that arrived since the last call. A headless surface has none.
    virtual void pollInput(const KTEAGLViewInput& input) {}

protected:
    explicit KTEAGLView(const KTEAGLViewFormat& format);

    virtual bool makeContextCurrent() = 0;
    // How this back end looks up extension entry points.
    virtual GLDispatch::ProcResolver procResolver() const = 0;
    // Shows the frame handed over last (a window's swap; headless, waiting for its pixels). The
    // presenter calls it, at the end of the frame or at the next GL call.
    virtual void showFrame() = 0;
    // Hands the frame over to the presenter, which shows it at once or leaves it.
    virtual void handOverFrame() { _presenter.present(); }
    // How the presenter leaves a frame it does not show at once (FramePresenter::leaveFramesBy).
    void leaveFramesBy(std::function<void()> leave) { _presenter.leaveFramesBy(std::move(leave)); }

    KTEAGLViewFormat _format;
    float _contentScaleFactor = 1.0f;

private:
    FramePresenter _presenter;
};

} // namespace kite
