/*
 * Turns a JSON description into a program and its uniform values. setParameter parses the text,
 * takes its key and calls ensureProgram, which comes back to createProgram here when neither this
 * filter nor the cache has a program. The values reach the program state only in uploadUniforms.
 */
#include "kite/scene/filters/CustomFilter.h"

#include "kite/scene/filters/FilterCreation.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/shaders/BuiltinShaders.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

namespace kite::extension {

namespace {

// A shader file's text, found through the search paths; empty when it cannot be read.
std::string shaderSource(const std::string& file)
{
    if (file.empty())
        return std::string();
    FileUtils* files = FileUtils::getInstance();
    return files->getStringFromFile(files->fullPathForFilename(file));
}

} // namespace

CustomFilter* CustomFilter::create()
{
    return createFilter<CustomFilter>();
}

CustomFilter* CustomFilter::create(const std::string& description)
{
    return createFilterWith<CustomFilter>(description.c_str());
}

void CustomFilter::setParameter(const char* description)
{
    // The parser changes _description only on success, so returning here keeps the key and values
    // already held.
    if (!_description.parse(description))
        return;
    // The key has to be set first, because ensureProgram searches the cache under it.
    _shaderKey = _description.getShaderName();
    ensureProgram();
}

GLProgram* CustomFilter::createProgram()
{
    const std::string vertex = _description.getVertexFile().empty()
                                   ? shaders::positionTextureColorNoMVPVert
                                   : shaderSource(_description.getVertexFile());
    const std::string fragment = shaderSource(_description.getFragmentFile());
    // The pointers stay valid through the call because both strings are locals of this method.
    return GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str());
}

void CustomFilter::uploadUniforms(GLProgram*)
{
    GLProgramState* state = getGLProgramState();
    if (!state)
        return;
    for (const FilterDescription::UniformSetting& uniform : _description.getUniforms())
    {
        const std::vector<float>& c = uniform.components;
        // The component count picks the GLSL type: [1, 0.5, 0] has three, so the uniform must be a
        // vec3. The parser keeps only one to four.
        switch (c.size())
        {
        case 1:
            state->setUniformFloat(uniform.name, c[0]);
            break;
        case 2:
            state->setUniformVec2(uniform.name, Vec2(c[0], c[1]));
            break;
        case 3:
            state->setUniformVec3(uniform.name, Vec3(c[0], c[1], c[2]));
            break;
        case 4:
            state->setUniformVec4(uniform.name, Vec4(c[0], c[1], c[2], c[3]));
            break;
        default:
            break;
        }
    }
}

} // namespace kite::extension
