#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"

namespace kite {

// Moves its target by a distance over its duration. Moves stack: whatever else moves the node while
// this runs (another move, game code) is kept, and this move's offset is added on top.
class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    static MoveBy* create(float duration, const Vec3& delta);

    MoveBy* clone() const override { return create(_duration, _positionDelta); }
    MoveBy* reverse() const override { return create(_duration, -_positionDelta); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float duration, const Vec3& delta);

    bool _is3D = false;
    Vec3 _positionDelta;
    Vec3 _startPosition;
    // Where this action put the node last; any difference found later was made by someone else.
    Vec3 _previousPosition;
};

} // namespace kite
