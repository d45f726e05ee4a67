#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// Sharpens by subtracting the four neighbours a sample step away. The step is given as fractions
// of the texture (width and height factors), or as a distance in pixels that the filter turns
// into those fractions from the size of the sprite it is applied to. No setter makes the
// program: applying the filter does.
class SharpenFilter : public Filter
{
public:
    SharpenFilter();
    static SharpenFilter* create();
    static SharpenFilter* create(float sharpness, float widthFactor, float heightFactor);
    static SharpenFilter* create(float sharpness, int amount);
    void setParameter(float sharpness, float widthFactor, float heightFactor);
    void setParameter(float sharpness, int amount);

    void initSprite(FilteredSprite* sprite) override;
    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

    float getWidthFactor() const { return _widthFactor; }
    float getHeightFactor() const { return _heightFactor; }

private:
    float _sharpness = 0;
    float _widthFactor = 0;
    float _heightFactor = 0;
    int _amount = 0;
};

} // namespace kite::extension
