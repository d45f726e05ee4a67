/*
 * Places new particles at listed offsets from the emitter, scaled per axis. In ordered mode the
 * requested count is held to the entries left, while the index moves on only as a particle is
 * placed, so the two methods depend on the same index; a start rewinds it.
 */
#include "kite/particle3d/pu/PUPositionEmitter.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPositionEmitterTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

#include <algorithm>

namespace kite {

void PUPositionEmitter::notifyStart()
{
    PUEmitter::notifyStart();
    _index = 0;
}

unsigned short PUPositionEmitter::calculateRequestedParticles(float timeElapsed)
{
    if (_positionList.empty())
        return 0;
    if (_randomized)
        return PUEmitter::calculateRequestedParticles(timeElapsed);
    if (_index >= _positionList.size())
        return 0;
    // With 10 positions, `_index` at 8 and 5 requested, 2 come out; the inner cap of 65535 keeps
    // the cast from wrapping.
    const size_t left = _positionList.size() - _index;
    return static_cast<unsigned short>(std::min<size_t>(
        PUEmitter::calculateRequestedParticles(timeElapsed), std::min<size_t>(left, 65535)));
}

void PUPositionEmitter::initParticlePosition(PUParticle3D* particle)
{
    // Without a list, the particle's position and start position stay untouched.
    if (_positionList.empty())
        return;
    const Vec3* entry = nullptr;
    if (_randomized)
    {
        // With 4 positions, a draw of 0.6 gives 2.4, cut to entry 2; a draw of 1 would give 4, one
        // past the end, hence the cap.
        size_t index = static_cast<size_t>(randomUnit() * _positionList.size());
        entry = &_positionList[std::min(index, _positionList.size() - 1)];
    }
    else if (_index < _positionList.size())
    {
        entry = &_positionList[_index++];
    }
    // Forced past the end of the list, a particle starts at the emitter itself.
    const Vec3 offset = entry ? Vec3(entry->x * _emitterScale.x, entry->y * _emitterScale.y,
                                     entry->z * _emitterScale.z)
                              : Vec3();
    particle->position = getDerivedPosition() + offset;
    particle->startPosition = particle->position;
}

void PUPositionEmitter::copyAttributesTo(PUEmitter* emitter)
{
    PUEmitter::copyAttributesTo(emitter);
    auto* positions = static_cast<PUPositionEmitter*>(emitter);
    positions->_randomized = _randomized;
    positions->_positionList = _positionList;
}

bool PUPositionEmitterTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                         PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* emitter = contextOf<PUPositionEmitter>(node->parent);
    if (!emitter)
        return false;
    // A known keyword counts as handled even when its value does not read; the emitter then stays
    // as it was.
    if (property->name == "add_position")
    {
        Vec3 position;
        if (puproperty::readVector3(compiler, property, &position))
            emitter->addPosition(position);
        return true;
    }
    if (property->name == "random_position")
    {
        bool randomized = false;
        if (puproperty::readBool(compiler, property, &randomized))
            emitter->setRandomized(randomized);
        return true;
    }
    return false;
}

} // namespace kite
