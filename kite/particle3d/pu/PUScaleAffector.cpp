#include "kite/particle3d/pu/PUScaleAffector.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUScaleAffectorTranslator.h"

#include <algorithm>

namespace kite {

namespace {

const puproperty::AttributeKeyword<PUScaleAffector> scaleAffectorKeywords[] = {
    {"xyz_scale", &PUScaleAffector::setDynScaleXYZ},
    {"x_scale", &PUScaleAffector::setDynScaleX},
    {"y_scale", &PUScaleAffector::setDynScaleY},
    {"z_scale", &PUScaleAffector::setDynScaleZ},
};

} // namespace

void PUScaleAffector::setRate(Rate rate, PUDynamicAttribute* attribute)
{
    _scales[rate].reset(attribute);
    _scaleSet[rate] = true;
}

void PUScaleAffector::setDynScaleX(PUDynamicAttribute* attribute)
{
    setRate(X, attribute);
}

void PUScaleAffector::setDynScaleY(PUDynamicAttribute* attribute)
{
    setRate(Y, attribute);
}

void PUScaleAffector::setDynScaleZ(PUDynamicAttribute* attribute)
{
    setRate(Z, attribute);
}

void PUScaleAffector::setDynScaleXYZ(PUDynamicAttribute* attribute)
{
    setRate(XYZ, attribute);
}

float PUScaleAffector::rateAt(Rate rate, const PUParticle3D* particle) const
{
    if (!particle)
        return 0.0f;
    PUParticleSystem3D* system = getPUParticleSystem();
    return _scales[rate].evaluate(_sinceStartSystem && system ? system->getTimeElapsedSinceStart()
                                                              : particle->timeFraction);
}

void PUScaleAffector::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    float size[3] = {particle->width, particle->height, particle->depth};
    const float scale[3] = {_affectorScale.x, _affectorScale.y, _affectorScale.z};
    if (_scaleSet[XYZ])
    {
        const float change =
            rateAt(XYZ, particle) * deltaTime * calculateAffectSpecialisationFactor(particle);
        for (int axis = 0; axis < 3; ++axis)
            size[axis] = std::max(size[axis] + change * scale[axis], 0.0f);
    }
    else
    {
        for (int axis = 0; axis < 3; ++axis)
        {
            const Rate rate = static_cast<Rate>(axis);
            const float grown = size[axis] + rateAt(rate, particle) * deltaTime * scale[axis];
            size[axis] = _scaleSet[rate] && grown > 0.0f ? grown : 0.0f;
        }
    }
    // Zero keeps a dimension as it was.
    particle->setDimensions(size[0], size[1], size[2]);
}

void PUScaleAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* scaler = static_cast<PUScaleAffector*>(affector);
    for (int rate = 0; rate < 4; ++rate)
    {
        _scales[rate].copyTo(scaler->_scales[rate]);
        scaler->_scaleSet[rate] = _scaleSet[rate];
    }
    scaler->_sinceStartSystem = _sinceStartSystem;
}

bool PUScaleAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                       PUAbstractNode* node)
{
    if (auto applied =
            puproperty::translateAttributeProperty(compiler, node, scaleAffectorKeywords))
        return *applied;
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUScaleAffector>(property->parent);
    if (!affector)
        return false;
    bool flag = false;
    if (property->name != "since_start_system" || !puproperty::readBool(compiler, property, &flag))
        return false;
    affector->setSinceStartSystem(flag);
    return true;
}

bool PUScaleAffectorTranslator::translateChildObject(PUScriptCompiler* compiler,
                                                     PUAbstractNode* node)
{
    return puproperty::translateAttributeObject(compiler, node, scaleAffectorKeywords);
}

} // namespace kite
