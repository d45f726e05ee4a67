#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Size.h"

namespace kite {

class GridBase;
class NodeGrid;

// An effect that bends a NodeGrid's picture through a grid. At start it installs a fresh grid of
// its kind and size on the node and switches it on, or, when the node's grid was marked for reuse,
// goes on from that grid's current pose.
class GridAction : public ActionInterval
{
public:
    // False, with a log line, for a grid size this action's grid cannot hold.
    bool initWithDuration(float duration, const Size& gridSize);

    GridAction* clone() const override { return nullptr; }
    // The effect played backwards over a grid of the same size.
    ActionInterval* reverse() const override;
    // A target that is not a NodeGrid gets a log line and no grid; the updates then write nothing.
    void startWithTarget(Node* target) override;

    // The effects' pi, in single precision.
    static constexpr float kPi = 3.1415927f;

    // A new grid to install, made on each call; none in the base.
    virtual GridBase* getGrid() { return nullptr; }
    const Size& getGridSize() const { return _gridSize; }

protected:
    GridAction() = default;
    virtual bool acceptsGridSize(const Size& gridSize) const;
    // Whether the effect can write into this grid: one of its own kind.
    virtual bool isOwnKind(GridBase*) const { return false; }
    // The node's grid when the effect may write into it, else null.
    GridBase* writableGrid() const;

    Size _gridSize;
    NodeGrid* _gridNodeTarget = nullptr;
};

// The creators' shared tail: autoreleases an initialised action, releases one that failed.
template <class T>
T* finishGridActionCreate(T* action, bool initialised)
{
    if (!initialised)
    {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

} // namespace kite
