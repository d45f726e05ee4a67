#pragma once

#include <EGL/egl.h>

namespace kite {

// Puts back, when it ends, the EGL context that was current when it began. A view made or dropped
// while another view draws (a script's extra view, say) must not leave that one drawing into
// nothing. Nothing is put back when no context was current; a kept context that was the one going
// away is refused by EGL, which leaves none current.
class CurrentContextKeeper
{
public:
    CurrentContextKeeper();
    ~CurrentContextKeeper();
    CurrentContextKeeper(const CurrentContextKeeper&) = delete;
    CurrentContextKeeper& operator=(const CurrentContextKeeper&) = delete;

private:
    EGLDisplay _display;
    EGLSurface _draw;
    EGLSurface _read;
    EGLContext _context;
};

} // namespace kite
