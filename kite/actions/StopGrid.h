#pragma once

#include "kite/actions/ActionInstant.h"

namespace kite {

class NodeGrid;

// Switches off the grid of a NodeGrid, which then draws its picture plainly; the grid stays
// installed.
class StopGrid : public ActionInstant
{
public:
    static StopGrid* create();

    StopGrid* clone() const override { return create(); }
    StopGrid* reverse() const override { return create(); }
    void startWithTarget(Node* target) override;

protected:
    StopGrid() = default;

    NodeGrid* _gridNodeTarget = nullptr;
};

} // namespace kite
