/*
 * Takes one GL error code per call and turns it into a log line and a false result.
 */
#include "kite/platform/GLErrorCheck.h"

#include "kite/platform/GL.h"
#include "kite/runtime/Log.h"

namespace kite {

bool checkGLError(const char* where, int line)
{
    const GLenum error = gl::GetError();
    if (error != GL_NO_ERROR)
    {
        log("OpenGL error 0x%04X in %s %d", error, where, line);
        return false;
    }
    return true;
}

} // namespace kite
