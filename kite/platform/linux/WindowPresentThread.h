#pragma once

#include "kite/platform/GL.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

struct SDL_Window;

namespace kite {

// Swaps a window's buffers on a thread of its own, so that the main thread does not wait for the
// rasterizer to finish a frame and for the window system to take it.
//
// A software rasterizer draws a frame on its own threads once the frame is flushed, and a swap waits
// for them. Swapped here, the main thread goes on with the next frame's update, visit and draws
// while the last frame is rasterized and shown; only its flush must wait, since the next frame's
// pixels go into the buffer the swap reads. The thread swaps with a context of its own that shares
// the main context's objects, so it can wait for the main context's fence.
class WindowPresentThread
{
public:
    // Starts the thread with `presentContext` (an SDL context of `window` that shares objects with
    // the main context and is current nowhere; the thread owns it from now on). Null, with a
    // logged reason, when the thread cannot make it current or it lacks fences.
    static std::unique_ptr<WindowPresentThread> start(SDL_Window* window, void* presentContext);
    // Shows the frame still handed over, then stops.
    ~WindowPresentThread();
    WindowPresentThread(const WindowPresentThread&) = delete;
    WindowPresentThread& operator=(const WindowPresentThread&) = delete;

    // On the main thread: swaps once GL reaches `drawn`, a fence the main context put after the
    // frame and flushed. The thread deletes it.
    void show(GLsync drawn);
    // Waits until the frame handed over last is in the window.
    void waitUntilShown();
    // Held around each swap. The main thread's GL calls must hold it too, since any of them may
    // find the window resized and replace the buffers a swap reads (GLDispatch::holdDuringEveryCall).
    std::mutex& windowBuffers() { return _windowBuffers; }

private:
    enum class State
    {
        Starting,
        Running,
        Failed,
    };

    WindowPresentThread(SDL_Window* window, void* presentContext);
    void run();
    void presentUntilStopped();
    bool takeContext();
    void swapWhenDrawn(GLsync drawn);

    SDL_Window* _window;
    void* _context;
    // The thread's own entry points: the engine's GL door counts and orders the main thread's
    // calls, and must not see these.
    GLenum (*_clientWaitSync)(GLsync, GLbitfield, std::uint64_t) = nullptr;
    void (*_deleteSync)(GLsync) = nullptr;

    std::mutex _mutex;
    std::condition_variable _changed;
    State _state = State::Starting;
    bool _stopping = false;
    // A frame handed over and not yet taken, and whether one is being swapped.
    GLsync _handedOver = nullptr;
    bool _swapping = false;

    std::mutex _windowBuffers;
    std::thread _thread;
};

} // namespace kite
