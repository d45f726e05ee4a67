/*
 * Binds the contrast shader to the shared single-value filter and supplies its two creators.
 */
#include "kite/scene/filters/ContrastFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/scene/filters/FilterShaders.h"

namespace kite::extension {

// At 1 colours are unchanged and at 0 all turn mid grey; at 4, 0.6 becomes 0.9.
ContrastFilter::ContrastFilter()
    : SingleFloatParamFilter(
        {"ktFilterShader_contrast", "u_contrast", filtershaders::contrastFrag, 1.0f, 0.0f, 4.0f})
{
}

ContrastFilter* ContrastFilter::create()
{
    return createFilter<ContrastFilter>();
}

ContrastFilter* ContrastFilter::create(float value)
{
    return createFilterWith<ContrastFilter>(value);
}

} // namespace kite::extension
