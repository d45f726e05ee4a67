/*
 * Runs the present loop behind a hand-over slot for one frame. start() waits until the new thread
 * has taken its context or failed; after that show() fills the slot, the loop empties it, waits
 * for the fence and swaps, and waitUntilShown() blocks until the slot is empty and no swap is
 * running. One mutex guards the state, the stop flag, the slot and the swapping flag, and one
 * condition variable serves every wait on them. A second mutex covers just the swap itself.
 */
#include "kite/platform/linux/WindowPresentThread.h"

#include "kite/runtime/Log.h"

#include <SDL.h>

#include <cstdint>

namespace kite {

namespace {

// OpenGL ES 3 enumerants; the ES 2 headers do not have them.
constexpr GLbitfield kSyncFlushCommands = 0x00000001;
// The fence wait counts in nanoseconds, so all bits set means 2^64 - 1 of them, about 584 years.
constexpr std::uint64_t kForever = ~std::uint64_t(0);

template <class Function>
bool resolve(Function* function, const char* name)
{
    *function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return *function != nullptr;
}

} // namespace

std::unique_ptr<WindowPresentThread> WindowPresentThread::start(SDL_Window* window,
                                                                void* presentContext)
{
    std::unique_ptr<WindowPresentThread> presenter(new WindowPresentThread(window, presentContext));
    presenter->_thread = std::thread(&WindowPresentThread::run, presenter.get());
    std::unique_lock<std::mutex> lock(presenter->_mutex);
    presenter->_changed.wait(lock, [&] { return presenter->_state != State::Starting; });
    if (presenter->_state == State::Failed)
    {
        lock.unlock();
        presenter->_thread.join();
        return nullptr;
    }
    return presenter;
}

WindowPresentThread::WindowPresentThread(SDL_Window* window, void* presentContext)
    : _window(window)
    , _context(presentContext)
{
}

WindowPresentThread::~WindowPresentThread()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable())
        _thread.join();
}

void WindowPresentThread::show(GLsync drawn)
{
    {
        // One frame waits at most: the main thread waits for the last swap before it flushes.
        std::unique_lock<std::mutex> lock(_mutex);
        _changed.wait(lock, [this] { return _handedOver == nullptr; });
        _handedOver = drawn;
    }
    _changed.notify_all();
}

void WindowPresentThread::waitUntilShown()
{
    std::unique_lock<std::mutex> lock(_mutex);
    _changed.wait(lock, [this] { return _handedOver == nullptr && !_swapping; });
}

void WindowPresentThread::run()
{
    presentUntilStopped();
    // SDL keeps data per thread (the current context, the last error) and frees it by itself only
    // on the threads it starts.
    SDL_TLSCleanup();
}

void WindowPresentThread::presentUntilStopped()
{
    const bool taken = takeContext();
    std::unique_lock<std::mutex> lock(_mutex);
    _state = taken ? State::Running : State::Failed;
    _changed.notify_all();
    if (!taken)
        return;
    for (;;)
    {
        _changed.wait(lock, [this] { return _handedOver != nullptr || _stopping; });
        // An empty slot here means the stop flag ended the wait. Testing the slot and not the flag
        // lets a frame handed over before the stop still be swapped and its fence deleted.
        if (_handedOver == nullptr)
            break;
        GLsync drawn = _handedOver;
        // The slot is emptied and the swap marked under one lock, so waitUntilShown() cannot see a
        // moment between the two and return early. The lock is then dropped, so show() can queue
        // the next frame during the swap.
        _handedOver = nullptr;
        _swapping = true;
        lock.unlock();
        swapWhenDrawn(drawn);
        lock.lock();
        _swapping = false;
        _changed.notify_all();
    }
    lock.unlock();
    SDL_GL_MakeCurrent(_window, nullptr);
}

bool WindowPresentThread::takeContext()
{
    if (SDL_GL_MakeCurrent(_window, _context) != 0)
    {
        log("WindowPresentThread: cannot make the window's second context current: %s",
            SDL_GetError());
        return false;
    }
    if (!resolve(&_clientWaitSync, "glClientWaitSync") || !resolve(&_deleteSync, "glDeleteSync"))
    {
        log("WindowPresentThread: the GL context has no glClientWaitSync or glDeleteSync");
        SDL_GL_MakeCurrent(_window, nullptr);
        return false;
    }
    return true;
}

void WindowPresentThread::swapWhenDrawn(GLsync drawn)
{
    _clientWaitSync(drawn, kSyncFlushCommands, kForever);
    _deleteSync(drawn);
    // Taken only after the fence is reached: held during that wait, it would stall the main
    // thread's GL calls until the frame was rasterized.
    std::lock_guard<std::mutex> hold(_windowBuffers);
    SDL_GL_SwapWindow(_window);
}

} // namespace kite
