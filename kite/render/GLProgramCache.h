#pragma once

#include "kite/runtime/Ref.h"

#include <string>
#include <unordered_map>

namespace kite {

class GLProgram;

// Owns the engine's built-in programs under fixed keys ("ShaderPositionTextureColor"...) and any
// program others add under keys of their own. The shared instance compiles all built-ins on first
// use, which needs a current GL context. Main thread only.
class GLProgramCache : public Ref
{
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // An empty cache; only the shared instance loads the built-ins.
    GLProgramCache();
    ~GLProgramCache() override;

    // Builds every built-in program and adds those whose key is still free.
    void loadDefaultGLPrograms();
    // Rebuilds the GL objects of the programs under the built-in keys, in place, after the context
    // was lost; keys mapped to null are skipped.
    void reloadDefaultGLPrograms();

    GLProgram* getGLProgram(const std::string& key) const;
    // Retains the new program, releases the one it replaces; null is allowed.
    void addGLProgram(GLProgram* program, const std::string& key);

    // The light-count macros put in front of both sources of the lit programs.
    std::string getShaderMacrosForLight() const;

private:
    // kind is the built-in's position in the table of built-ins; other values do nothing.
    void loadDefaultGLProgram(GLProgram* program, int kind);

    std::unordered_map<std::string, GLProgram*> _programs;
};

} // namespace kite
