#include "kite/platform/linux/SDLWindowView.h"

#include "kite/platform/Device.h"
#include "kite/platform/linux/DisplayConnection.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/platform/linux/SDLKeyMapping.h"
#include "kite/runtime/Log.h"

#include <SDL.h>

#include <cstdio>
#include <limits>
#include <vector>

namespace kite {

namespace {

// An OpenGL ES 3 enumerant; the ES 2 headers do not have it.
constexpr GLenum kSyncGPUCommandsComplete = 0x9117;

// Fences are OpenGL ES 3; a proc-address lookup may hand out an entry point for any name.
bool contextHasFences()
{
    const auto* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
    int major = 0;
    return GLDispatch::hasEntryPoint(GLFunction::FenceSync) && version != nullptr
           && std::sscanf(version, "OpenGL ES %d", &major) == 1 && major >= 3;
}

void* resolveWithSDL(const char* name)
{
    return SDL_GL_GetProcAddress(name);
}

void deliverWindowEvent(Uint8 sdlEvent, const KTEAGLViewInput& input)
{
    if (!input.windowEvent)
    {
        return;
    }
    switch (sdlEvent)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        input.windowEvent(KTEAGLViewWindowEvent::FOCUS_LOST);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        input.windowEvent(KTEAGLViewWindowEvent::FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        input.windowEvent(KTEAGLViewWindowEvent::MINIMIZED);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        input.windowEvent(KTEAGLViewWindowEvent::RESTORED);
        break;
    case SDL_WINDOWEVENT_CLOSE:
        input.windowEvent(KTEAGLViewWindowEvent::CLOSE);
        break;
    default:
        break;
    }
}

void requestContextAttributes(const KTEAGLViewFormat& format)
{
    const bool rgba8 = format.pixelFormat == GL_RGBA8_OES;
    const bool depthStencil = format.depthFormat == GL_DEPTH24_STENCIL8_OES;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgba8 ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgba8 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgba8 ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, rgba8 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthStencil ? 24 : (format.depthFormat == 0 ? 0 : 16));
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, depthStencil ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, format.multiSampling ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES,
                        format.multiSampling ? static_cast<int>(format.numberOfSamples) : 0);
}

} // namespace

std::unique_ptr<SDLWindowView> SDLWindowView::create(const std::string& title, int width,
                                                     int height, const KTEAGLViewFormat& format)
{
    std::unique_ptr<SDLWindowView> view(new SDLWindowView(format));
    if (!view->openWindow(title, width, height) || !view->makeCurrent())
    {
        return nullptr;
    }
    view->startPresentThread();
    return view;
}

SDLWindowView::SDLWindowView(const KTEAGLViewFormat& format)
    : KTEAGLView(format)
{
}

SDLWindowView::~SDLWindowView()
{
    GLDispatch::runPendingNow();
    // The guard goes with the thread.
    if (_presentThread)
        GLDispatch::holdDuringEveryCall(nullptr);
    // Shows the frame still handed over before either context goes.
    _presentThread.reset();
    if (_presentContext != nullptr)
        SDL_GL_DeleteContext(_presentContext);
    if (_context != nullptr)
    {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr)
    {
        SDL_DestroyWindow(_window);
    }
    if (_videoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool SDLWindowView::openWindow(const std::string& title, int width, int height)
{
    // SDL would keep the screen awake for as long as its video runs; the screen may sleep unless
    // the game asks otherwise.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        log("SDLWindowView: cannot open a window, no display: %s", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    if (!DisplayConnection::videoShowsWindows())
    {
        const std::string display = DisplayConnection::namedDisplay();
        if (display.empty())
            log("SDLWindowView: cannot open a window: no display");
        else
            log("SDLWindowView: cannot open a window: the display %s does not answer",
                display.c_str());
        return false;
    }
    Device::setKeepScreenOn(Device::isKeepScreenOn());
    if (_format.multiSampling && openWithConfig(title, width, height))
    {
        int samples = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        log("SDLWindowView: a window drawn with %d samples per pixel", samples);
        return true;
    }
    if (_format.multiSampling)
    {
        // Not every display offers a multisampled config; the game still runs without one.
        log("SDLWindowView: no multisampled config for %u samples (%s); opening without",
            _format.numberOfSamples, SDL_GetError());
        _format.multiSampling = false;
        _format.numberOfSamples = 0;
    }
    return openWithConfig(title, width, height);
}

bool SDLWindowView::openWithConfig(const std::string& title, int width, int height)
{
    requestContextAttributes(_format);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr)
    {
        log("SDLWindowView: cannot create a window: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr)
    {
        log("SDLWindowView: cannot create an OpenGL ES 2 context: %s", SDL_GetError());
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return false;
    }
    return true;
}

int SDLWindowView::getWidth() const
{
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int SDLWindowView::getHeight() const
{
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

bool SDLWindowView::makeContextCurrent()
{
    return SDL_GL_MakeCurrent(_window, _context) == 0;
}

GLDispatch::ProcResolver SDLWindowView::procResolver() const
{
    return resolveWithSDL;
}

const intptr_t SDLWindowView::kMousePointerId = std::numeric_limits<intptr_t>::min();

void SDLWindowView::pollInput(const KTEAGLViewInput& input)
{
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(_window, &windowWidth, &windowHeight);
    const int drawableWidth = getWidth();
    const int drawableHeight = getHeight();
    const float pixelsPerWindowX =
        windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    const float pixelsPerWindowY =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    deliverQueuedEvents(input, pixelsPerWindowX, pixelsPerWindowY, drawableWidth, drawableHeight);
}

void SDLWindowView::deliverQueuedEvents(const KTEAGLViewInput& input, float pixelsPerWindowX,
                                        float pixelsPerWindowY, int drawableWidth,
                                        int drawableHeight)
{
    std::vector<SDL_Event> controllerNews;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type >= SDL_CONTROLLERDEVICEADDED && event.type <= SDL_CONTROLLERDEVICEREMAPPED)
        {
            controllerNews.push_back(event);
            continue;
        }
        deliverEvent(event, input, pixelsPerWindowX, pixelsPerWindowY, drawableWidth,
                     drawableHeight);
    }
    // Queued again, in their order, for the connection handler; dropped once nobody observes
    // controllers, as SDL reports them no more.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    for (SDL_Event& news : controllerNews)
        SDL_PushEvent(&news);
}

namespace {

// The keys an on-screen keyboard would send as text edits, while the view takes text.
void deliverEditingKey(SDL_Keycode key)
{
    KTEAGLViewTextInput& textInput = KTEAGLViewTextInput::shared();
    if (!textInput.isFirstResponder())
        return;
    if (key == SDLK_BACKSPACE)
        textInput.deleteBackward();
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        textInput.insertText("\n");
}

void deliverKey(const SDL_KeyboardEvent& key, const KTEAGLViewInput& input)
{
    const EventKeyboard::KeyCode code = SDLKeyMapping::keyCodeOf(key.keysym.sym);
    if (input.key && code != EventKeyboard::KeyCode::KEY_NONE)
        input.key(code, key.type == SDL_KEYDOWN);
}

// SDL counts the buttons 1 left, 2 middle, 3 right, then the side buttons; the engine 0 left,
// 1 right, 2 middle, then the others in SDL's order.
int mouseButtonOf(Uint8 sdlButton)
{
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT:
        return EventMouse::BUTTON_LEFT;
    case SDL_BUTTON_RIGHT:
        return EventMouse::BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE:
        return EventMouse::BUTTON_MIDDLE;
    default:
        return sdlButton - 1;
    }
}

// The engine's lowest-numbered button among those held in SDL's button mask, -1 when none is.
int firstHeldButton(Uint32 state)
{
    for (const Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE})
        if ((state & SDL_BUTTON(button)) != 0)
            return mouseButtonOf(button);
    for (Uint8 button = SDL_BUTTON_X1; button <= 32; ++button)
        if ((state & SDL_BUTTON(button)) != 0)
            return mouseButtonOf(button);
    return EventMouse::BUTTON_UNSET;
}

} // namespace

void SDLWindowView::deliverEvent(const SDL_Event& event, const KTEAGLViewInput& input,
                                 float pixelsPerWindowX, float pixelsPerWindowY, int drawableWidth,
                                 int drawableHeight)
{
    auto pointer = [&](const std::function<void(intptr_t, float, float)>& phase, Sint32 x,
                       Sint32 y) {
        if (phase)
        {
            phase(kMousePointerId, x * pixelsPerWindowX, y * pixelsPerWindowY);
        }
    };
    auto mouse = [&](EventMouse::MouseEventType type, int button, Sint32 x, Sint32 y,
                     float scrollX = 0, float scrollY = 0) {
        if (input.mouse)
        {
            input.mouse(KTEAGLViewMouse{type, button, x * pixelsPerWindowX, y * pixelsPerWindowY,
                                        scrollX, scrollY});
        }
    };
    auto finger = [&](const std::function<void(intptr_t, float, float)>& phase) {
        if (phase)
        {
            phase(static_cast<intptr_t>(event.tfinger.fingerId), event.tfinger.x * drawableWidth,
                  event.tfinger.y * drawableHeight);
        }
    };
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
            pointer(down ? input.began : input.ended, event.button.x, event.button.y);
        mouse(down ? EventMouse::MouseEventType::MOUSE_DOWN : EventMouse::MouseEventType::MOUSE_UP,
              mouseButtonOf(event.button.button), event.button.x, event.button.y);
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            break;
        if ((event.motion.state & SDL_BUTTON_LMASK) != 0)
            pointer(input.moved, event.motion.x, event.motion.y);
        mouse(EventMouse::MouseEventType::MOUSE_MOVE, firstHeldButton(event.motion.state),
              event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            break;
        // SDL's y grows away from the user; the engine's, as view y, towards the user.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        mouse(EventMouse::MouseEventType::MOUSE_SCROLL, EventMouse::BUTTON_UNSET,
              event.wheel.mouseX, event.wheel.mouseY, flip * event.wheel.preciseX,
              -flip * event.wheel.preciseY);
        break;
    }
    case SDL_FINGERDOWN:
        finger(input.began);
        break;
    case SDL_FINGERMOTION:
        finger(input.moved);
        break;
    case SDL_FINGERUP:
        finger(input.ended);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input.focusLost)
        {
            input.focusLost();
        }
        deliverWindowEvent(event.window.event, input);
        break;
    case SDL_QUIT:
        if (input.windowEvent)
        {
            input.windowEvent(KTEAGLViewWindowEvent::CLOSE);
        }
        break;
    case SDL_TEXTEDITING:
        KTEAGLViewTextInput::shared().setMarkedText(event.edit.text);
        break;
    case SDL_TEXTINPUT:
        KTEAGLViewTextInput::shared().insertText(event.text.text);
        break;
    case SDL_KEYDOWN:
        // A key that types text reaches both the text input and the keyboard listeners.
        deliverEditingKey(event.key.keysym.sym);
        deliverKey(event.key, input);
        break;
    case SDL_KEYUP:
        deliverKey(event.key, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        // A controller's direction pad drives the screens as a direction-pad key would.
        const EventKeyboard::KeyCode code =
            SDLKeyMapping::keyCodeOfControllerButton(event.cbutton.button);
        if (input.key && code != EventKeyboard::KeyCode::KEY_NONE)
            input.key(code, event.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    default:
        break;
    }
}

void SDLWindowView::showFrame()
{
    SDL_GL_SwapWindow(_window);
}

void SDLWindowView::handOverFrame()
{
    // The presenter's flush sets the rasterizer to work on this frame in the buffer the last swap
    // reads, so that swap comes first.
    if (_presentThread)
        _presentThread->waitUntilShown();
    KTEAGLView::handOverFrame();
}

void SDLWindowView::handToPresentThread()
{
    // After the flush that handed the frame to GL: the fence follows it, and needs a flush of its
    // own to be seen from the other context.
    GLsync drawn = gl::FenceSync(kSyncGPUCommandsComplete, 0);
    gl::Flush();
    _presentThread->show(drawn);
}

void SDLWindowView::startPresentThread()
{
    // A multisampled window's samples are resolved as the drawing context flushes at the swap, so
    // its frames are swapped where they are drawn.
    if (_format.multiSampling || !contextHasFences())
        return;
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    _presentContext = SDL_GL_CreateContext(_window);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (_presentContext == nullptr)
    {
        log("SDLWindowView: no second context to swap from (%s); frames are swapped on the main "
            "thread",
            SDL_GetError());
        return;
    }
    // SDL made the new context current; the drawing context is the main thread's.
    makeContextCurrent();
    _presentThread = WindowPresentThread::start(_window, _presentContext);
    // Either the main thread swaps at once, or the present thread swaps and the main thread goes
    // on with the next frame, whose flush waits for that swap (handOverFrame).
    if (_presentThread)
    {
        GLDispatch::holdDuringEveryCall(&_presentThread->windowBuffers());
        leaveFramesBy([this] { handToPresentThread(); });
    }
    else
        log("SDLWindowView: frames are swapped on the main thread");
}

} // namespace kite
