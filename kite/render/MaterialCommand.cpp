/*
 * Passes order, matrix and flags to the base command, then hands texture, program state and blend
 * to the material.
 */
#include "kite/render/MaterialCommand.h"

namespace kite {

void MaterialCommand::initMaterial(float globalOrder, GLuint textureID,
                                   GLProgramState* glProgramState, const BlendFunc& blendType,
                                   const Mat4& mv, std::uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    _mv = mv;
    _material.update(textureID, glProgramState, blendType);
}

} // namespace kite
