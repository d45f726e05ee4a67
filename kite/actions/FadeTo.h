#pragma once

#include "kite/actions/ActionInterval.h"

#include <cstdint>

namespace kite {

// Changes its target's opacity to a value over its duration.
class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, uint8_t opacity);
    ~FadeTo() override;

    FadeTo* clone() const override { return create(_duration, _toOpacity); }
    // An absolute fade has no opposite.
    FadeTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    FadeTo() = default;
    bool initWithDuration(float duration, uint8_t opacity);
    // A fade in or out made by reversing `source` fades back to the opacity `source` started from,
    // read when this one starts. The link is retained, so the source may go first; a fade given
    // itself is refused with a log line and keeps its link.
    void linkTo(FadeTo* source);

    uint8_t _toOpacity = 0;
    uint8_t _fromOpacity = 0;
    FadeTo* _reverseAction = nullptr;
};

} // namespace kite
