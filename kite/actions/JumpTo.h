#pragma once

#include "kite/actions/JumpBy.h"

namespace kite {

// Jumps its target to a position: the distance is measured when it starts.
class JumpTo : public JumpBy
{
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);

    JumpTo* clone() const override;
    // An absolute jump has no opposite.
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

    Vec2 _endPosition;
    // False when creation refused the arguments: the jump then has no end to aim at.
    bool _aimed = false;
};

} // namespace kite
