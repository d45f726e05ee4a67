#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/runtime/Color4F.h"

namespace kite::extension {

// Grey from a weighted sum of the four components of every texel, following the sprite's colour
// and opacity. The default weights are the usual luminance ones.
class GrayFilter : public Filter
{
public:
    GrayFilter();
    // Each creator makes the program at once.
    static GrayFilter* create();
    static GrayFilter* create(const Color4F& weights);
    static GrayFilter* create(float r, float g, float b, float a = 0);
    void setParameter(const Color4F& weights);
    void setParameter(float r, float g, float b, float a = 0);
    const Color4F& getParameter() const { return _weights; }

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

private:
    Color4F _weights{0.299f, 0.587f, 0.114f, 0.0f};
};

} // namespace kite::extension
