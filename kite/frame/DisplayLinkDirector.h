#pragma once

#include "kite/frame/Director.h"

namespace kite {

// The Director the frame driver calls: it adds the animation operations and stops drawing
// while the animation is stopped (invalid).
class DisplayLinkDirector : public Director
{
public:
    void setAnimationInterval(double interval) override;
    void stopAnimation() override;
    void startAnimation() override;
    void mainLoop() override;

    bool isAnimating() const { return !_invalid; }
};

} // namespace kite
