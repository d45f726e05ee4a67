#pragma once

#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Slides alternate rows out of the window to the left and to the right.
class SplitRows : public TiledGrid3DAction
{
public:
    static SplitRows* create(float duration, unsigned int rows);

    SplitRows* clone() const override;
    // Takes the window size in pixels, the distance the rows travel, at each start.
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    SplitRows() = default;

    unsigned int _rows = 0;
    Size _winSize;
};

} // namespace kite
