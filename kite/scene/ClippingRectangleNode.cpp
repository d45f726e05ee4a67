/*
 * Brackets a node's normal visit with two commands that set and restore the scissor box when the
 * renderer runs them. The first works out the world box, intersects it with a scissor already in
 * force and remembers that outer one in fields; the second reads those fields, so the two must run
 * as a pair around the children.
 */
#include "kite/scene/ClippingRectangleNode.h"

#include "kite/platform/GL.h"
#include "kite/platform/GLView.h"
#include "kite/render/Renderer.h"
#include "kite/platform/GLViewHolder.h"

#include <algorithm>

namespace kite {

ClippingRectangleNode* ClippingRectangleNode::create()
{
    auto* node = new ClippingRectangleNode();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion)
{
    ClippingRectangleNode* node = create();
    if (node)
        node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const Mat4& parentTransform,
                                  uint32_t parentFlags)
{
    // Both commands take the node's global Z order, so drawing queued between them with the same
    // order falls inside the clip.
    _beforeVisitCommand.init(_globalZOrder);
    _beforeVisitCommand.func = [this] { onBeforeVisitScissor(); };
    renderer->addCommand(&_beforeVisitCommand);
    Node::visit(renderer, parentTransform, parentFlags);
    _afterVisitCommand.init(_globalZOrder);
    _afterVisitCommand.func = [this] { onAfterVisitScissor(); };
    renderer->addCommand(&_afterVisitCommand);
}

// Only the origin goes through the full transform; the size is multiplied by each scale up the
// parent chain. A region 100 wide on a node scaled 2 under a parent scaled 0.5 stays 100 wide.
Rect ClippingRectangleNode::worldClippingBox() const
{
    float scaleX = _scaleX;
    float scaleY = _scaleY;
    for (const Node* ancestor = _parent; ancestor; ancestor = ancestor->getParent())
    {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    const Vec2 origin = convertToWorldSpace(_clippingRegion.origin);
    return Rect(origin.x, origin.y, _clippingRegion.size.width * scaleX,
                _clippingRegion.size.height * scaleY);
}

void ClippingRectangleNode::onBeforeVisitScissor()
{
    if (!_clippingEnabled)
        return;
    GLView* view = _glViewHolder->getOpenGLView();
    if (!view)
        return;
    Rect box = worldClippingBox();
    _outerScissorEnabled = view->isScissorEnabled();
    if (_outerScissorEnabled)
    {
        _outerScissorRect = view->getScissorRect();
        // The overlap runs from the larger minimum to the smaller maximum: 50 to 150 inside 0 to
        // 100 leaves 50 to 100. Boxes that do not meet would give a negative size, so it is held
        // at 0 and nothing shows.
        const float minX = std::max(box.getMinX(), _outerScissorRect.getMinX());
        const float minY = std::max(box.getMinY(), _outerScissorRect.getMinY());
        const float maxX = std::min(box.getMaxX(), _outerScissorRect.getMaxX());
        const float maxY = std::min(box.getMaxY(), _outerScissorRect.getMaxY());
        box = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
    }
    gl::Enable(GL_SCISSOR_TEST);
    view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
}

void ClippingRectangleNode::onAfterVisitScissor()
{
    if (!_clippingEnabled)
        return;
    GLView* view = _glViewHolder->getOpenGLView();
    if (!view)
        return;
    // With no outer scissor there is no box to return to, so the test is switched off.
    if (_outerScissorEnabled)
        view->setScissorInPoints(_outerScissorRect.origin.x, _outerScissorRect.origin.y,
                                 _outerScissorRect.size.width, _outerScissorRect.size.height);
    else
        gl::Disable(GL_SCISSOR_TEST);
}

} // namespace kite
