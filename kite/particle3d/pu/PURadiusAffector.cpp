/*
 * Copies the radius between affectors and reads it from scripts for the collision avoidance and
 * velocity matching affectors. Both translators pass their own keywords to one template, which
 * looks up the affector by its concrete type, so another spelling of a radius keyword needs just
 * another entry in a list.
 */
#include "kite/particle3d/pu/PURadiusAffector.h"

#include "kite/particle3d/pu/PUCollisionAvoidanceAffector.h"
#include "kite/particle3d/pu/PUCollisionAvoidanceAffectorTranslator.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffector.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffectorTranslator.h"

namespace kite {

namespace {

// Sets the radius of the property's affector when the property is one of `keywords`.
template <class Affector>
bool translateRadius(PUScriptCompiler* compiler, PUAbstractNode* node,
                     std::initializer_list<const char*> keywords)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = PUScriptTranslator::contextOf<Affector>(property->parent);
    float radius = 0.0f;
    if (!affector)
        return false;
    for (const char* keyword : keywords)
    {
        // The name is compared first, so a property with another keyword is not validated as a
        // number here. A match whose value does not read ends in the final false, with the radius
        // unchanged.
        if (property->name == keyword && puproperty::readReal(compiler, property, &radius))
        {
            affector->setRadius(radius);
            return true;
        }
    }
    return false;
}

} // namespace

void PURadiusAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    // The cast is unchecked: the target has to be a `PURadiusAffector`.
    static_cast<PURadiusAffector*>(affector)->_radius = _radius;
}

bool PUCollisionAvoidanceAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                                    PUAbstractNode* node)
{
    return translateRadius<PUCollisionAvoidanceAffector>(compiler, node, {"avoidance_radius"});
}

bool PUVelocityMatchingAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                                  PUAbstractNode* node)
{
    return translateRadius<PUVelocityMatchingAffector>(compiler, node,
                                                       {"radius", "velocity_matching_radius"});
}

} // namespace kite
