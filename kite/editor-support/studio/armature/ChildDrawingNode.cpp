#include "kite/editor-support/studio/armature/ChildDrawingNode.h"

#include "kite/runtime/FrameLoop.h"

namespace studio {

void ChildDrawingNode::visit(kite::Renderer* renderer, const kite::Mat4& parentTransform,
                             uint32_t parentFlags)
{
    if (!_visible || !isVisitableByVisitingCamera())
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(kite::MatrixStackType::MODELVIEW);
    _director->loadMatrix(kite::MatrixStackType::MODELVIEW, _modelViewTransform);
    sortAllChildren();
    draw(renderer, _modelViewTransform, flags);
    _director->popMatrix(kite::MatrixStackType::MODELVIEW);
}

} // namespace studio
