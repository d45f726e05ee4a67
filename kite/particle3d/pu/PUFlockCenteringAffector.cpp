/*
 * Pulls particles towards their common centre, using the average gathered during the previous
 * update because the current one is not complete until the last particle has been visited. Each
 * update must start with preUpdateAffector, which turns the totals into that average and clears
 * them.
 */
#include "kite/particle3d/pu/PUFlockCenteringAffector.h"

#include "kite/particle3d/pu/PUFlockCenteringAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"

namespace kite {

void PUFlockCenteringAffector::preUpdateAffector(float deltaTime)
{
    // Particles at x = 2 and x = 4 leave a sum of 6 and a count of 2, so the average is 3. With no
    // particles counted, the affector's own position stands in and the division is avoided.
    _average = _count != 0.0f ? _sum * (1.0f / _count) : getDerivedPosition();
    _sum = Vec3();
    _count = 0.0f;
}

void PUFlockCenteringAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    _sum += particle->position;
    _count += 1.0f;
    particle->direction += (_average - particle->position) * deltaTime;
}

void PUFlockCenteringAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* flock = static_cast<PUFlockCenteringAffector*>(affector);
    flock->_sum = _sum;
    flock->_average = _average;
    flock->_count = _count;
}

bool PUFlockCenteringAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                                PUAbstractNode* node)
{
    return false;
}

} // namespace kite
