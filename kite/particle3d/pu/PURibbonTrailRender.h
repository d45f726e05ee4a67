#pragma once

#include "kite/particle3d/pu/PUListener.h"
#include "kite/particle3d/pu/PURender.h"
#include "kite/runtime/Vec4.h"

#include <memory>
#include <string>
#include <vector>

namespace kite {

class Node;
class Particle3DPool;
class PURibbonTrail;
class PURibbonTrailVisualData;

// Draws a fading ribbon behind every particle: each particle gets a node that follows it, and one
// trail turns the paths of those nodes into its chains. The system must have a parent node when it
// prepares, since the following nodes hang beside it; without one nothing is drawn.
class PURibbonTrailRender : public PURender, public PUListener
{
public:
    static PURibbonTrailRender* create(const std::string& texFile = "");
    ~PURibbonTrailRender() override;

    void render(Renderer* renderer, const Mat4& transform,
                ParticleSystem3D* particleSystem) override;
    void notifyRescaled(const Vec3& scale) override;
    void prepare() override;
    void unPrepare() override;
    void updateRender(PUParticle3D* particle, float deltaTime, bool firstParticle) override;
    PURender* clone() override;
    void copyAttributesTo(PURender* render) override;
    void setDepthTest(bool isDepthTest) override;
    void setDepthWrite(bool isDepthWrite) override;

    void particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override {}
    void particleExpired(PUParticleSystem3D* particleSystem, PUParticle3D* particle) override;

    bool isUseVertexColours() const { return _useVertexColours; }
    void setUseVertexColours(bool useVertexColours) { _useVertexColours = useVertexColours; }
    size_t getMaxChainElements() const { return _maxChainElements; }
    void setMaxChainElements(size_t maxChainElements) { _maxChainElements = maxChainElements; }
    float getTrailLength() const { return _trailLength; }
    void setTrailLength(float trailLength);
    float getTrailWidth() const { return _trailWidth; }
    void setTrailWidth(float trailWidth);
    bool isRandomInitialColour() const { return _randomInitialColour; }
    void setRandomInitialColour(bool randomInitialColour)
    {
        _randomInitialColour = randomInitialColour;
    }
    const Vec4& getInitialColour() const { return _initialColour; }
    void setInitialColour(const Vec4& initialColour) { _initialColour = initialColour; }
    const Vec4& getColourChange() const { return _colourChange; }
    void setColourChange(const Vec4& colourChange) { _colourChange = colourChange; }

    // The trail made at prepare, or null.
    PURibbonTrail* getTrail() const { return _trail.get(); }
    // The parent of the following nodes, or null.
    Node* getChildNode() const { return _childNode; }

private:
    explicit PURibbonTrailRender(const std::string& texFile);

    // Moves the nodes of the pool's live particles after them, giving records to those without.
    void updatePool(const Particle3DPool& pool);

    // Owned: one per particle of the quota.
    std::vector<PURibbonTrailVisualData*> _allVisualData;
    // Records not yet given to a particle, taken from the back.
    std::vector<PURibbonTrailVisualData*> _visualData;
    size_t _quota = 0;
    std::unique_ptr<PURibbonTrail> _trail;
    bool _useVertexColours = true;
    size_t _maxChainElements = 10;
    float _trailLength = 400.0f;
    float _trailWidth = 5.0f;
    bool _randomInitialColour = true;
    bool _setLength = false;
    bool _setWidth = false;
    Vec4 _initialColour{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 _colourChange{0.5f, 0.5f, 0.5f, 0.5f};
    // Held, so that the system's parent going first leaves it to be taken down here.
    Node* _childNode = nullptr;
    std::string _texFile;
    bool _oversizeReported = false;
};

} // namespace kite
