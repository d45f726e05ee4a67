#pragma once

#include "kite/actions/TiledGrid3DAction.h"

namespace kite {

// Slides alternate columns out of the window downwards and upwards.
class SplitCols : public TiledGrid3DAction
{
public:
    static SplitCols* create(float duration, unsigned int columns);

    SplitCols* clone() const override;
    // Takes the window size in pixels, the distance the columns travel, at each start.
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    SplitCols() = default;

    unsigned int _columns = 0;
    Size _winSize;
};

} // namespace kite
