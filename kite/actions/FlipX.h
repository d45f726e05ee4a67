#pragma once

#include "kite/actions/FlipAction.h"

namespace kite {

// Sets or clears its sprite's flipped-X flag.
class FlipX : public FlipAction<FlipX, &Sprite::setFlippedX>
{
public:
    static constexpr const char* kName = "FlipX";

private:
    friend FlipAction;
    using FlipAction::FlipAction;
};

} // namespace kite
