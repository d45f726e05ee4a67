/*
 * Gives a filter its program and a program state of its own. ensureProgram asks the cache, then
 * createProgram, and wraps the result in the state that uploads write to; the destructor releases
 * that state.
 */
#include "kite/scene/filters/Filter.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/shaders/BuiltinShaders.h"

namespace kite::extension {

Filter::~Filter()
{
    if (_glProgramState)
        _glProgramState->release();
}

void Filter::initSprite(FilteredSprite*)
{
    uploadUniforms(nullptr);
}

GLProgram* Filter::getProgram() const
{
    return _glProgramState ? _glProgramState->getGLProgram() : nullptr;
}

GLProgram* Filter::programWithProjectionVertex(const char* fragmentSource)
{
    return GLProgram::createWithByteArrays(shaders::positionTextureColorNoMVPVert.c_str(),
                                           fragmentSource);
}

GLProgram* Filter::programWithMVPVertex(const char* fragmentSource)
{
    return GLProgram::createWithByteArrays(shaders::positionTextureColorVert.c_str(),
                                           fragmentSource);
}

void Filter::ensureProgram()
{
    // Later calls stop here, so a program, once set, is not replaced.
    if (_glProgramState)
        return;
    GLProgramCache* cache = GLProgramCache::getInstance();
    // An empty key skips both the lookup and the store, so unnamed programs never meet under one
    // key.
    GLProgram* program = _shaderKey.empty() ? nullptr : cache->getGLProgram(_shaderKey);
    if (!program)
    {
        program = createProgram();
        // The state stays null, so the next call tries again.
        if (!program)
            return;
        if (!_shaderKey.empty())
            cache->addGLProgram(program, _shaderKey);
    }
    // A state of this filter's own: states shared per program would make every filter of the
    // kind draw with the values uploaded last.
    _glProgramState = GLProgramState::create(program);
    // Balanced by the release in the destructor.
    if (_glProgramState)
        _glProgramState->retain();
}

} // namespace kite::extension
