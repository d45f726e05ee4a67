#pragma once

#include <unordered_map>

namespace kite {

class GLProgram;
class GLProgramState;

// One shared GLProgramState per program; holds a reference to each. Main thread only.
class GLProgramStateCache
{
public:
    static GLProgramStateCache* getInstance();
    // Releases every state; the next getInstance starts empty.
    static void destroyInstance();

    // The program's shared state, made on first request.
    GLProgramState* getGLProgramState(GLProgram* program);

private:
    GLProgramStateCache() = default;
    ~GLProgramStateCache();

    std::unordered_map<GLProgram*, GLProgramState*> _states;
};

} // namespace kite
