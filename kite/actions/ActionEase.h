#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Runs an inner interval action over its duration with the time reshaped by a curve. The ease drives
// the inner action itself (it never reaches the ActionManager) and is done when its own time, taken
// from the inner action at creation, has passed. The concrete eases come from one family template.
class ActionEase : public ActionInterval
{
public:
    ~ActionEase() override;

    // Takes the duration of `action` and keeps it; null is refused with a log line.
    bool initWithAction(ActionInterval* action);
    virtual ActionInterval* getInnerAction() const { return _inner; }

    // The base has no curve of its own to copy or reverse.
    ActionEase* clone() const override { return nullptr; }
    ActionEase* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    // Stops the inner action first.
    void stop() override;
    void update(float time) override { updateInner(time); }

protected:
    ActionEase() = default;

    // What the family template asks of each ease base: the values its curve takes besides the
    // time, whether `create` may leave them at their defaults, and how the curve is applied.
    struct NoParameters
    {};
    using Parameters = NoParameters;
    using Curve = float (*)(float);
    static constexpr bool kParametersOptional = true;
    Parameters getParameters() const { return {}; }
    void setParameters(Parameters) {}
    float applyCurve(Curve curve, float time) const { return curve(time); }

    // Only a started ease moves its inner action.
    void updateInner(float easedTime);

    ActionInterval* _inner = nullptr;
};

} // namespace kite
