/*
 * Maps the type names of scripts to what builds and translates them. Both public lookups go
 * through find, which scans one static table, so a type is added by giving it a row there.
 */
#include "kite/particle3d/pu/PUAffectorManager.h"

namespace kite {

PUAffectorManager* PUAffectorManager::Instance()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static PUAffectorManager instance;
    return &instance;
}

const PUAffectorManager::Row* PUAffectorManager::find(const std::string& type) const
{
    // In the order the names are tested; "Dummy01" and "Dummy02" stand for the force and collider
    // bases, which create nothing.
    static const Row rows[] = {
        {"Align", nullptr, nullptr},
        {"Dummy02", nullptr, nullptr},
        {"Dummy01", nullptr, nullptr},
        {"BoxCollider", nullptr, nullptr},
        {"CollisionAvoidance", nullptr, nullptr},
        {"Colour", nullptr, nullptr},
        {"FlockCentering", nullptr, nullptr},
        {"ForceField", nullptr, nullptr},
        {"GeometryRotator", nullptr, nullptr},
        {"Gravity", nullptr, nullptr},
        {"InterParticleCollider", nullptr, nullptr},
        {"Jet", nullptr, nullptr},
        {"Line", nullptr, nullptr},
        {"LinearForce", nullptr, nullptr},
        {"ParticleFollower", nullptr, nullptr},
        {"PathFollower", nullptr, nullptr},
        {"PlaneCollider", nullptr, nullptr},
        {"Randomiser", nullptr, nullptr},
        {"Scale", nullptr, nullptr},
        {"ScaleVelocity", nullptr, nullptr},
        {"SineForce", nullptr, nullptr},
        {"SphereCollider", nullptr, nullptr},
        {"TextureAnimator", nullptr, nullptr},
        {"TextureRotator", nullptr, nullptr},
        {"VelocityMatching", nullptr, nullptr},
        {"Vortex", nullptr, nullptr},
    };
    // The comparison is exact and case-sensitive, and the first match wins. The returned row stays
    // valid because the table is static.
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
    // An unknown name and a row without a translator look the same to the caller: both give null.
    return row ? row->translator : nullptr;
}

PUAffector* PUAffectorManager::createAffector(const std::string& type)
{
    const Row* row = find(type);
    // The row is tested before its function pointer, so neither an unknown name nor an empty entry
    // is called through.
    return row && row->create ? row->create() : nullptr;
}

} // namespace kite
