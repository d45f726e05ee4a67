#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Scales its target to factors over its duration.
class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale);
    // Leaves z at 1.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);

    ScaleTo* clone() const override
    {
        return create(_duration, _endScaleX, _endScaleY, _endScaleZ);
    }
    // An absolute scale has no opposite.
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY, float scaleZ);

    float _startScaleX = 1.0f;
    float _startScaleY = 1.0f;
    float _startScaleZ = 1.0f;
    float _endScaleX = 1.0f;
    float _endScaleY = 1.0f;
    float _endScaleZ = 1.0f;
    float _deltaX = 0.0f;
    float _deltaY = 0.0f;
    float _deltaZ = 0.0f;
};

} // namespace kite
