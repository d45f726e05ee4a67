#pragma once

#include "kite/scene/filters/Filter.h"
#include "kite/runtime/Vec2.h"

namespace kite::extension {

// A sepia tone under a vignette centred on the window. It takes no values: the numbers its
// setter and creator accept are ignored.
class DropShadowFilter : public Filter
{
public:
    DropShadowFilter();
    static DropShadowFilter* create();
    static DropShadowFilter* create(float ignored);
    void setParameter(float) {}

    // Takes the window's size in pixels as the vignette's frame, makes the program and uploads.
    void initSprite(FilteredSprite* sprite) override;
    GLProgram* createProgram() override;
    void uploadUniforms(GLProgram*) override;

    const Vec2& getResolution() const { return _resolution; }

private:
    Vec2 _resolution;
};

} // namespace kite::extension
