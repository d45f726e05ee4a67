#pragma once

#include "kite/particle3d/pu/PURender.h"
#include "kite/runtime/Vec2.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kite {

class GLProgramState;
class IndexBuffer;
class MeshCommand;
class Texture2D;
class VertexBuffer;

// The vertex of every particle mesh: position, texture coordinate and colour, 36 bytes.
struct PUVertex
{
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// A render that builds a mesh of its particles on the CPU every frame and draws it with mesh
// commands. One command holds at most 65,536 vertices and indices; more particles draw in several
// commands, each with buffers of its own.
class PUParticle3DEntityRender : public PURender
{
public:
    ~PUParticle3DEntityRender() override;

    void setDepthTest(bool isDepthTest) override;
    void setDepthWrite(bool isDepthWrite) override;

    Texture2D* getTexture() const { return _texture; }
    MeshCommand* getMeshCommand() const;

protected:
    // What one mesh command draws: its command and its buffers.
    struct DrawPart
    {
        std::unique_ptr<MeshCommand> command;
        VertexBuffer* vertexBuffer = nullptr;
        IndexBuffer* indexBuffer = nullptr;
    };

    PUParticle3DEntityRender();

    // Picks the program (textured when the texture loads) and makes the first command.
    bool initRender(const std::string& texFile);
    // Draws `vertices`, whose particles each take `verticesPerParticle` vertices and the indices of
    // `particleIndices` (one particle's, counted from its first vertex), in as many commands as the
    // 16-bit indices need.
    void issueDraw(Renderer* renderer, const Mat4& transform, size_t particleCount, int verticesPerParticle,
                   const std::vector<uint16_t>& particleIndices);

    Texture2D* _texture = nullptr;
    GLProgramState* _glProgramState = nullptr;
    std::vector<DrawPart> _parts;
    std::vector<PUVertex> _vertices;
    std::vector<uint16_t> _indices;
    std::string _texFile;

private:
    DrawPart makePart() const;
    bool ensureBuffers(DrawPart& part, int vertexCount, int indexCount);
};

} // namespace kite
