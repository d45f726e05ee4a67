/*
 * Fills a draw command: the base class takes the state and transform through initMaterial, and the
 * geometry is kept here.
 */
#include "kite/render/TrianglesCommand.h"

namespace kite {

TrianglesCommand::TrianglesCommand()
{
    _type = Type::TRIANGLES_COMMAND;
}

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                            const BlendFunc& blendType, const Triangles& triangles, const Mat4& mv,
                            std::uint32_t flags)
{
    initMaterial(globalOrder, textureID, glProgramState, blendType, mv, flags);
    // Copies the two array pointers and the counts, not the vertices, so the owner's arrays must
    // outlive the command's use.
    _triangles = triangles;
}

void TrianglesCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                            const BlendFunc& blendType, const Triangles& triangles, const Mat4& mv)
{
    init(globalOrder, textureID, glProgramState, blendType, triangles, mv, 0);
}

} // namespace kite
