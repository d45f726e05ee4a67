#pragma once

#include "kite/actions/ActionInstant.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"

namespace kite {

// What FlipX and FlipY share: an instant that sets one flip flag of its sprite; the reverse sets
// the opposite flag. Flip is the concrete class, SetFlipped the sprite's setter for its axis.
template <class Flip, void (Sprite::*SetFlipped)(bool)>
class FlipAction : public ActionInstant
{
public:
    static Flip* create(bool flipped)
    {
        auto* action = new Flip(flipped);
        action->autorelease();
        return action;
    }

    FlipAction* clone() const override { return create(_flipped); }
    FlipAction* reverse() const override { return create(!_flipped); }

    void update(float) override
    {
        // Flipping is a sprite's: any other target is left as it is rather than misread.
        if (auto* sprite = dynamic_cast<Sprite*>(_target))
            (sprite->*SetFlipped)(_flipped);
        else if (_target)
            log("%s: the target is not a sprite", Flip::kName);
    }

    bool isFlipped() const { return _flipped; }

protected:
    explicit FlipAction(bool flipped)
        : _flipped(flipped)
    {
    }

    bool _flipped;
};

} // namespace kite
