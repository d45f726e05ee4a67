#pragma once

#include "kite/particle3d/pu/PURender.h"
#include "kite/runtime/Vec3.h"

#include <string>
#include <vector>

namespace kite {

class Sprite3D;

// Draws every particle as a 3D model, scaled to the particle's width, height and depth, turned by
// its orientation and tinted with its colour. The models are loaded once, one per quota slot, on
// the first draw; the sprites draw with their own depth states.
class PUParticle3DModelRender : public PURender
{
public:
    // Only stores the paths: nothing loads before the first draw.
    static PUParticle3DModelRender* create(const std::string& modelFile,
                                           const std::string& texFile = "");
    ~PUParticle3DModelRender() override;

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    PURender* clone() override;

    const std::string& getModelFile() const { return _modelFile; }
    const std::string& getTexFile() const { return _texFile; }
    // The models made so far, one per particle drawn.
    const std::vector<Sprite3D*>& getSprites() const { return _spriteList; }

private:
    PUParticle3DModelRender(const std::string& modelFile, const std::string& texFile);
    // One model per quota slot; false when none loads.
    bool loadSprites(unsigned int quota);

    std::vector<Sprite3D*> _spriteList;
    std::string _modelFile;
    std::string _texFile;
    Vec3 _spriteSize;
};

} // namespace kite
