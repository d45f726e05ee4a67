#pragma once

#include "kite/actions/ActionInterval.h"
#include "kite/runtime/Color3B.h"

namespace kite {

// Changes its target's colour to a colour over its duration.
class TintTo : public ActionInterval
{
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);

    TintTo* clone() const override { return create(_duration, _to); }
    // An absolute tint has no opposite.
    TintTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float time) override;

protected:
    TintTo() = default;

    Color3B _to;
    Color3B _from;
};

} // namespace kite
