/*
 * Draws a target node and the node's own children between two custom commands that let the grid
 * act before and after them. A visit only queues commands; the grid's beforeDraw and afterDraw run
 * later, when the renderer executes them. All of it goes into one group, so the begin and end
 * commands share a render queue with what is drawn between them.
 */
#include "kite/scene/NodeGrid.h"

#include "kite/scene/GridBase.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Log.h"

namespace kite {

NodeGrid* NodeGrid::create()
{
    auto* node = new NodeGrid();
    if (!node->init())
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

NodeGrid::NodeGrid()
{
    // The callbacks are bound once to this node; a visit only sets the commands' order again
    // through init.
    _gridBeginCommand.func = [this](Renderer* renderer) { onGridBeginDraw(*renderer); };
    _gridEndCommand.func = [this](Renderer* renderer) { onGridEndDraw(*renderer); };
}

NodeGrid::~NodeGrid()
{
    if (_nodeGrid)
        _nodeGrid->release();
    if (_gridTarget)
        _gridTarget->release();
}

void NodeGrid::setTarget(Node* target)
{
    // Climbs from this node to the root looking for the target. A null target skips the walk and
    // is accepted, which clears the current one.
    for (const Node* node = this; target && node; node = node->getParent())
    {
        if (node == target)
        {
            log("NodeGrid: the node itself or one of its ancestors cannot be its target");
            return;
        }
    }
    assignRetained(_gridTarget, target);
}

void NodeGrid::setGrid(GridBase* grid)
{
    assignRetained(_nodeGrid, grid);
}

void NodeGrid::onGridBeginDraw(Renderer& renderer)
{
    // Tested when the command runs, not when it was queued, so the grid held at that moment
    // decides.
    if (_nodeGrid && _nodeGrid->isActive())
        _nodeGrid->beforeDraw(renderer);
}

void NodeGrid::onGridEndDraw(Renderer& renderer)
{
    if (_nodeGrid && _nodeGrid->isActive())
        _nodeGrid->afterDraw(renderer, this);
}

void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || _isVisiting)
        return;
    _isVisiting = true;

    // The content-size bit concerns this node's own children only through their positions, which
    // the transform bit already refreshes.
    const uint32_t flags = processParentFlags(parentTransform, parentFlags) & TRANSFORM_DIRTY_BIT;

    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    // From here to popGroup, commands go to the group's queue; the group command itself was added
    // before the push and so sits in the outer queue.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);

    _gridBeginCommand.init(_globalZOrder);
    renderer->addCommand(&_gridBeginCommand);

    // The target is visited with this node's transform as its parent transform, so it moves along
    // with the grid node.
    if (_gridTarget)
        _gridTarget->visit(renderer, _modelViewTransform, flags);

    visitChildrenAndSelf(renderer, flags);

    _gridEndCommand.init(_globalZOrder);
    renderer->addCommand(&_gridEndCommand);

    renderer->popGroup();
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
    // Cleared last, or the guard at the top would skip this node on the next visit.
    _isVisiting = false;
}

} // namespace kite
