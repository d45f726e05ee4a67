#pragma once

#include "kite/scene/filters/Filter.h"

namespace kite::extension {

// An old-photograph brown tone, following the sprite's colour and opacity. It takes no values:
// the numbers its setters and creator accept are ignored.
class SepiaFilter : public Filter
{
public:
    SepiaFilter();
    static SepiaFilter* create();
    static SepiaFilter* create(float ignored);
    // Both make the program.
    void setParameter(float ignored);
    void setParameter();

    GLProgram* createProgram() override;
};

} // namespace kite::extension
