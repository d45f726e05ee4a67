#pragma once

#include "kite/actions/FlipAction.h"

namespace kite {

// Sets or clears its sprite's flipped-Y flag.
class FlipY : public FlipAction<FlipY, &Sprite::setFlippedY>
{
public:
    static constexpr const char* kName = "FlipY";

private:
    friend FlipAction;
    using FlipAction::FlipAction;
};

} // namespace kite
