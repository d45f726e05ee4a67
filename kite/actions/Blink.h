#pragma once

#include "kite/actions/ActionInterval.h"

namespace kite {

// Blinks its target a number of times over its duration: each blink starts hidden and shows in its
// second half. Stopping gives the node back the visibility it had when the blinking started.
class Blink : public ActionInterval
{
public:
    // A negative count is refused with a log line: such a blink leaves the node as it is.
    static Blink* create(float duration, int blinks);

    Blink* clone() const override { return create(_duration, _times); }
    // Blinking is its own reverse.
    Blink* reverse() const override { return clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

protected:
    Blink() = default;

    int _times = 0;
    bool _originalState = true;
};

} // namespace kite
