#pragma once

#include "kite/render/LightCounts.h"
#include "kite/runtime/Ref.h"

#include <map>
#include <string>
#include <tuple>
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
    // A lit built-in compiled for exactly these lights, made on first use and kept (and rebuilt
    // with the built-ins after a lost context): its shaders loop over no light slot the draw
    // leaves empty. Any other key gives getGLProgram(key).
    GLProgram* getGLProgram(const std::string& key, const LightCounts& lights);
    // Retains the new program, releases the one it replaces; null is allowed.
    void addGLProgram(GLProgram* program, const std::string& key);

    // The light-count macros put in front of both sources of the lit programs under their plain
    // keys: the configured maxima.
    std::string getShaderMacrosForLight() const;
    static std::string getShaderMacrosForLight(const LightCounts& lights);

private:
    // kind is the built-in's position in the table of built-ins; other values do nothing. A lit
    // built-in is compiled for `lights`.
    void loadDefaultGLProgram(GLProgram* program, int kind, const LightCounts& lights);

    std::unordered_map<std::string, GLProgram*> _programs;
    // Lit built-ins by kind and light counts.
    std::map<std::tuple<int, int, int, int>, GLProgram*> _litVariants;
};

} // namespace kite
