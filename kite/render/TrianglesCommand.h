#pragma once

#include "kite/render/MaterialCommand.h"
#include "kite/render/V3F_C4B_T2F.h"

#include <cstdint>
#include <sys/types.h>

namespace kite {

// Indexed triangles from the owner's arrays (indices numbered from 0 within the command), drawn with
// one texture, blend and program state; merged with neighbours of the same non-zero material id.
class TrianglesCommand : public MaterialCommand
{
public:
    struct Triangles
    {
        V3F_C4B_T2F* verts = nullptr;
        unsigned short* indices = nullptr;
        ssize_t vertCount = 0;
        ssize_t indexCount = 0;
    };

    TrianglesCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, const Triangles& triangles, const Mat4& mv,
              std::uint32_t flags);
    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
              const BlendFunc& blendType, const Triangles& triangles, const Mat4& mv);

    const Triangles& getTriangles() const { return _triangles; }
    const V3F_C4B_T2F* getVertices() const { return _triangles.verts; }
    const unsigned short* getIndices() const { return _triangles.indices; }
    ssize_t getVertexCount() const { return _triangles.vertCount; }
    ssize_t getIndexCount() const { return _triangles.indexCount; }

private:
    Triangles _triangles;
};

} // namespace kite
