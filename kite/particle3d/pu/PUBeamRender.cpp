/*
 * Draws a bent beam from the particle system to each visual particle that holds a record, using
 * one billboard chain per particle of the quota. prepare builds the chains and a record for each,
 * and the listener calls lend a record to a particle on emission and take it back on expiry.
 * updateRender moves the bend points kept in the record; render lays a spline through them and
 * writes the sampled positions into the chain. unPrepare detaches the particles before it frees
 * the chains and records.
 */
#include "kite/particle3d/pu/PUBeamRender.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticle3DBeamVisualData.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/runtime/Log.h"

#include <cstdlib>

namespace kite {

namespace {

// A component in [-1, 1) from glibc's rand, whose largest value is 2^31 - 1.
float randomComponent()
{
    return 2.0f * static_cast<float>(std::rand()) * (1.0f / 2147483648.0f) - 1.0f;
}

} // namespace

PUBeamRender::PUBeamRender(const std::string& texFile)
    : _texFile(texFile)
{
    // Beams run from the system to its particles in world space; the parent's rotation is not theirs.
    _autoRotate = true;
}

PUBeamRender* PUBeamRender::create(const std::string& texFile)
{
    auto* render = new PUBeamRender(texFile);
    render->autorelease();
    return render;
}

PUBeamRender::~PUBeamRender()
{
    unPrepare();
}

void PUBeamRender::setUseVertexColours(bool useVertexColours)
{
    _useVertexColours = useVertexColours;
    // Before prepare there is no chain and the choice is only stored; prepare calls this again to
    // pass it on. Vertex colours and texture coordinates exclude each other here.
    if (_billboardChain)
    {
        _billboardChain->setUseVertexColours(useVertexColours);
        _billboardChain->setUseTextureCoords(!useVertexColours);
    }
}

void PUBeamRender::setNumberOfSegments(size_t numberOfSegments)
{
    // The count bounds the loops that index the bend points of each record, so it must not exceed
    // what a record is made for.
    if (numberOfSegments > PUParticle3DBeamVisualData::MAX_SEGMENTS)
    {
        log("Beam render: %zu segments asked for, %zu drawn", numberOfSegments,
            PUParticle3DBeamVisualData::MAX_SEGMENTS);
        numberOfSegments = PUParticle3DBeamVisualData::MAX_SEGMENTS;
    }
    _numberOfSegments = numberOfSegments;
}

void PUBeamRender::prepare()
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    // An existing chain means prepare has already run; a second pass would replace the chain and
    // add a second set of records.
    if (!system || _billboardChain)
        return;
    _quota = system->getParticleQuota();
    if (_quota == 0 || _maxChainElements == 0)
        return;
    // This test comes before the listener is registered, so a refused render has nothing to undo.
    // The flag keeps repeated prepares from logging the same message again.
    if (!PUBillboardChain::slotsFit(_maxChainElements, _quota))
    {
        if (!_loggedOversize)
            log("Beam render: %zu beams of %zu elements exceed one chain's %zu element slots; no "
                "beams are drawn",
                _quota, _maxChainElements, PUBillboardChain::MAX_ELEMENT_SLOTS);
        _loggedOversize = true;
        return;
    }
    system->addListener(this);

    // Made with its final sizes at once: a quota that fits this chain length might not fit another.
    _billboardChain = new PUBillboardChain(_texFile, _maxChainElements, _quota, true, true, true);
    _billboardChain->setTextureCoordDirection(_texCoordDirection);
    setUseVertexColours(_useVertexColours);
    _billboardChain->setOtherTextureCoordRange(0.0f, 1.0f);
    _billboardChain->setDepthTest(_depthTest);
    _billboardChain->setDepthWrite(_depthWrite);

    const PUBillboardChain::Element hidden(Vec3(), _rendererScale.x * system->getDefaultWidth(),
                                           0.0f, Vec4(1, 1, 1, 1), Quaternion());
    for (size_t chain = 0; chain < _quota; ++chain)
    {
        // Each chain gets its full number of elements now, so render can update them by index and
        // never has to add or remove one.
        for (size_t j = 0; j < _maxChainElements; ++j)
            _billboardChain->addChainElement(chain, hidden);
        auto* record = new PUParticle3DBeamVisualData(chain, _billboardChain);
        // The first list owns every record for the final release; the second holds only those free
        // to be lent out.
        _allVisualData.push_back(record);
        _visualData.push_back(record);
    }
}

void PUBeamRender::unPrepare()
{
    // The chain is there only between a prepare and the unprepare of a live system; a render that
    // was copied from one, or outlived its system, must not reach for it.
    if (!_billboardChain)
        return;
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    if (!system)
        return;
    system->removeListener(this);
    // Particles outlive a restart; none may keep a record deleted here.
    forgetParticleRecords();
    delete _billboardChain;
    _billboardChain = nullptr;
    // Goes through the full list, so records still lent to particles are released as well as free
    // ones, each once. With the chain pointer now null, a second unPrepare returns at once.
    for (PUParticle3DBeamVisualData* record : _allVisualData)
        record->release();
    _allVisualData.clear();
    _visualData.clear();
}

void PUBeamRender::particleEmitted(PUParticleSystem3D* particleSystem, PUParticle3D* particle)
{
    // A particle that already has a record keeps it. When no record is free the particle simply
    // gets no beam, and updateRender and render pass over it.
    if (particle->renderData || _visualData.empty() || particle->kind != PUParticle3D::PT_VISUAL)
        return;
    PUParticle3DBeamVisualData* record = _visualData.back();
    _visualData.pop_back();
    particle->renderData = record;
    record->setVisible(true, _rendererScale.x * particleSystem->getDefaultWidth());
}

void PUBeamRender::particleExpired(PUParticleSystem3D*, PUParticle3D* particle)
{
    auto* record = static_cast<PUParticle3DBeamVisualData*>(particle->renderData);
    if (!record)
        return;
    record->setVisible(false, 0.0f);
    _visualData.push_back(record);
    // Without this a reused particle would look as if it still had a beam: particleEmitted would
    // skip it while its old record could be lent to another.
    particle->renderData = nullptr;
}

void PUBeamRender::updateRender(PUParticle3D* particle, float deltaTime, bool)
{
    auto* record = static_cast<PUParticle3DBeamVisualData*>(particle->renderData);
    auto* system = dynamic_cast<PUParticleSystem3D*>(_particleSystem);
    if (!record || !system)
        return;
    record->timeSinceLastUpdate -= deltaTime;
    // Adding the interval rather than resetting the timer carries the overshoot over. With 0.02
    // left, a step of 0.05 and an interval of 0.1, the timer falls to -0.03, new targets are
    // chosen, and 0.07 remains.
    if (record->timeSinceLastUpdate < 0.0f)
    {
        const Vec3 end = particle->position - system->getDerivedPosition();
        for (size_t k = 0; k < _numberOfSegments; ++k)
        {
            Vec3 random;
            random.x = randomComponent();
            random.y = randomComponent();
            random.z = randomComponent();
            Vec3 sideways;
            // The cross product is perpendicular to the beam, so the random offset bends it
            // sideways without shifting the point along its length.
            Vec3::cross(end, random, &sideways);
            sideways.normalize();
            // Spaces the points evenly between the two ends, which render adds itself: three
            // segments give shares of 0.25, 0.5 and 0.75.
            const float share =
                static_cast<float>(k + 1) / static_cast<float>(_numberOfSegments + 1);
            record->destinationHalf[k] = end * share
                                         + Vec3(_rendererScale.x * _deviation * sideways.x,
                                                _rendererScale.y * _deviation * sideways.y,
                                                _rendererScale.z * _deviation * sideways.z);
        }
        record->timeSinceLastUpdate += _updateInterval;
    }
    for (size_t k = 0; k < _numberOfSegments; ++k)
    {
        // Jumping snaps the points to their targets. Otherwise each step covers a share of the
        // remaining distance equal to the step's time, so 0.02 s closes 2 percent of the gap and
        // the movement slows as it nears the target.
        if (_jump)
            record->half[k] = record->destinationHalf[k];
        else
            record->half[k] += (record->destinationHalf[k] - record->half[k]) * deltaTime;
    }
}

void PUBeamRender::render(Renderer* renderer, const Mat4& transform,
                          ParticleSystem3D* particleSystem)
{
    auto* system = dynamic_cast<PUParticleSystem3D*>(particleSystem);
    if (!_isVisible || !system || !_billboardChain
        || system->getParticlePool().getActiveList().empty())
        return;
    // The particle program places vertices where they stand in the world, so the beams start at
    // the system's own place rather than at the origin.
    const Vec3 base = system->getDerivedPosition();
    // The tangents are computed once per beam, by recalcTangents after the last point, so that
    // call must stay ahead of interpolate.
    _spline.setAutoCalculate(false);
    for (Particle3D* live : system->getParticlePool().getActiveList())
    {
        auto* particle = static_cast<PUParticle3D*>(live);
        auto* record = static_cast<PUParticle3DBeamVisualData*>(particle->renderData);
        if (!record)
            continue;
        // One spline serves all beams in turn and must be emptied of the previous particle's
        // points.
        _spline.clear();
        _spline.addPoint(Vec3());
        for (size_t k = 0; k < _numberOfSegments; ++k)
            _spline.addPoint(record->half[k]);
        _spline.addPoint(particle->position - base);
        _spline.recalcTangents();
        for (size_t j = 0; j < _maxChainElements; ++j)
        {
            // Starting from the stored element keeps the fields not set here, including the width
            // given on emission when the particle has no dimensions of its own.
            PUBillboardChain::Element element =
                _billboardChain->getChainElement(record->chainIndex, j);
            if (particle->hasOwnDimensions)
                element.width = _rendererScale.x * particle->width;
            // The last element stops short of the particle.
            element.position = base
                               + _spline.interpolate(static_cast<float>(j)
                                                     / static_cast<float>(_maxChainElements));
            element.color = particle->color;
            _billboardChain->updateChainElement(record->chainIndex, j, element);
        }
    }
    _billboardChain->render(renderer, transform, particleSystem);
}

PURender* PUBeamRender::clone()
{
    // The copy gets the settings but no chain or records; it builds its own when it is prepared.
    PUBeamRender* render = create(_texFile);
    copyAttributesTo(render);
    return render;
}

void PUBeamRender::copyAttributesTo(PURender* render)
{
    PURender::copyAttributesTo(render);
    auto* beam = dynamic_cast<PUBeamRender*>(render);
    if (!beam)
        return;
    // Uses the setter so that a chain the target already has follows the change.
    beam->setUseVertexColours(_useVertexColours);
    beam->_maxChainElements = _maxChainElements;
    beam->_updateInterval = _updateInterval;
    beam->_deviation = _deviation;
    beam->_numberOfSegments = _numberOfSegments;
    beam->_jump = _jump;
    beam->_texCoordDirection = _texCoordDirection;
}

} // namespace kite
