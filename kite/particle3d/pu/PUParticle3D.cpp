/*
 * Keeps a particle's derived values, its time fraction, speed and radius, in step with its raw
 * fields, and owns the behaviours that act on it.
 */
#include "kite/particle3d/pu/PUParticle3D.h"

#include "kite/particle3d/pu/PUBehaviour.h"

#include <algorithm>

namespace kite {

float PUParticle3D::defaultTimeToLive = 10.0f;
float PUParticle3D::defaultMass = 1.0f;

PUParticle3D::~PUParticle3D()
{
    // Balances the retain that cloneBehaviours takes on each clone.
    for (PUBehaviour* behaviour : behaviours)
        behaviour->release();
}

void PUParticle3D::cloneBehaviours(const std::vector<PUBehaviour*>& behaviourTemplates)
{
    for (PUBehaviour* behaviourTemplate : behaviourTemplates)
    {
        PUBehaviour* behaviour = behaviourTemplate->clone();
        // Clones are appended, so a second call adds to the earlier ones.
        behaviour->retain();
        behaviours.push_back(behaviour);
    }
}

void PUParticle3D::advance(float deltaTime)
{
    // Set first so that behaviours see this step's value: 10 in total with 7.5 left gives 0.25.
    timeFraction = (totalTimeToLive - timeToLive) / totalTimeToLive;
    for (PUBehaviour* behaviour : behaviours)
        behaviour->updateBehaviour(this, deltaTime);
}

float PUParticle3D::currentSpeed() const
{
    float speed = startSpeed * direction.length();
    // Start speed 20, direction length 5 and start length 10 give 100 / 10 = 10.
    return startScaledDirectionLength != 0.0f ? speed / startScaledDirectionLength : speed;
}

void PUParticle3D::setDimensions(float newWidth, float newHeight, float newDepth)
{
    hasOwnDimensions = true;
    if (newWidth != 0.0f)
        width = newWidth;
    if (newHeight != 0.0f)
        height = newHeight;
    if (newDepth != 0.0f)
        depth = newDepth;
    updateRadius();
}

void PUParticle3D::updateRadius()
{
    radius = 0.5f * std::max({width, height, depth});
}

} // namespace kite
