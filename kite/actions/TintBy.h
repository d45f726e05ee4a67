#pragma once

#include "kite/actions/ActionInterval.h"

#include <cstdint>

namespace kite {

// Changes its target's colour by signed deltas per channel over its duration. A channel pushed
// past 0 or 255 wraps around rather than clamping.
class TintBy : public ActionInterval
{
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override { return create(_duration, _deltaR, _deltaG, _deltaB); }
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintBy() = default;

    int16_t _deltaR = 0;
    int16_t _deltaG = 0;
    int16_t _deltaB = 0;
    int16_t _fromR = 0;
    int16_t _fromG = 0;
    int16_t _fromB = 0;
};

} // namespace kite
