#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

class NodeGrid;

// Lets the next `times` effects on a NodeGrid's active grid go on from its current pose instead of
// installing grids of their own.
class ReuseGrid : public ActionInstant
{
public:
    static ReuseGrid* create(int times);

    ReuseGrid* clone() const override { return create(_times); }
    ReuseGrid* reverse() const override { return create(_times); }
    void startWithTarget(Node* target) override;

protected:
    ReuseGrid() = default;

    NodeGrid* _gridNodeTarget = nullptr;
    int _times = 0;
};

} // namespace kite
