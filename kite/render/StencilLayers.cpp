#include "kite/render/StencilLayers.h"

#include "kite/platform/GL.h"
#include "kite/runtime/Log.h"

namespace kite {

namespace {
int currentLayer = -1;
} // namespace

int StencilLayers::open()
{
    return ++currentLayer;
}

void StencilLayers::close()
{
    --currentLayer;
}

int StencilLayers::current()
{
    return currentLayer;
}

bool StencilLayers::hasBitFor(int layer)
{
    GLint bits = 0;
    gl::GetIntegerv(GL_STENCIL_BITS, &bits);
    if (layer < bits)
        return true;
    static bool logged = false;
    if (!logged)
        log("Stencil clip nested %d deep, beyond the %d stencil bits: it clips by the enclosing "
            "clips only",
            layer + 1, int(bits));
    logged = true;
    return false;
}

} // namespace kite
