#pragma once

#include "kite/actions/TransitionSplitCols.h"

namespace kite {

// Splits the out scene into three rows that slide away, then brings the in scene back.
class TransitionSplitRows : public TransitionSplitCols
{
public:
    static TransitionSplitRows* create(float duration, Scene* scene);

    ActionInterval* action() override;

protected:
    TransitionSplitRows() = default;
};

} // namespace kite
