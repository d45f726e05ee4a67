#include "kite/platform/linux/SDLWindowView.h"

#include "kite/runtime/Log.h"

#include <SDL.h>

namespace kite {

namespace {

void* resolveWithSDL(const char* name)
{
    return SDL_GL_GetProcAddress(name);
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
}

} // namespace

std::unique_ptr<SDLWindowView> SDLWindowView::create(const std::string& title, int width, int height,
                                                     const KTEAGLViewFormat& format)
{
    std::unique_ptr<SDLWindowView> view(new SDLWindowView(format));
    if (!view->openWindow(title, width, height) || !view->makeCurrent())
    {
        return nullptr;
    }
    return view;
}

SDLWindowView::SDLWindowView(const KTEAGLViewFormat& format) : KTEAGLView(format)
{
}

SDLWindowView::~SDLWindowView()
{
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        log("SDLWindowView: cannot open a window, no display: %s", SDL_GetError());
        return false;
    }
    _videoStarted = true;
    requestContextAttributes(_format);
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_window == nullptr)
    {
        log("SDLWindowView: cannot create a window: %s", SDL_GetError());
        return false;
    }
    _context = SDL_GL_CreateContext(_window);
    if (_context == nullptr)
    {
        log("SDLWindowView: cannot create an OpenGL ES 2 context: %s", SDL_GetError());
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

void SDLWindowView::present()
{
    SDL_GL_SwapWindow(_window);
}

} // namespace kite
