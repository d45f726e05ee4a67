#pragma once

#include "kite/particles/ParticleSystem.h"
#include "kite/platform/GL.h"
#include "kite/render/QuadCommand.h"
#include "kite/render/V3F_C4B_T2F_Quad.h"
#include "kite/runtime/Rect.h"

#include <string>
#include <vector>

namespace kite {

class EventCustom;
class SpriteFrame;

// The particle system that is seen: every live particle becomes one textured, coloured square.
// Standalone, it writes the quads of its live particles to the front of its own array during the
// update and submits them in one quad command; in a ParticleBatchNode it has no quads of its own
// and writes each particle's quad into its region of the batch node's atlas.
class ParticleSystemQuad : public ParticleSystem
{
public:
    // 150 particles.
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

    ~ParticleSystemQuad() override;

    bool initWithTotalParticles(int numberOfParticles) override;

    // Null is refused with a log line; otherwise the whole texture is shown.
    void setTexture(Texture2D* texture) override;
    // rect is in points; null is refused with a log line.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    // Shows the whole texture of the frame; the frame's rectangle and offset are not used.
    void setDisplayFrame(SpriteFrame* spriteFrame);
    // Makes the GPU buffers again after the GL context was lost.
    void listenRendererRecreated(EventCustom* event);

    void setTotalParticles(int totalParticles) override;
    void updateParticleQuad(ParticleRecord* particle, const Vec2& newPosition) override;
    void postStep() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    std::string getDescription() const override;

    // The system's own quads; empty while batched.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }
    const QuadCommand& getQuadCommand() const { return _quadCommand; }

protected:
    ParticleSystemQuad() = default;

    void switchBatchNode(ParticleBatchNode* batchNode) override;

    // The quads this system writes: its own, or its region of the batch atlas.
    V3F_C4B_T2F_Quad* quadsToWrite();
    // Zero-filled quads and filled indices for every slot; false when memory runs out.
    bool allocateArrays(int count);
    void freeArrays();
    // Deletes any old GPU objects and makes them again from the arrays.
    void setupBuffers();
    void deleteBuffers();
    void initTexCoordsWithRect(const Rect& pointRect);
    // What leaving a batch node left for the first draw on its own: texture coordinates and GPU
    // buffers.
    void finishStandaloneSetup();

private:
    std::vector<V3F_C4B_T2F_Quad> _quads;
    std::vector<GLushort> _indices;
    GLuint _VAOname = 0;
    GLuint _buffersVBO[2] = {0, 0};
    QuadCommand _quadCommand;
    bool _texCoordsPending = false;
};

} // namespace kite
