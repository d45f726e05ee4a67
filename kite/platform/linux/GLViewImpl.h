#pragma once

#include "kite/platform/GLView.h"
#include "kite/platform/linux/KTEAGLView.h"

#include <functional>
#include <memory>
#include <string>

namespace kite {

// The Linux GLView: wraps one KTEAGLView surface, headless from the create functions, or a
// desktop window through createWindowed.
class GLViewImpl : public GLView
{
public:
    // Surface formats derived from the context attributes by convertAttrs; they only ever upgrade from
    // 16-bit colour and 16-bit depth.
    static GLenum _pixelFormat;
    static GLenum _depthFormat;
    // Samples per pixel of new surfaces; 0 (the default) draws without multisampling.
    static unsigned _multisamplingCount;

    // The frame size of createWithFullScreen when there is no screen to measure (headless).
    static const Size kHeadlessScreenSize;

    // The view name is accepted and not used. The headless surface keeps the rectangle's pixel size
    // and the zoom factor is kept. Each returns an autoreleased view whose isOpenGLReady is false
    // when no surface could be made.
    static GLViewImpl* create(const std::string& viewName);
    static GLViewImpl* createWithFullScreen(const std::string& viewName);
    static GLViewImpl* createWithRect(const std::string& viewName, const Rect& rect,
                                      float frameZoomFactor = 1.0f);
    // A window; null, with the reason logged, when none can be opened.
    static GLViewImpl* createWindowed(const std::string& viewName, const Rect& rect);
    // Wraps a surface made by the caller; null when `view` is null.
    static GLViewImpl* createWithEAGLView(std::unique_ptr<KTEAGLView> view);

    // Upgrades _pixelFormat to RGBA8 for 8/8/8/8 colour, and _depthFormat to packed depth 24 + stencil 8
    // for depth 24 with stencil 8.
    static void convertAttrs();

    // Ends the live touches before the surface goes.
    void end() override;
    bool isOpenGLReady() override { return _eaglView != nullptr; }
    void setFrameZoomFactor(float zoomFactor) override { _frameZoomFactor = zoomFactor; }
    float getFrameZoomFactor() const override { return _frameZoomFactor; }
    void swapBuffers() override;
    // There is no on-screen keyboard on a desktop: opening makes the view take typed text (SDL's
    // text input) and announces a keyboard of no height at the bottom of the view, so delegates
    // see the usual will-show, did-show (will-hide, did-hide on closing) and never move.
    void setIMEKeyboardState(bool open) override;
    // Sets both scales; the design resolution and the viewport are not recomputed.
    bool setContentScaleFactor(float scale) override;
    float getContentScaleFactor() const override { return 1.0f; }
    bool isRetinaDisplay() const override { return getContentScaleFactor() == 2.0f; }
    KTEAGLView* getEAGLView() const override { return _eaglView.get(); }
    GLuint getDefaultFramebuffer() const override;
    GLuint resolveFrame() override;
    // Turns the surface's pointer input into touches, and its keys and mouse into keyboard and
    // mouse events; losing the focus cancels the live touches. Window events go to the
    // window-event handler.
    void pollEvents() override;
    // Who follows the window's life cycle (the application shell); an empty handler drops them.
    void setWindowEventHandler(const std::function<void(KTEAGLViewWindowEvent)>& handler)
    {
        _windowEventHandler = handler;
    }

private:
    GLViewImpl() = default;
    // Puts back the context that was current before, unless it was this view's own.
    ~GLViewImpl() override;
    static GLViewImpl* createWithSurface(std::unique_ptr<KTEAGLView> view);
    // The view name titles a window; the view itself keeps no name.
    static std::unique_ptr<KTEAGLView> openSurface(const std::string& title, const Rect& rect,
                                                   bool windowed);

    std::unique_ptr<KTEAGLView> _eaglView;
    std::function<void(KTEAGLViewWindowEvent)> _windowEventHandler;
    float _frameZoomFactor = 1.0f;
};

} // namespace kite
