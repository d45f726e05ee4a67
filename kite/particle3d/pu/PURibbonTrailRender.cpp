/*
 * Draws a ribbon behind live particles by giving each a node that one shared PURibbonTrail
 * follows. prepare builds the trail, a child node and one followed node with its record per
 * particle of the quota; unPrepare takes them all down. In between, render moves the nodes to
 * their particles and draws, while updateRender advances the trail from the positions the nodes
 * hold at that time. A particle takes a record when render first meets it and keeps it after
 * expiring. A null _trail means unprepared, and the methods test for it.
 */
#include "kite/particle3d/pu/PURibbonTrailRender.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PURibbonTrail.h"
#include "kite/particle3d/pu/PURibbonTrailVisualData.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"

#include <cstdlib>

namespace kite {

namespace {

float randomChannel()
{
    return static_cast<float>(std::rand()) / 2147483648.0f;
}

} // namespace

PURibbonTrailRender::PURibbonTrailRender(const std::string& texFile)
    : _texFile(texFile)
{
}

PURibbonTrailRender* PURibbonTrailRender::create(const std::string& texFile)
{
    auto* render = new PURibbonTrailRender(texFile);
    render->autorelease();
    return render;
}

PURibbonTrailRender::~PURibbonTrailRender()
{
    // Only a render still prepared has anything to undo; a system that went first unprepared it then.
    if (_trail)
        unPrepare();
}

// Only stored here: a trail already made keeps its length for now. The flag tells prepare to use
// this value in place of the system's default height.
void PURibbonTrailRender::setTrailLength(float trailLength)
{
    _trailLength = trailLength;
    _setLength = true;
}

void PURibbonTrailRender::setTrailWidth(float trailWidth)
{
    _trailWidth = trailWidth;
    _setWidth = true;
}

// Kept in the base for the next prepare and passed on at once to a trail that already exists.
void PURibbonTrailRender::setDepthTest(bool isDepthTest)
{
    PURender::setDepthTest(isDepthTest);
    if (_trail)
        _trail->setDepthTest(isDepthTest);
}

void PURibbonTrailRender::setDepthWrite(bool isDepthWrite)
{
    PURender::setDepthWrite(isDepthWrite);
    if (_trail)
        _trail->setDepthWrite(isDepthWrite);
}

void PURibbonTrailRender::prepare()
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    // A second call while a trail exists changes nothing, so the listener and the nodes are never
    // added twice.
    if (!system || _trail)
        return;
    Node* parent = system->getParent();
    if (!_childNode && !parent)
        return;
    const size_t quota = system->getParticleQuota();
    // Checked before any node is made, so a refusal leaves nothing to undo. The render then has no
    // trail and draws nothing.
    if (!PUBillboardChain::slotsFit(_maxChainElements, quota))
    {
        if (!_oversizeReported)
            log("Ribbon trail render: %zu trails of %zu elements are more than %zu element slots; "
                "no trail is "
                "drawn",
                quota, _maxChainElements, PUBillboardChain::MAX_ELEMENT_SLOTS);
        _oversizeReported = true;
        return;
    }
    if (!_childNode)
    {
        _childNode = Node::create();
        // The render's own reference, given back in unPrepare, keeps the node valid even if the
        // parent lets go of it first.
        _childNode->retain();
        parent->addChild(_childNode);
    }
    _quota = quota;
    // Made with its final sizes at once: a quota that fits this chain length might not fit another.
    _trail = std::make_unique<PURibbonTrail>(_texFile, _maxChainElements, 1, true, true);
    // Comes before the per-chain settings below, which index arrays that are sized by this call.
    _trail->setNumberOfChains(_quota);
    // The vertical scale goes to the length and the horizontal one to the width: a set length of
    // 50 at a y scale of 2 makes a trail of 100.
    _trail->setTrailLength(_rendererScale.y
                           * (_setLength ? _trailLength : system->getDefaultHeight()));
    _trail->setUseVertexColours(_useVertexColours);
    const float width = _rendererScale.x * (_setWidth ? _trailWidth : system->getDefaultWidth());
    for (size_t i = 0; i < _quota; ++i)
    {
        Node* node = Node::create();
        _childNode->addChild(node);
        auto* record = new PURibbonTrailVisualData(node, _trail.get(), i);
        // _allVisualData lists every record for release, while _visualData holds just those not
        // yet given to a particle.
        _allVisualData.push_back(record);
        _visualData.push_back(record);
        // A random colour is drawn once per chain, here, and replaces the set initial colour; it
        // stays with the chain rather than changing with each particle.
        if (_randomInitialColour)
        {
            const float r = randomChannel(), g = randomChannel(), b = randomChannel();
            _trail->setInitialColour(i, r, g, b, 1.0f);
        }
        else
        {
            _trail->setInitialColour(i, _initialColour);
        }
        _trail->setColourChange(i, _colourChange);
        _trail->setInitialWidth(i, width);
    }
    _trail->setParentNode(_childNode);
    _trail->setDepthTest(_depthTest);
    _trail->setDepthWrite(_depthWrite);
    // Heard only while there is a trail: a render that never made one leaves no listener behind.
    system->addListener(this);
}

void PURibbonTrailRender::unPrepare()
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    if (!system || !_trail || !_childNode)
        return;
    // Needs the trail to be still there, as prepare registers the listener only after making one.
    system->removeListener(this);
    // Particles keep their records across a restart; none may keep one about to go.
    forgetParticleRecords();
    _trail->setParentNode(nullptr);
    // The trail holds plain pointers to the followed nodes, so it goes before the child node drops
    // them.
    _trail.reset();
    for (PURibbonTrailVisualData* record : _allVisualData)
        record->release();
    _allVisualData.clear();
    _visualData.clear();
    _childNode->removeAllChildren();
    _childNode->removeFromParentAndCleanup(true);
    _childNode->release();
    _childNode = nullptr;
}

void PURibbonTrailRender::updateRender(PUParticle3D* particle, float deltaTime, bool firstParticle)
{
    // Once per system update, not once per particle: the trail moves all its chains itself.
    if (_trail && firstParticle)
        _trail->update(deltaTime);
}

void PURibbonTrailRender::notifyRescaled(const Vec3& scale)
{
    // Stored even without a trail, so that a later prepare starts at the right scale.
    _rendererScale = scale;
    if (!_trail)
        return;
    _trail->setTrailLength(scale.y * _trailLength);
    for (size_t i = 0; i < _trail->getNumberOfChains(); ++i)
        _trail->setInitialWidth(i, scale.x * _trailWidth);
}

// Called only from render, which has made sure that there is a trail.
void PURibbonTrailRender::updatePool(const Particle3DPool& pool)
{
    for (Particle3D* base : pool.getActiveList())
    {
        auto* particle = static_cast<PUParticle3D*>(base);
        // Records run out once as many particles as the quota have taken one; a particle that
        // finds none left is passed over below and has no ribbon.
        if (!particle->renderData && !_visualData.empty())
        {
            particle->renderData = _visualData.back();
            _visualData.pop_back();
        }
        auto* record = static_cast<PURibbonTrailVisualData*>(particle->renderData);
        if (!record)
            continue;
        record->node->setPosition3D(particle->position);
        record->setVisible(true);
        // The particle's own width goes to the chain that follows it.
        if (particle->kind == PUParticle3D::PT_VISUAL && particle->hasOwnDimensions)
        {
            // Looked up through the node, because the trail hands out whichever chain is free and
            // the record's number need not match.
            const size_t chainIndex = _trail->getChainIndexForNode(record->node);
            // Affects the elements laid from now on; the older part of the ribbon keeps its width.
            if (chainIndex != PUBillboardChain::SEGMENT_EMPTY)
                _trail->setInitialWidth(chainIndex, particle->width);
        }
    }
}

void PURibbonTrailRender::render(Renderer* renderer, const Mat4& transform,
                                 ParticleSystem3D* particleSystem)
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(particleSystem);
    if (!_isVisible || !_trail || !system)
        return;
    const bool mainPoolLive = !system->getParticlePool().empty();
    // Nodes are placed for every pool before the single draw, since all the ribbons share one
    // trail.
    system->forEachPool([this](const Particle3DPool& pool) {
        if (!pool.empty())
            updatePool(pool);
    });
    // With no live particle in any of these three pools the trail is not drawn, even if its chains
    // still hold elements.
    if (mainPoolLive || !system->getEmittedEmitterParticlePool().empty()
        || !system->getEmittedSystemParticlePool().empty())
        _trail->render(renderer, transform, system);
}

void PURibbonTrailRender::particleExpired(PUParticleSystem3D* particleSystem,
                                          PUParticle3D* particle)
{
    // The record stays with the particle for when it is emitted again.
    if (particle->renderData)
        static_cast<PURibbonTrailVisualData*>(particle->renderData)->setVisible(false);
}

// The copy has settings but no trail, nodes or records; it needs its own prepare before it draws.
PURender* PURibbonTrailRender::clone()
{
    PURibbonTrailRender* render = create(_texFile);
    copyAttributesTo(render);
    return render;
}

void PURibbonTrailRender::copyAttributesTo(PURender* render)
{
    PURender::copyAttributesTo(render);
    // The cast is unchecked, so the target must be a ribbon trail render, as the one made by clone
    // is.
    auto* ribbon = static_cast<PURibbonTrailRender*>(render);
    ribbon->setUseVertexColours(_useVertexColours);
    ribbon->setMaxChainElements(_maxChainElements);
    ribbon->setTrailLength(_trailLength);
    ribbon->setTrailWidth(_trailWidth);
    ribbon->setRandomInitialColour(_randomInitialColour);
    ribbon->setInitialColour(_initialColour);
    ribbon->setColourChange(_colourChange);
}

} // namespace kite
