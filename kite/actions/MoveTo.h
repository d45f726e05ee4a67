#pragma once

#include "kite/actions/MoveBy.h"

namespace kite {

// Moves its target to a position: the distance is measured when it starts, and it stacks as MoveBy
// does, so a concurrent move shifts where it ends.
class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    static MoveTo* create(float duration, const Vec3& position);

    MoveTo* clone() const override { return create(_duration, _endPosition); }
    // An absolute move has no opposite.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

    Vec3 _endPosition;
};

} // namespace kite
