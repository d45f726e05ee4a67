#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/actions/ActionStacking.h"
#include "kite/actions/BezierConfig.h"

namespace kite {

// Moves its target along a cubic Bezier curve relative to where it starts. It stacks as MoveBy does.
class BezierBy : public ActionInterval
{
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override { return create(_duration, _config); }
    // The same curve walked backwards from its end.
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    BezierBy() = default;

    BezierConfig _config;
    detail::StackedPosition<Vec2> _position;
};

} // namespace kite
