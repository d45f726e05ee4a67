#pragma once

#include "kite/actions/AmplitudeGridAction.h"
#include "kite/actions/Grid3DAction.h"

namespace kite {

// Twists the picture around a centre, more the further a point lies from the grid's middle.
class Twirl : public AmplitudeGridAction<Grid3DAction>
{
public:
    static Twirl* create(float duration, const Size& gridSize, const Vec2& position,
                         unsigned int twirls, float amplitude);

    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& position) { _position = position; }
    Twirl* clone() const override;
    void update(float time) override;

protected:
    Twirl() = default;

    Vec2 _position;
    unsigned int _twirls = 0;
};

} // namespace kite
