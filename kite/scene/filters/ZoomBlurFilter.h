#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// A blur streaking towards a centre given in texture coordinates; a blur size of 0 leaves the
// picture as it is.
class ZoomBlurFilter : public Filter
{
public:
    ZoomBlurFilter();
    static ZoomBlurFilter* create();
    static ZoomBlurFilter* create(float blurSize, float centerX, float centerY);
    void setParameter(float blurSize, float centerX, float centerY);

    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

private:
    float _blurSize = 1;
    float _centerX = 0.5f;
    float _centerY = 0.5f;
};

} // namespace kite::extension
