/*
 * Creates and copies the plain behaviour, whose hooks do nothing; clone() fills a fresh,
 * autoreleased object through the virtual copyAttributesTo(), and the copy points to the same
 * particle system.
 */
#include "kite/particle3d/pu/PUBehaviour.h"

namespace kite {

PUBehaviour* PUBehaviour::create()
{
    auto* behaviour = new PUBehaviour();
    behaviour->autorelease();
    return behaviour;
}

PUBehaviour* PUBehaviour::clone()
{
    PUBehaviour* behaviour = create();
    copyAttributesTo(behaviour);
    return behaviour;
}

void PUBehaviour::copyAttributesTo(PUBehaviour* behaviour)
{
    behaviour->_particleSystem = _particleSystem;
    behaviour->_behaviourType = _behaviourType;
    behaviour->_behaviourScale = _behaviourScale;
}

} // namespace kite
