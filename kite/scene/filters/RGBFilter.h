#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// Red, green and blue each scaled by a factor of their own, unclamped.
class RGBFilter : public Filter
{
public:
    RGBFilter();
    static RGBFilter* create();
    static RGBFilter* create(float red, float green, float blue);
    void setParameter(float red, float green, float blue);

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

private:
    float _red = 1;
    float _green = 1;
    float _blue = 1;
};

} // namespace kite::extension
