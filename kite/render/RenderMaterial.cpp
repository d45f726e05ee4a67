/*
 * Turns texture, blend and program state into an id that lets equal materials be recognised by one
 * integer comparison, and applies that same state when drawing.
 */
#include "kite/render/RenderMaterial.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"

#include <xxhash.h>

namespace kite {

namespace {

// Fixes the byte order so the hash does not depend on the host: 0x01020304 is stored as 04 03 02
// 01.
void putLittleEndian(unsigned char* out, std::uint32_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
    out[2] = static_cast<unsigned char>(value >> 16);
    out[3] = static_cast<unsigned char>(value >> 24);
}

} // namespace

void RenderMaterial::replace(GLuint textureID, GLProgramState* programState, const BlendFunc& blend)
{
    _textureID = textureID;
    _blendType = blend;
    _glProgramState = programState;
    // Must come last, since the id is computed from the members just stored.
    generateMaterialID();
}

void RenderMaterial::generateMaterialID()
{
    if (_glProgramState == nullptr || _glProgramState->getUniformCount() > 0)
    {
        _materialID = MATERIAL_ID_DO_NOT_BATCH;
        return;
    }

    // The program's GL name is hashed, not the state's address, so two uniform-free states of one
    // program get the same id.
    GLProgram* program = _glProgramState->getGLProgram();
    unsigned char key[16];
    putLittleEndian(key, program ? program->getProgram() : 0);
    putLittleEndian(key + 4, _textureID);
    putLittleEndian(key + 8, _blendType.src);
    putLittleEndian(key + 12, _blendType.dst);
    _materialID = XXH32(key, sizeof(key), 0);
}

void RenderMaterial::use(const Renderer& renderer, const Mat4& modelView) const
{
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    if (_glProgramState)
        _glProgramState->apply(renderer, modelView);
}

} // namespace kite
