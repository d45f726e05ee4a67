#pragma once

#include "kite/scene/filters/BlurBaseFilter.h"

namespace kite::extension {

// Nine weighted taps spaced radius / resolution apart; the weights sum to 0.98, so a uniform
// picture comes out at 98 %. Applied to a sprite, the resolution becomes 1024 whatever the
// sprite's size: the radius then counts in 1/1024 of the texture.
class GaussianBlurFilter : public BlurBaseFilter
{
public:
    void initSprite(FilteredSprite* sprite) override;
    void uploadUniforms(GLProgram*) override;
    float getResolution() const { return _resolution; }

protected:
    GaussianBlurFilter(const char* shaderKey, const char* fragmentSource);

private:
    float _resolution = 800;
};

} // namespace kite::extension
