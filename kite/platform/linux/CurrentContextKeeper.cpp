/*
 * Records the calling thread's EGL display, surfaces and context on construction and makes them
 * current again on destruction if the context has changed.
 */
#include "kite/platform/linux/CurrentContextKeeper.h"

namespace kite {

CurrentContextKeeper::CurrentContextKeeper()
    : _display(eglGetCurrentDisplay())
    , _draw(eglGetCurrentSurface(EGL_DRAW))
    , _read(eglGetCurrentSurface(EGL_READ))
    , _context(eglGetCurrentContext())
{
}

CurrentContextKeeper::~CurrentContextKeeper()
{
    if (_context != EGL_NO_CONTEXT && eglGetCurrentContext() != _context)
        eglMakeCurrent(_display, _draw, _read, _context);
}

} // namespace kite
