#pragma once

#include "kite/scene/filters/SingleFloatParamFilter.h"

namespace kite::extension {

// A blur of the sprite's texture inside one draw. Its number is the blur radius, in texture
// coordinates (0 to 1 across the texture), kept apart from the single-value parameter, which
// blurs leave at 0.
class BlurBaseFilter : public SingleFloatParamFilter
{
public:
    BlurBaseFilter() = default;

    // Stores the radius as given, then makes the program.
    void setParameter(float radius) override;
    float getRadius() const { return _radius; }

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

protected:
    BlurBaseFilter(const char* shaderKey, const char* fragmentSource, bool mvpVertex);

    float _radius = 0.1f;

private:
    const char* _fragmentSource = nullptr;
    bool _mvpVertex = false;
};

} // namespace kite::extension
