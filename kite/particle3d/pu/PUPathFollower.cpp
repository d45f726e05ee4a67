/*
 * Adds to a particle's position the stretch of the spline that matches the slice of its life spent
 * in this update, scaled per axis. Points come in through the translator in script order and are
 * carried over to copies; with no points, particles are left as they are.
 */
#include "kite/particle3d/pu/PUPathFollower.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPathFollowerTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

#include <algorithm>

namespace kite {

void PUPathFollower::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (_spline.getNumPoints() == 0)
        return;
    // With a total of 4, 3 left and a delta of 0.5, `from` is 0.25 and `to` is 0.375; the cap at 1
    // keeps the last step from running past the path's end.
    const float lived = particle->totalTimeToLive - particle->timeToLive;
    const float from = lived / particle->totalTimeToLive;
    const float to = std::min((lived + deltaTime) / particle->totalTimeToLive, 1.0f);
    // Moving by the path's step, not onto the path, keeps each particle's own emission offset.
    const Vec3 step = _spline.interpolate(to) - _spline.interpolate(from);
    particle->position +=
        Vec3(step.x * _affectorScale.x, step.y * _affectorScale.y, step.z * _affectorScale.z);
}

void PUPathFollower::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* path = static_cast<PUPathFollower*>(affector);
    // Cleared first, since adding would extend the points the target already holds.
    path->_spline.clear();
    for (unsigned int i = 0; i < _spline.getNumPoints(); ++i)
        path->_spline.addPoint(_spline.getPoint(i));
}

bool PUPathFollowerTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                      PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUPathFollower>(property->parent);
    Vec3 point;
    if (!affector || property->name != "path_follower_point"
        || !puproperty::readVector3(compiler, property, &point))
        return false;
    affector->addPoint(point);
    return true;
}

} // namespace kite
