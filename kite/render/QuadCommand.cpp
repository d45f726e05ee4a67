/*
 * Records a quad array together with its material for the renderer to draw later.
 */
#include "kite/render/QuadCommand.h"

namespace kite {

QuadCommand::QuadCommand()
{
    _type = Type::QUAD_COMMAND;
}

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                       const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
                       const Mat4& mv, std::uint32_t flags)
{
    initMaterial(globalOrder, textureID, glProgramState, blendType, mv, flags);
    // Only the pointer is kept, so the array must stay in place, and hold its final values, until
    // the renderer reads it.
    _quads = quads;
    _quadsCount = quadCount;
}

void QuadCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                       const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
                       const Mat4& mv)
{
    // Zero flags leave FLAGS_RENDER_AS_3D unset.
    init(globalOrder, textureID, glProgramState, blendType, quads, quadCount, mv, 0);
}

} // namespace kite
