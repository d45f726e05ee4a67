/*
 * Hands out one vector drawing context: a context put in place wins, otherwise one is made on
 * first request and kept until purged, and a purge leaves the one put in place untouched.
 */
#include "kite/scene/vector/NVGNode.h"

#include "kite/scene/vector/NVG.h"

namespace kite::extension {

namespace {

NVGcontext* drawingContext = nullptr;
NVGcontext* contextInPlace = nullptr;

} // namespace

NVGcontext* NVGNode::getSharedContext()
{
    if (contextInPlace)
        return contextInPlace;
    if (!drawingContext)
        drawingContext = nvgCreateGLES2(NVG_ANTIALIAS | NVG_STENCIL_STROKES);
    return drawingContext;
}

void NVGNode::setSharedContext(NVGcontext* context)
{
    contextInPlace = context;
}

void NVGNode::purgeSharedContext()
{
    nvgDelete(drawingContext);
    drawingContext = nullptr;
}

} // namespace kite::extension
