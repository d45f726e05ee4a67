#pragma once

#include "kite/render/MaterialCommand.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"

#include <cstddef>
#include <sys/types.h>

namespace kite {

// Quads from the owner's array, drawn with one texture, blend and program state. Neighbouring quad
// commands with the same non-zero material id are merged into one draw call by the renderer.
class QuadCommand : public MaterialCommand
{
public:
    QuadCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
              const Mat4& mv, std::uint32_t flags);
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads, ssize_t quadCount,
              const Mat4& mv);
    // As init, without copying the matrix: `mv` must stay as it is until the frame is rendered,
    // as a node's own world matrix does.
    void initSharingTransform(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                              const BlendFunc& blendType, V3F_C4B_T2F_Quad* quads,
                              ssize_t quadCount, const Mat4& mv, std::uint32_t flags)
    {
        initMaterialSharingTransform(globalOrder, textureID, glProgramState, blendType, mv, flags);
        _quads = quads;
        _quadsCount = quadCount;
    }

    V3F_C4B_T2F_Quad* getQuads() const { return _quads; }
    ssize_t getQuadCount() const { return _quadsCount; }

private:
    V3F_C4B_T2F_Quad* _quads = nullptr;
    ssize_t _quadsCount = 0;
};

// The renderer's walk asks for each command's lines a few commands ahead, by its address alone:
// reading the command first to find its quads and matrix would wait for the command. So it asks
// for the lines around the command, where an owner that draws its own quad keeps what the walk
// reads with it: its world matrix within these bytes before the command, and the quad right after
// it, as a sprite does. Any other owner only costs the walk a few lines asked for in vain.
constexpr std::size_t kQuadOwnerBytesBefore = 96;
constexpr std::size_t kQuadOwnerBytesAfter = sizeof(QuadCommand) + sizeof(V3F_C4B_T2F_Quad);

} // namespace kite
