#include "kite/scene/Node.h"

#include "kite/render/Renderer.h"
#include "kite/runtime/PrefetchRange.h"
#include "kite/scene/VisitModelView.h"
#include "kite/scene/Camera.h"

#include <cstddef>

namespace kite {

// ---- visit and draw --------------------------------------------------------------------------

void Node::draw(Renderer*, const Mat4&, uint32_t)
{
}

// The no-argument forms draw with the window's renderer: scripts and older code call them.
void Node::draw()
{
    if (Renderer* renderer = Renderer::windowRendererFor("Node::draw"))
        draw(renderer, _modelViewTransform, TRANSFORM_DIRTY_BIT);
}

void Node::visit()
{
    if (Renderer* renderer = Renderer::windowRendererFor("Node::visit"))
        visit(renderer, renderer->getMatrixStack().get(MatrixStackType::MODELVIEW),
              TRANSFORM_DIRTY_BIT);
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // An invisible subtree is neither drawn nor refreshed; its dirty flags wait for it.
    if (!_visible)
        return;

    uint32_t flags = processParentFlags(parentTransform, parentFlags);

    // Code that reads the model-view stack while drawing sees this node's matrix.
    const VisitModelView modelView(renderer, _modelViewTransform);
    visitChildrenAndSelf(renderer, flags);
}

void Node::visitChildrenAndSelf(Renderer* renderer, uint32_t flags)
{
    bool drawSelf = isVisitableByVisitingCamera(renderer);
    if (!_children.empty())
    {
        sortAllChildren();
        // Children behind the node (negative local Z) first; the count is read again each time
        // because a visit may change the list.
        ssize_t i = 0;
        for (; i < _children.size(); ++i)
        {
            Node* child = _children.at(i);
            if (!child || child->_localZOrder >= 0)
                break;
            prefetchChildAfter(i);
            child->visit(renderer, _modelViewTransform, flags);
        }
        if (drawSelf)
            draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); ++i)
        {
            prefetchChildAfter(i);
            _children.at(i)->visit(renderer, _modelViewTransform, flags);
        }
    }
    else if (drawSelf)
    {
        draw(renderer, _modelViewTransform, flags);
    }
}

void Node::prefetchForVisit() const
{
    constexpr std::size_t subclassPerFrameBytes = 256;
    prefetchRange(this, 1);
    const auto* perFrame = reinterpret_cast<const char*>(&_rotationQuat);
    const auto* end = reinterpret_cast<const char*>(this) + sizeof(Node) + subclassPerFrameBytes;
    prefetchRange(perFrame, static_cast<std::size_t>(end - perFrame));
}

void Node::prefetchChildAfter(ssize_t index) const
{
    // A visit of a drawn child takes about as long as its lines take to arrive from memory.
    constexpr ssize_t childrenAhead = 4;
    if (index + childrenAhead < _children.size())
    {
        if (const Node* ahead = _children.at(index + childrenAhead))
            ahead->prefetchForVisit();
    }
}

// Outside a scene's camera passes (a node visited on its own) every node is drawn.
bool Node::isVisitableByVisitingCamera(const Renderer* renderer) const
{
    const Camera* camera = renderer ? renderer->getFrameState().camera : nullptr;
    return !camera || (camera->getCameraFlag() & _cameraMask) != 0;
}

void Node::setCameraMask(unsigned short mask, bool applyChildren)
{
    _cameraMask = mask;
    if (!applyChildren)
        return;
    for (Node* child : _children)
        child->setCameraMask(mask, true);
}

} // namespace kite
