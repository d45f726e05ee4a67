#pragma once

#include "kite/platform/linux/KTEAGLView.h"
#include "kite/platform/linux/WindowPresentThread.h"

#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace kite {

// A GL surface in a desktop window: SDL2 creates the window and an OpenGL ES 2 context; the window's
// own framebuffer (0) is drawn into and a frame is presented by swapping buffers: where the context
// allows, on a thread of its own (WindowPresentThread) or on the main thread, whichever measures
// faster.
class SDLWindowView : public KTEAGLView
{
public:
    // Null, with SDL's reason logged, when there is no display, the display does not answer, or
    // there is no GLES context.
    static std::unique_ptr<SDLWindowView> create(const std::string& title, int width, int height,
                                                 const KTEAGLViewFormat& format);
    ~SDLWindowView() override;

    int getWidth() const override;
    int getHeight() const override;
    GLuint getDefaultFramebuffer() const override { return 0; }
    bool isWindowed() const override { return true; }
    // Whether the window has a present thread to swap its frames (its presenter may still swap a
    // frame on the main thread, when that measures faster).
    bool swapsOnAThreadOfItsOwn() const { return _presentThread != nullptr; }

    // A left-button press, drag and release, and every finger, become pointer contacts; every
    // button, move and wheel turn of the mouse also becomes a mouse event, and each key with an
    // engine key code a key event, as does each direction-pad button of an open game controller.
    // The mouse events SDL makes up from fingers are left out, as the fingers come on their own.
    // Focus, minimising, restoring and closing (or quitting) become window events.
    void pollInput(const KTEAGLViewInput& input) override;
    // Hands one SDL event to `input`. Mouse positions are in window coordinates and fingers in
    // fractions of the window; `pixelsPerWindowX/Y` and the drawable size turn both into pixels.
    static void deliverEvent(const SDL_Event& event, const KTEAGLViewInput& input,
                             float pixelsPerWindowX, float pixelsPerWindowY, int drawableWidth,
                             int drawableHeight);
    // Hands every event SDL has queued to `input` as deliverEvent does, but for the news of game
    // controllers arriving and leaving: the connection handler takes those later in the frame.
    static void deliverQueuedEvents(const KTEAGLViewInput& input, float pixelsPerWindowX,
                                    float pixelsPerWindowY, int drawableWidth, int drawableHeight);
    // The platform id of the mouse pointer, apart from every finger id.
    static const intptr_t kMousePointerId;

protected:
    bool makeContextCurrent() override;
    GLDispatch::ProcResolver procResolver() const override;
    void showFrame() override;
    void handOverFrame() override;

private:
    explicit SDLWindowView(const KTEAGLViewFormat& format);
    // Opens with a multisampled config when asked, else (or when none is offered) without.
    bool openWindow(const std::string& title, int width, int height);
    bool openWithConfig(const std::string& title, int width, int height);

    // Swaps on a thread of its own from now on when the context allows (WindowPresentThread).
    void startPresentThread();
    void handToPresentThread();

    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    // The context the present thread swaps with, and the thread; none when frames are swapped on
    // the main thread.
    void* _presentContext = nullptr;
    std::unique_ptr<WindowPresentThread> _presentThread;
};

} // namespace kite
