#pragma once

#include "kite/actions/ActionInterval.h"

#include <string>

namespace kite {

// Animates a named value from one number to another on a target that is an ActionTweenDelegate;
// any other target is left alone. The last value handed over is exactly `to`.
class ActionTween : public ActionInterval
{
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);

    ActionTween* clone() const override { return create(_duration, _key, _from, _to); }
    ActionTween* reverse() const override { return create(_duration, _key, _to, _from); }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ActionTween() = default;

    std::string _key;
    float _from = 0.0f;
    float _to = 0.0f;
    float _delta = 0.0f;
};

} // namespace kite
