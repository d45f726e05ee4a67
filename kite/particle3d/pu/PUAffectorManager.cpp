#include "kite/particle3d/pu/PUAffectorManager.h"

#include "kite/particle3d/pu/PUAlignAffector.h"
#include "kite/particle3d/pu/PUAlignAffectorTranslator.h"
#include "kite/particle3d/pu/PUBaseColliderTranslator.h"
#include "kite/particle3d/pu/PUBaseForceAffectorTranslator.h"
#include "kite/particle3d/pu/PUBoxCollider.h"
#include "kite/particle3d/pu/PUBoxColliderTranslator.h"
#include "kite/particle3d/pu/PUCollisionAvoidanceAffector.h"
#include "kite/particle3d/pu/PUCollisionAvoidanceAffectorTranslator.h"
#include "kite/particle3d/pu/PUColorAffector.h"
#include "kite/particle3d/pu/PUColorAffectorTranslator.h"
#include "kite/particle3d/pu/PUFlockCenteringAffector.h"
#include "kite/particle3d/pu/PUFlockCenteringAffectorTranslator.h"
#include "kite/particle3d/pu/PUForceFieldAffector.h"
#include "kite/particle3d/pu/PUForceFieldAffectorTranslator.h"
#include "kite/particle3d/pu/PUGeometryRotator.h"
#include "kite/particle3d/pu/PUGeometryRotatorTranslator.h"
#include "kite/particle3d/pu/PUGravityAffector.h"
#include "kite/particle3d/pu/PUGravityAffectorTranslator.h"
#include "kite/particle3d/pu/PUInterParticleColliderTranslator.h"
#include "kite/particle3d/pu/PUJetAffector.h"
#include "kite/particle3d/pu/PUJetAffectorTranslator.h"
#include "kite/particle3d/pu/PULineAffector.h"
#include "kite/particle3d/pu/PULineAffectorTranslator.h"
#include "kite/particle3d/pu/PULinearForceAffector.h"
#include "kite/particle3d/pu/PULinearForceAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3DInterParticleCollider.h"
#include "kite/particle3d/pu/PUParticleFollower.h"
#include "kite/particle3d/pu/PUParticleFollowerTranslator.h"
#include "kite/particle3d/pu/PUPathFollower.h"
#include "kite/particle3d/pu/PUPathFollowerTranslator.h"
#include "kite/particle3d/pu/PUPlaneCollider.h"
#include "kite/particle3d/pu/PUPlaneColliderTranslator.h"
#include "kite/particle3d/pu/PURandomiser.h"
#include "kite/particle3d/pu/PURandomiserTranslator.h"
#include "kite/particle3d/pu/PUScaleAffector.h"
#include "kite/particle3d/pu/PUScaleAffectorTranslator.h"
#include "kite/particle3d/pu/PUScaleVelocityAffector.h"
#include "kite/particle3d/pu/PUScaleVelocityAffectorTranslator.h"
#include "kite/particle3d/pu/PUSineForceAffector.h"
#include "kite/particle3d/pu/PUSineForceAffectorTranslator.h"
#include "kite/particle3d/pu/PUSphereCollider.h"
#include "kite/particle3d/pu/PUSphereColliderTranslator.h"
#include "kite/particle3d/pu/PUTextureAnimator.h"
#include "kite/particle3d/pu/PUTextureAnimatorTranslator.h"
#include "kite/particle3d/pu/PUTextureRotator.h"
#include "kite/particle3d/pu/PUTextureRotatorTranslator.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffector.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffectorTranslator.h"
#include "kite/particle3d/pu/PUVortexAffector.h"
#include "kite/particle3d/pu/PUVortexAffectorTranslator.h"

namespace kite {

namespace {

template <class Affector>
PUAffector* make()
{
    return Affector::create();
}

// One stateless translator per type, for the life of the program.
template <class Translator>
PUScriptTranslator* translator()
{
    static Translator instance;
    return &instance;
}

} // namespace

PUAffectorManager* PUAffectorManager::Instance()
{
    static PUAffectorManager instance;
    return &instance;
}

const PUAffectorManager::Row* PUAffectorManager::find(const std::string& type) const
{
    // In the order the names are tested; "Dummy01" and "Dummy02" stand for the force and collider
    // bases, which create nothing.
    static const Row rows[] = {
        {"Align", &make<PUAlignAffector>, translator<PUAlignAffectorTranslator>()},
        {"Dummy02", nullptr, translator<PUBaseColliderTranslator>()},
        {"Dummy01", nullptr, translator<PUBaseForceAffectorTranslator>()},
        {"BoxCollider", &make<PUBoxCollider>, translator<PUBoxColliderTranslator>()},
        {"CollisionAvoidance", &make<PUCollisionAvoidanceAffector>,
         translator<PUCollisionAvoidanceAffectorTranslator>()},
        {"Colour", &make<PUColorAffector>, translator<PUColorAffectorTranslator>()},
        {"FlockCentering", &make<PUFlockCenteringAffector>,
         translator<PUFlockCenteringAffectorTranslator>()},
        {"ForceField", &make<PUForceFieldAffector>, translator<PUForceFieldAffectorTranslator>()},
        {"GeometryRotator", &make<PUGeometryRotator>, translator<PUGeometryRotatorTranslator>()},
        {"Gravity", &make<PUGravityAffector>, translator<PUGravityAffectorTranslator>()},
        {"InterParticleCollider", &make<PUParticle3DInterParticleCollider>,
         translator<PUInterParticleColliderTranslator>()},
        {"Jet", &make<PUJetAffector>, translator<PUJetAffectorTranslator>()},
        {"Line", &make<PULineAffector>, translator<PULineAffectorTranslator>()},
        {"LinearForce", &make<PULinearForceAffector>,
         translator<PULinearForceAffectorTranslator>()},
        {"ParticleFollower", &make<PUParticleFollower>, translator<PUParticleFollowerTranslator>()},
        {"PathFollower", &make<PUPathFollower>, translator<PUPathFollowerTranslator>()},
        {"PlaneCollider", &make<PUPlaneCollider>, translator<PUPlaneColliderTranslator>()},
        {"Randomiser", &make<PURandomiser>, translator<PURandomiserTranslator>()},
        {"Scale", &make<PUScaleAffector>, translator<PUScaleAffectorTranslator>()},
        {"ScaleVelocity", &make<PUScaleVelocityAffector>,
         translator<PUScaleVelocityAffectorTranslator>()},
        {"SineForce", &make<PUSineForceAffector>, translator<PUSineForceAffectorTranslator>()},
        {"SphereCollider", &make<PUSphereCollider>, translator<PUSphereColliderTranslator>()},
        {"TextureAnimator", &make<PUTextureAnimator>, translator<PUTextureAnimatorTranslator>()},
        {"TextureRotator", &make<PUTextureRotator>, translator<PUTextureRotatorTranslator>()},
        {"VelocityMatching", &make<PUVelocityMatchingAffector>,
         translator<PUVelocityMatchingAffectorTranslator>()},
        {"Vortex", &make<PUVortexAffector>, translator<PUVortexAffectorTranslator>()},
    };
    for (const Row& row : rows)
    {
        if (type == row.type)
            return &row;
    }
    return nullptr;
}

PUScriptTranslator* PUAffectorManager::getTranslator(const std::string& type)
{
    const Row* row = find(type);
    return row ? row->translator : nullptr;
}

PUAffector* PUAffectorManager::createAffector(const std::string& type)
{
    const Row* row = find(type);
    return row && row->create ? row->create() : nullptr;
}

} // namespace kite
