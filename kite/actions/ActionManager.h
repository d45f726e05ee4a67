#pragma once

#include "kite/runtime/Ref.h"

namespace kite {

// Runs the actions of every target; the Director ticks it before every other update.
class ActionManager : public Ref
{
public:
    ActionManager() = default;

    void update(float delta);
};

} // namespace kite
