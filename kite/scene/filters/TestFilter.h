#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// Mixes the sprite's texture with a second texture by a mask texture's alpha. Both samplers are
// pointed at the sprite's own texture, so the sprite draws unchanged: the filter shows that a
// program with samplers of its own draws. It takes no values.
class TestFilter : public Filter
{
public:
    TestFilter();
    static TestFilter* create();
    static TestFilter* create(float ignored);
    void setParameter(float) {}

    void initSprite(FilteredSprite* sprite) override;
    GLProgram* createProgram() override;
};

} // namespace kite::extension
