#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/runtime/Vec2.h"

namespace kite::extension {

// A blur along a direction given in degrees. The step between taps is the blur size in pixels
// of the sprite's width, worked out when the filter is applied; applying it makes the program.
class MotionBlurFilter : public Filter
{
public:
    MotionBlurFilter();
    static MotionBlurFilter* create();
    static MotionBlurFilter* create(float blurSize, float angle);
    // A negative blur size counts as 0.
    void setParameter(float blurSize, float angle);

    void initSprite(FilteredSprite* sprite) override;
    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

    float getBlurSize() const { return _blurSize; }
    const Vec2& getTexelStep() const { return _texelStep; }

private:
    float _blurSize = 1;
    float _angle = 0;
    Vec2 _texelStep;
};

} // namespace kite::extension
