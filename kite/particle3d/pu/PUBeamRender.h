#pragma once

#include "kite/particle3d/pu/PUBillboardChain.h"
#include "kite/particle3d/pu/PUListener.h"
#include "kite/particle3d/pu/PURender.h"
#include "kite/particle3d/pu/PUSimpleSpline.h"

#include <string>
#include <vector>

namespace kite {

class PUParticle3DBeamVisualData;

// Draws a flickering beam from the system to every visual particle, like a bolt of lightning: one
// chain per quota slot, laid along a spline whose inner points jump or drift at a fixed interval
// to new random places off the straight line.
class PUBeamRender : public PURender, public PUListener
{
public:
    static PUBeamRender* create(const std::string& texFile = "");
    ~PUBeamRender() override;

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    void prepare() override;
    void unPrepare() override;
    void updateRender(PUParticle3D* particle, float deltaTime, bool firstParticle) override;
    PURender* clone() override;
    void copyAttributesTo(PURender* render) override;

    void particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override;
    void particleExpired(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override;

    // Vertex colours on turn the chain's texture coordinates off, and off turns them on.
    void setUseVertexColours(bool useVertexColours);
    bool isUseVertexColours() const { return _useVertexColours; }
    void setMaxChainElements(size_t maxChainElements) { _maxChainElements = maxChainElements; }
    size_t getMaxChainElements() const { return _maxChainElements; }
    void setUpdateInterval(float updateInterval) { _updateInterval = updateInterval; }
    float getUpdateInterval() const { return _updateInterval; }
    void setDeviation(float deviation) { _deviation = deviation; }
    float getDeviation() const { return _deviation; }
    // At most 100: more are cut to 100 with a log line.
    void setNumberOfSegments(size_t numberOfSegments);
    size_t getNumberOfSegments() const { return _numberOfSegments; }
    void setJump(bool jump) { _jump = jump; }
    bool isJump() const { return _jump; }
    void setTexCoordDirection(PUBillboardChain::TexCoordDirection direction)
    {
        _texCoordDirection = direction;
    }
    PUBillboardChain::TexCoordDirection getTexCoordDirection() const { return _texCoordDirection; }

    // Beams no particle holds yet.
    size_t getFreeBeamCount() const { return _visualData.size(); }
    // The chain of the beams while prepared, else null.
    PUBillboardChain* getBillboardChain() const { return _billboardChain; }

private:
    explicit PUBeamRender(const std::string& texFile);

    std::string _texFile;
    PUBillboardChain* _billboardChain = nullptr;
    std::vector<PUParticle3DBeamVisualData*> _allVisualData;
    // Records no particle holds, taken from and returned to the back.
    std::vector<PUParticle3DBeamVisualData*> _visualData;
    size_t _quota = 0;
    bool _useVertexColours = false;
    size_t _maxChainElements = 10;
    float _updateInterval = 0.1f;
    float _deviation = 300.0f;
    size_t _numberOfSegments = 2;
    bool _jump = false;
    PUBillboardChain::TexCoordDirection _texCoordDirection = PUBillboardChain::TCD_V;
    bool _loggedOversize = false;
    PUSimpleSpline _spline;
};

} // namespace kite
