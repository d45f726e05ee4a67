#pragma once

#include "kite/actions/BezierBy.h"

namespace kite {

// Moves its target along a cubic Bezier curve through absolute points, from wherever it starts.
class BezierTo : public BezierBy
{
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override { return create(_duration, _toConfig); }
    // An absolute curve has no opposite.
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

    BezierConfig _toConfig;
};

} // namespace kite
