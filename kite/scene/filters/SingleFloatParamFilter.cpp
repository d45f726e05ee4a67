/*
 * Holds the one number of a simple filter and sends it to the uniform its kind names. The setter
 * goes through toParameter, which a subclass can override to convert the value differently.
 */
#include "kite/scene/filters/SingleFloatParamFilter.h"

#include "kite/render/GLProgramState.h"

#include <algorithm>

namespace kite::extension {

// The uniform name and shader source are kept as pointers, so the strings must outlive the filter.
SingleFloatParamFilter::SingleFloatParamFilter(const Kind& kind)
    : Filter(kind.shaderKey)
    , _param(kind.defaultValue)
    , _uniformName(kind.uniformName)
    , _fragmentSource(kind.fragmentSource)
    , _minimum(kind.minimum)
    , _maximum(kind.maximum)
{
}

void SingleFloatParamFilter::setParameter(float value)
{
    _param = toParameter(value);
    ensureProgram();
}

float SingleFloatParamFilter::toParameter(float value) const
{
    return std::clamp(value, _minimum, _maximum);
}

GLProgram* SingleFloatParamFilter::createProgram()
{
    // A default-constructed filter has no fragment source and so gets no program.
    return _fragmentSource ? programWithProjectionVertex(_fragmentSource) : nullptr;
}

void SingleFloatParamFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState(); state && _uniformName)
        state->setUniformFloat(_uniformName, _param);
}

} // namespace kite::extension
