#pragma once

#include "kite/actions/ScaleTo.h"

namespace kite {

// Multiplies its target's scale by factors over its duration.
class ScaleBy : public ScaleTo
{
public:
    static ScaleBy* create(float duration, float scale);
    // Leaves z as it is.
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    static ScaleBy* create(float duration, float scaleX, float scaleY, float scaleZ);

    ScaleBy* clone() const override
    {
        return create(_duration, _endScaleX, _endScaleY, _endScaleZ);
    }
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;
};

} // namespace kite
