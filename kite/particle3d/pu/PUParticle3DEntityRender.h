#pragma once

#include "kite/particle3d/pu/PURender.h"
#include "kite/runtime/Mat4.h"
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
class Renderer;
class Texture2D;
class VertexBuffer;

// The vertex of every particle mesh: position, texture coordinate and colour, 36 bytes.
struct PUVertex
{
    Vec3 position;
    Vec2 uv;
    Vec4 color;
};

// What every particle mesh draws with. The texture of `texFile`, retained, or null when the name is
// empty or the file does not load: held, not borrowed, since the cache may drop its unused textures
// while a mesh draws one.
Texture2D* retainParticleTexture(const std::string& texFile);
// A retained state of the named program reading PUVertex attributes, or null when the program
// cannot be made.
GLProgramState* retainParticleProgramState(const char* programName);
// The camera-to-world transform of the pass `renderer` draws, whose position and axes renders turn
// their particles toward; the identity outside a camera's pass.
Mat4 passCameraToWorld(const Renderer* renderer);
// Whether the pass `renderer` draws projects orthographically (its projection keeps w at 1), so
// that its eye is infinitely far back along the camera's backward axis.
bool passIsOrthographic(const Renderer* renderer);
// A transparent command with these depth and cull settings that takes no light: particle vertices
// carry no normals, so a light could only darken them, and particles keep their own colours
// whatever lights the scene holds.
std::unique_ptr<MeshCommand> makeParticleMeshCommand(bool depthTest, bool depthWrite,
                                                     bool cullFace);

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

    // Readies a render just made with that texture: autoreleased, or deleted and null, with a log
    // line naming the render's kind, when its program cannot be made.
    template <class Render>
    static Render* readied(Render* render, const char* kind, const std::string& texFile)
    {
        if (!static_cast<PUParticle3DEntityRender*>(render)->initRender(texFile))
        {
            logUnready(kind);
            delete render;
            return nullptr;
        }
        render->autorelease();
        return render;
    }
    static void logUnready(const char* kind);

    // Picks the program (textured when the texture loads) and makes the first command.
    bool initRender(const std::string& texFile);
    // Draws `vertices`, whose particles each take `verticesPerParticle` vertices and the indices of
    // `particleIndices` (one particle's, counted from its first vertex), in as many commands as the
    // 16-bit indices need.
    void issueDraw(Renderer* renderer, const Mat4& transform, size_t particleCount,
                   int verticesPerParticle, const std::vector<uint16_t>& particleIndices);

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
