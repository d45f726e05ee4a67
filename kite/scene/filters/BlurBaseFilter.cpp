/*
 * Builds one program from the fragment source and vertex choice fixed at construction. Setting a
 * radius only stores it and makes the program; the program state receives the number at the next
 * uploadUniforms.
 */
#include "kite/scene/filters/BlurBaseFilter.h"

#include "kite/render/GLProgramState.h"

namespace kite::extension {

BlurBaseFilter::BlurBaseFilter(const char* shaderKey, const char* fragmentSource, bool mvpVertex)
    : _fragmentSource(fragmentSource)
    , _mvpVertex(mvpVertex)
{
    _shaderKey = shaderKey;
}

void BlurBaseFilter::setParameter(float radius)
{
    _radius = radius;
    ensureProgram();
}

GLProgram* BlurBaseFilter::createProgram()
{
    // A default-constructed blur has no source, so ensureProgram leaves it without a program.
    if (!_fragmentSource)
        return nullptr;
    return _mvpVertex ? programWithMVPVertex(_fragmentSource)
                      : programWithProjectionVertex(_fragmentSource);
}

void BlurBaseFilter::uploadUniforms(GLProgram*)
{
    if (GLProgramState* state = getGLProgramState())
        state->setUniformFloat("u_radius", _radius);
}

} // namespace kite::extension
