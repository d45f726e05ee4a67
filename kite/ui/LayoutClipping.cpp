/*
 * Keeps a layout's content from drawing outside the layout's box, by stencil or by scissor test.
 * The setters hold one rectangle node while stencil clipping is on and redraw it at the layout's
 * size. The two visit methods run while render commands are queued: they put callback commands
 * before and after the content, and the GL state changes when the renderer runs those callbacks.
 * The scissor pair shares _scissorWasEnabled and _savedScissorRect, so the before callback has to
 * run first.
 */
#include "kite/platform/GLView.h"
#include "kite/render/Renderer.h"
#include "kite/platform/GLViewHolder.h"
#include "kite/scene/DrawNode.h"
#include "kite/ui/Layout.h"

#include <algorithm>

namespace kite::ui {

void Layout::setClippingEnabled(bool enabled)
{
    if (_clippingEnabled == enabled)
        return;
    _clippingEnabled = enabled;
    if (_clippingType != ClippingType::STENCIL)
        return;
    if (enabled)
    {
        _clippingStencil = DrawNode::create();
        // The stencil is not among the children, so a layout that is already running has to pass
        // enter and exit on to it here.
        if (_running)
            _clippingStencil->onEnter();
        _clippingStencil->retain();
        setStencilClippingSize();
    }
    else if (_clippingStencil)
    {
        if (_running)
            _clippingStencil->onExit();
        _clippingStencil->release();
        _clippingStencil = nullptr;
    }
}

void Layout::setClippingType(ClippingType type)
{
    if (_clippingType == type)
        return;
    const bool clipping = _clippingEnabled;
    // Switching off under the old type releases its stencil node, and switching on under the new
    // type creates one if needed; changing the type alone would leave the node behind or missing.
    setClippingEnabled(false);
    _clippingType = type;
    setClippingEnabled(clipping);
}

void Layout::setStencilClippingSize()
{
    if (!_clippingEnabled || _clippingType != ClippingType::STENCIL || !_clippingStencil)
        return;
    const Vec2 corners[] = {Vec2::ZERO, Vec2(_contentSize.width, 0),
                            Vec2(_contentSize.width, _contentSize.height),
                            Vec2(0, _contentSize.height)};
    const Color4F green(0, 1, 0, 1);
    // Shapes add up in a draw node, so without the clear a layout that shrank would still show
    // content across its old box.
    _clippingStencil->clear();
    _clippingStencil->drawPolygon(corners, 4, green, 0, green);
}

// ---- stencil ----------------------------------------------------------------------------------

void Layout::stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform,
                                  uint32_t parentFlags)
{
    if (!isVisitableByVisitingCamera(renderer))
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);

    // One group, so the clip and its content are drawn together at this node's place.
    if (!_groupCommand || _groupCommandRenderer != renderer)
    {
        _groupCommand = std::make_unique<GroupCommand>(renderer);
        _groupCommandRenderer = renderer;
    }
    _groupCommand->init(_globalZOrder);
    renderer->addCommand(_groupCommand.get());
    renderer->pushGroup(_groupCommand->getRenderQueueID());

    // The renderer gets the addresses of these commands and calls func after this method has
    // returned, so they are members and not locals.
    _beforeVisitCmdStencil.init(_globalZOrder);
    _beforeVisitCmdStencil.func = [this, renderer] { _stencilClip.beforeShape(renderer); };
    renderer->addCommand(&_beforeVisitCmdStencil);
    _clippingStencil->visit(renderer, _modelViewTransform, flags);
    _afterDrawStencilCmd.init(_globalZOrder);
    _afterDrawStencilCmd.func = [this] { _stencilClip.afterShape(); };
    renderer->addCommand(&_afterDrawStencilCmd);

    visitChildrenAndSelf(renderer, flags);

    _afterVisitCmdStencil.init(_globalZOrder);
    _afterVisitCmdStencil.func = [this] { _stencilClip.afterContent(); };
    renderer->addCommand(&_afterVisitCmdStencil);

    renderer->popGroup();
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

// ---- scissor ----------------------------------------------------------------------------------

void Layout::scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform,
                                  uint32_t parentFlags)
{
    _beforeVisitCmdScissor.init(_globalZOrder);
    _beforeVisitCmdScissor.func = [this] { onBeforeVisitScissor(); };
    renderer->addCommand(&_beforeVisitCmdScissor);
    // The renderers were refitted already by this layout's visit.
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
    _afterVisitCmdScissor.init(_globalZOrder);
    _afterVisitCmdScissor.func = [this] { onAfterVisitScissor(); };
    renderer->addCommand(&_afterVisitCmdScissor);
}

void Layout::onBeforeVisitScissor()
{
    GLView* view = _glViewHolder->getOpenGLView();
    // An enclosing scissor box (another layout's, or a clipping node's) keeps bounding the content.
    _scissorWasEnabled = view->isScissorEnabled();
    Rect box = getClippingRect();
    if (_scissorWasEnabled)
    {
        _savedScissorRect = view->getScissorRect();
        // With an outer box from x 0 to 100 and an own box from 60 to 160, drawing is limited to
        // 60 to 100.
        box = box.intersection(_savedScissorRect);
    }
    gl::Enable(GL_SCISSOR_TEST);
    view->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
}

void Layout::onAfterVisitScissor()
{
    if (_scissorWasEnabled)
    {
        // The test stays on for the enclosing box; disabling it here would let the rest of the
        // outer content spill out.
        _glViewHolder->getOpenGLView()->setScissorInPoints(
            _savedScissorRect.origin.x, _savedScissorRect.origin.y, _savedScissorRect.size.width,
            _savedScissorRect.size.height);
        return;
    }
    gl::Disable(GL_SCISSOR_TEST);
}

// Climbs through directly nested layouts and stops at the first parent of another type, so a
// clipping layout above a plain node is not found.
Layout* Layout::findClippingParent() const
{
    for (auto* layout = dynamic_cast<Layout*>(_parent); layout;
         layout = dynamic_cast<Layout*>(layout->getParent()))
    {
        if (layout->isClippingEnabled())
            return layout;
    }
    return nullptr;
}

// Computed at every use: this layout or any ancestor may have moved since the last frame.
Rect Layout::getClippingRect()
{
    const Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    const AffineTransform t = getNodeToWorldAffineTransform();
    // For an unrotated layout t.a and t.d are the x and y scale: 200 by 100 at scale 2 gives a box
    // of 400 by 200.
    const Rect own(origin.x, origin.y, _contentSize.width * t.a, _contentSize.height * t.d);
    if (Layout* clippingParent = findClippingParent())
        return own.intersection(clippingParent->getClippingRect());
    return own;
}

} // namespace kite::ui
