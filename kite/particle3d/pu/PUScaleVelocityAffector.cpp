#include "kite/particle3d/pu/PUScaleVelocityAffector.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUScaleVelocityAffectorTranslator.h"

namespace kite {

namespace {

// Whether `candidate` points the other way from `current` on any axis; zero has no sign.
bool flips(const Vec3& current, const Vec3& candidate)
{
    const float now[3] = {current.x, current.y, current.z};
    const float next[3] = {candidate.x, candidate.y, candidate.z};
    for (int axis = 0; axis < 3; ++axis)
    {
        if ((next[axis] > 0.0f && now[axis] < 0.0f) || (next[axis] < 0.0f && now[axis] > 0.0f))
            return true;
    }
    return false;
}

const puproperty::AttributeKeyword<PUScaleVelocityAffector> scaleVelocityAffectorKeywords[] = {
    {"velocity_scale", &PUScaleVelocityAffector::setDynScaleVelocity},
};

} // namespace

void PUScaleVelocityAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    const float length = particle->direction.length();
    // A still particle has no heading to keep.
    if (length <= 0.0f)
        return;
    PUParticleSystem3D* system = getPUParticleSystem();
    const float at =
        _sinceStartSystem && system ? system->getTimeElapsedSinceStart() : particle->timeFraction;
    const float change = _scaleVelocity.evaluate(at) * deltaTime;
    const Vec3 candidate = particle->direction + particle->direction * (change / length);
    if (_stopAtFlip && flips(particle->direction, candidate))
        return;
    particle->direction = candidate;
}

void PUScaleVelocityAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* scaler = static_cast<PUScaleVelocityAffector*>(affector);
    _scaleVelocity.copyTo(scaler->_scaleVelocity);
    scaler->_sinceStartSystem = _sinceStartSystem;
    scaler->_stopAtFlip = _stopAtFlip;
}

bool PUScaleVelocityAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                               PUAbstractNode* node)
{
    if (auto applied =
            puproperty::translateAttributeProperty(compiler, node, scaleVelocityAffectorKeywords))
        return *applied;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUScaleVelocityAffector>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    bool flag = false;
    if (name == "since_start_system" && puproperty::readBool(compiler, property, &flag))
    {
        affector->setSinceStartSystem(flag);
        return true;
    }
    if (name == "stop_at_flip" && puproperty::readBool(compiler, property, &flag))
    {
        affector->setStopAtFlip(flag);
        return true;
    }
    return false;
}

bool PUScaleVelocityAffectorTranslator::translateChildObject(PUScriptCompiler* compiler,
                                                             PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, scaleVelocityAffectorKeywords);
}

} // namespace kite
