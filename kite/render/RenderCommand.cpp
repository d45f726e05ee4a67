#include "kite/render/RenderCommand.h"

#include "kite/scene/Camera.h"

namespace kite {

void RenderCommand::init(float globalZOrder, const Mat4& modelViewTransform, std::uint32_t flags)
{
    _globalOrder = globalZOrder;
    if (flags & FLAGS_RENDER_AS_3D)
    {
        if (Camera* camera = Camera::getVisitingCamera())
            _depth = camera->getDepthInView(modelViewTransform);
        _is3D = true;
    }
    else
    {
        _is3D = false;
        _depth = 0.0f;
    }
}

} // namespace kite
