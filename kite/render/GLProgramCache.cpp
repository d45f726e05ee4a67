/*
 * Builds the engine's stock shader programs from one static table and hands them out by key. A
 * program's row number in that table, its kind, drives the loading code: loading walks the rows,
 * loadDefaultGLProgram turns one row into a linked program, and reloading repeats that step on the
 * existing objects. Two maps own the results: _programs by key, where outsiders can add or replace
 * entries, and _litVariants by kind and light counts, filled on demand. Both hold one reference
 * per non-null entry.
 */
#include "kite/render/GLProgramCache.h"

#include "kite/render/GLProgram.h"
#include "kite/render/shaders/BuiltinShaders.h"
#include "kite/runtime/Log.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace kite {

namespace {

// Holds the one reference that destroyInstance gives back; null before the first getInstance and
// again after destroyInstance.
GLProgramCache* s_sharedGLProgramCache = nullptr;

struct BuiltInProgram
{
    const char* key;
    const std::string& vertexSource;
    const std::string& fragmentSource;
    // The light-count macros go in front of both sources.
    bool lit;
    // The drawing primitives' older attribute name for the position.
    bool bindsAVertex;
};

// In creation order.
const BuiltInProgram kBuiltInPrograms[] = {
    {"ShaderPositionTextureColor", shaders::positionTextureColorVert,
     shaders::positionTextureColorFrag, false, false},
    {"ShaderPositionTextureColor_noMVP", shaders::positionTextureColorNoMVPVert,
     shaders::positionTextureColorFrag, false, false},
    {"ShaderPositionTextureColorAlphaTest", shaders::positionTextureColorVert,
     shaders::positionTextureColorAlphaTestFrag, false, false},
    {"ShaderPositionTextureColorAlphaTest_NoMV", shaders::positionTextureColorNoMVPVert,
     shaders::positionTextureColorAlphaTestFrag, false, false},
    {"ShaderPositionColor", shaders::positionColorVert, shaders::positionColorFrag, false, false},
    {"ShaderPositionColorTexAsPointsize", shaders::positionColorTexAsPointsizeVert,
     shaders::positionColorFrag, false, false},
    {"ShaderPositionColor_noMVP", shaders::positionTextureColorNoMVPVert,
     shaders::positionColorFrag, false, false},
    {"ShaderPositionTexture", shaders::positionTextureVert, shaders::positionTextureFrag, false,
     false},
    {"ShaderPositionTexture_uColor", shaders::positionTextureVert,
     shaders::positionTextureUColorFrag, false, false},
    {"ShaderPositionTextureA8Color", shaders::positionTextureColorVert,
     shaders::positionTextureA8ColorFrag, false, false},
    {"ShaderPosition_uColor", shaders::positionUColorVert, shaders::positionColorFrag, false, true},
    {"ShaderPositionLengthTextureColor", shaders::positionLengthTextureColorVert,
     shaders::positionLengthTextureColorFrag, false, false},
    {"ShaderLabelDFNormal", shaders::positionTextureColorVert,
     shaders::labelDistanceFieldNormalFrag, false, false},
    {"ShaderLabelDFGlow", shaders::positionTextureColorVert, shaders::labelDistanceFieldGlowFrag,
     false, false},
    {"ShaderLabelNormal", shaders::positionTextureColorVert, shaders::labelNormalFrag, false,
     false},
    {"ShaderLabelOutline", shaders::positionTextureColorVert, shaders::labelOutlineFrag, false,
     false},
    {"Shader3DPosition", shaders::position3DVert, shaders::colorFrag3D, false, false},
    {"Shader3DPositionTexture", shaders::position3DVert, shaders::colorTextureFrag3D, false, false},
    {"Shader3DSkinPositionTexture", shaders::skinPosition3DVert, shaders::colorTextureFrag3D, false,
     false},
    {"Shader3DPositionNormal", shaders::positionNormal3DVert, shaders::colorNormalFrag3D, true,
     false},
    {"Shader3DPositionNormalTexture", shaders::positionNormal3DVert,
     shaders::colorNormalTextureFrag3D, true, false},
    {"Shader3DSkinPositionNormalTexture", shaders::skinPositionNormal3DVert,
     shaders::colorNormalTextureFrag3D, true, false},
    {"Shader3DParticleColor", shaders::particle3DVert, shaders::particleColorFrag3D, false, false},
    {"Shader3DParticleTexture", shaders::particle3DVert, shaders::particleTextureFrag3D, false,
     false},
};

// Kinds run from 0 to this count minus 1. With the 24 rows above, the lit ones are kinds 19 to 21.
constexpr int kBuiltInProgramCount = static_cast<int>(std::size(kBuiltInPrograms));

} // namespace

GLProgramCache* GLProgramCache::getInstance()
{
    if (!s_sharedGLProgramCache)
    {
        // The pointer is set before the programs load, so a getInstance call made during loading
        // would get this object instead of starting a second one.
        s_sharedGLProgramCache = new GLProgramCache();
        s_sharedGLProgramCache->loadDefaultGLPrograms();
    }
    return s_sharedGLProgramCache;
}

void GLProgramCache::destroyInstance()
{
    // Releasing rather than deleting leaves the cache alive for anyone who retained it. With the
    // pointer cleared, the next getInstance makes a new cache and compiles the built-ins again.
    if (s_sharedGLProgramCache)
        s_sharedGLProgramCache->release();
    s_sharedGLProgramCache = nullptr;
}

GLProgramCache::GLProgramCache()
{
    _programs.max_load_factor(1.0f);
}

GLProgramCache::~GLProgramCache()
{
    for (auto& entry : _programs)
    {
        // addGLProgram can store null under a key, hence the check; _litVariants only ever
        // receives freshly made programs.
        if (entry.second)
            entry.second->release();
    }
    for (auto& entry : _litVariants)
        entry.second->release();
}

void GLProgramCache::loadDefaultGLPrograms()
{
    for (int kind = 0; kind < kBuiltInProgramCount; ++kind)
    {
        GLProgram* program = new GLProgram();
        // The program is built before its key is tried, so a taken key still costs a full compile.
        // On success the map takes over the reference that came with new, without another retain.
        loadDefaultGLProgram(program, kind, LightCounts::configuredMaxima());
        // A key already taken keeps its program.
        if (!_programs.emplace(kBuiltInPrograms[kind].key, program).second)
            program->release();
    }
}

void GLProgramCache::reloadDefaultGLPrograms()
{
    for (int kind = 0; kind < kBuiltInProgramCount; ++kind)
    {
        // Goes by key, so a program that replaced a built-in through addGLProgram is rebuilt too,
        // from the built-in's sources.
        GLProgram* program = getGLProgram(kBuiltInPrograms[kind].key);
        if (!program)
            continue;
        // reset forgets the old GL names but the object stays the same, so pointers that states
        // and callers hold lead to the rebuilt program.
        program->reset();
        loadDefaultGLProgram(program, kind, LightCounts::configuredMaxima());
    }
    // A variant's key carries all that its rebuild needs: (19, 1, 2, 0) is kind 19 compiled for 1
    // directional, 2 point and 0 spot lights. The configured maxima play no part here.
    for (auto& [variant, program] : _litVariants)
    {
        program->reset();
        loadDefaultGLProgram(program, std::get<0>(variant),
                             {std::get<1>(variant), std::get<2>(variant), std::get<3>(variant)});
    }
}

void GLProgramCache::loadDefaultGLProgram(GLProgram* program, int kind, const LightCounts& lights)
{
    if (kind < 0 || kind >= kBuiltInProgramCount)
        return;
    const BuiltInProgram& builtIn = kBuiltInPrograms[kind];

    // Copies, because the macros are inserted into them and several rows share one source.
    std::string vertexSource = builtIn.vertexSource;
    std::string fragmentSource = builtIn.fragmentSource;
    if (builtIn.lit)
    {
        const std::string macros = getShaderMacrosForLight(lights);
        vertexSource.insert(0, macros);
        fragmentSource.insert(0, macros);
    }

    // A program that fails stays in the cache and draws nothing; the log names it.
    if (!program->initWithByteArrays(vertexSource.c_str(), fragmentSource.c_str()))
    {
        log("GLProgramCache: the built-in program \"%s\" failed to compile", builtIn.key);
        return;
    }
    // Has to sit between compiling and linking: it needs the program object, and a binding counts
    // only from the next link on.
    if (builtIn.bindsAVertex)
        program->bindAttribLocation("aVertex", GLProgram::VERTEX_ATTRIB_POSITION);
    if (!program->link())
    {
        log("GLProgramCache: the built-in program \"%s\" failed to link", builtIn.key);
        return;
    }
    // Uniform locations exist only after a successful link. This also leaves the program current.
    program->updateUniforms();
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const
{
    // An unknown key and a key mapped to null look the same to the caller.
    auto found = _programs.find(key);
    return found != _programs.end() ? found->second : nullptr;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key, const LightCounts& lights)
{
    const auto builtIn =
        std::find_if(std::begin(kBuiltInPrograms), std::end(kBuiltInPrograms),
                     [&key](const BuiltInProgram& entry) { return key == entry.key; });
    // For a lit row _programs is not consulted, so a program that addGLProgram put under a lit key
    // is not what this overload returns.
    if (builtIn == std::end(kBuiltInPrograms) || !builtIn->lit)
        return getGLProgram(key);
    const int kind = static_cast<int>(builtIn - std::begin(kBuiltInPrograms));
    // The counts enter the key unchanged, so 1, 2, 0 and 1, 3, 0 lights give two separate
    // programs, each kept until the cache is destroyed.
    const auto variant = std::make_tuple(kind, lights.directional, lights.point, lights.spot);
    auto found = _litVariants.find(variant);
    if (found != _litVariants.end())
        return found->second;
    auto* program = new GLProgram();
    loadDefaultGLProgram(program, kind, lights);
    // Stored even when the build failed, so later requests for the same counts do not compile it
    // again.
    _litVariants.emplace(variant, program);
    return program;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key)
{
    auto found = _programs.find(key);
    if (found != _programs.end())
    {
        // The map already holds its reference to this program; going on could release the last one
        // before the retain below.
        if (found->second == program)
            return;
        if (found->second)
            found->second->release();
        // emplace leaves an existing entry alone, so the old one has to go first.
        _programs.erase(found);
    }
    if (program)
        program->retain();
    _programs.emplace(key, program);
}

std::string GLProgramCache::getShaderMacrosForLight() const
{
    return getShaderMacrosForLight(LightCounts::configuredMaxima());
}

std::string GLProgramCache::getShaderMacrosForLight(const LightCounts& lights)
{
    // The fixed text takes 98 characters and three 32-bit numbers at most 11 each, so the result
    // fits with room for the terminator.
    char macros[256];
    // The closing newline keeps the last macro apart from the first line of the source it is put
    // in front of.
    std::snprintf(macros, sizeof(macros),
                  "\n#define MAX_DIRECTIONAL_LIGHT_NUM %d \n\n#define MAX_POINT_LIGHT_NUM %d "
                  "\n\n#define MAX_SPOT_LIGHT_NUM %d \n",
                  lights.directional, lights.point, lights.spot);
    return macros;
}

} // namespace kite
