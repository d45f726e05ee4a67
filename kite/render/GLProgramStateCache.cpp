/*
 * Creates one program state per program on demand and keeps it in a map keyed by the program's
 * address. The cache gives up its reference to each state in the destructor, which destroyInstance
 * runs.
 */
#include "kite/render/GLProgramStateCache.h"

#include "kite/render/GLProgramState.h"

namespace kite {

namespace {
GLProgramStateCache* s_sharedGLProgramStateCache = nullptr;
}

GLProgramStateCache* GLProgramStateCache::getInstance()
{
    if (!s_sharedGLProgramStateCache)
        s_sharedGLProgramStateCache = new GLProgramStateCache();
    return s_sharedGLProgramStateCache;
}

void GLProgramStateCache::destroyInstance()
{
    delete s_sharedGLProgramStateCache;
    s_sharedGLProgramStateCache = nullptr;
}

GLProgramStateCache::~GLProgramStateCache()
{
    for (auto& entry : _states)
        entry.second->release();
}

GLProgramState* GLProgramStateCache::getGLProgramState(GLProgram* program)
{
    auto found = _states.find(program);
    if (found != _states.end())
        return found->second;

    // Callers get a borrowed pointer: one meant to outlast destroyInstance has to be retained.
    GLProgramState* state = new GLProgramState();
    state->init(program);
    _states.emplace(program, state);
    return state;
}

} // namespace kite
