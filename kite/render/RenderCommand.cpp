#include "kite/render/RenderCommand.h"

#include "kite/runtime/Mat4.h"

namespace kite {

void RenderCommand::initAs3D(const Mat4& modelViewTransform)
{
    _is3D = true;
    _depthPending = true;
    // The depth needs the visiting camera's view, which the renderer holds when it takes the
    // command: keep the position until then, and last frame's depth meanwhile.
    _positionInModelView[0] = modelViewTransform.m[12];
    _positionInModelView[1] = modelViewTransform.m[13];
    _positionInModelView[2] = modelViewTransform.m[14];
}

void RenderCommand::computeDepthInView(const Mat4& view)
{
    _depthPending = false;
    _depth = -(view.m[2] * _positionInModelView[0] + view.m[6] * _positionInModelView[1]
               + view.m[10] * _positionInModelView[2] + view.m[14]);
}

} // namespace kite
