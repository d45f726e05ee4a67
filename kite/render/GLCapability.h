#pragma once

#include "kite/platform/GL.h"

namespace kite {

// Turns a GL capability (depth test, face culling...) on or off.
inline void setGLCapability(GLenum capability, bool enabled)
{
    if (enabled)
        gl::Enable(capability);
    else
        gl::Disable(capability);
}

} // namespace kite
