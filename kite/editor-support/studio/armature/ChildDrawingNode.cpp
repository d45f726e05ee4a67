/*
 * Calls draw once with the node's model-view matrix on top of the renderer's stack, and pops it
 * afterwards so that nodes visited later find the stack unchanged.
 */
#include "kite/editor-support/studio/armature/ChildDrawingNode.h"

#include "kite/render/Renderer.h"

#include "kite/runtime/FrameLoop.h"

namespace studio {

void ChildDrawingNode::visit(kite::Renderer* renderer, const kite::Mat4& parentTransform,
                             uint32_t parentFlags)
{
    if (!_visible || !isVisitableByVisitingCamera(renderer))
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->getMatrixStack().push(kite::MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(kite::MatrixStackType::MODELVIEW, _modelViewTransform);
    // Comes before draw, which goes through the children in their list order.
    sortAllChildren();
    draw(renderer, _modelViewTransform, flags);
    renderer->getMatrixStack().pop(kite::MatrixStackType::MODELVIEW);
}

} // namespace studio
