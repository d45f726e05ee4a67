#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// A haze that fades the picture towards white (or, negative, darkens it), more or less strongly
// up the texture by the slope.
class HazeFilter : public Filter
{
public:
    HazeFilter();
    static HazeFilter* create();
    static HazeFilter* create(float hazeDistance, float slope);
    // Each value is clamped to -0.5 ... 0.5.
    void setParameter(float hazeDistance, float slope);
    float getHazeDistance() const { return _hazeDistance; }
    float getSlope() const { return _slope; }

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

private:
    float _hazeDistance = 0;
    float _slope = 0;
};

} // namespace kite::extension
