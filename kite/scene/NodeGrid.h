#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/render/GroupCommand.h"
#include "kite/scene/Node.h"

namespace kite {

class GridBase;

// The node grid actions run on. It draws an optional target node, then its own children; while it
// holds an active grid, all of that is captured into the grid's texture and drawn back through the
// grid's bent mesh. Without an active grid it draws like a plain node.
class NodeGrid : public Node
{
public:
    static NodeGrid* create();
    ~NodeGrid() override;

    // Drawn before the children without being one. The node itself or one of its ancestors is
    // refused with a log line, since drawing it would draw this node again without end.
    void setTarget(Node* target);
    Node* getTarget() const { return _gridTarget; }
    void setGrid(GridBase* grid);
    GridBase* getGrid() const { return _nodeGrid; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;

protected:
    NodeGrid();

    // Run by the renderer at the places the visit queued them.
    void onGridBeginDraw(Renderer& renderer);
    void onGridEndDraw(Renderer& renderer);

    Node* _gridTarget = nullptr;
    GridBase* _nodeGrid = nullptr;
    GroupCommand _groupCommand;
    CustomCommand _gridBeginCommand;
    CustomCommand _gridEndCommand;
    // Set while the node is being visited: a cycle through other nodes' targets back to this one
    // ends here instead of recursing without end.
    bool _isVisiting = false;
};

} // namespace kite
