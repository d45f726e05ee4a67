/*
 * Holds a force vector with its mode of application and gives derived affectors one way to apply
 * it to a particle's direction. The base translator reads both settings from a script, and the
 * linear force translator passes its properties straight to it.
 */
#include "kite/particle3d/pu/PUBaseForceAffector.h"

#include "kite/particle3d/pu/PUBaseForceAffectorTranslator.h"
#include "kite/particle3d/pu/PULinearForceAffectorTranslator.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUBaseForceAffector::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    // The unchecked cast requires the target to be a force affector too.
    auto* force = static_cast<PUBaseForceAffector*>(affector);
    force->_forceVector = _forceVector;
    force->_forceApplication = _forceApplication;
}

void PUBaseForceAffector::applyForce(PUParticle3D* particle, const Vec3& change) const
{
    // Only adding uses the change passed in; averaging works from the stored force vector. With
    // direction (4, 0, 0) and force (0, 2, 0), averaging gives (2, 1, 0), and repeated calls bring
    // the direction ever closer to the force.
    if (_forceApplication == FA_ADD)
        particle->direction += change;
    else
        particle->direction = (particle->direction + _forceVector) * 0.5f;
}

bool PUBaseForceAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                           PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUBaseForceAffector>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    if (name == "force_vector" || name == "force_aff_vector")
    {
        Vec3 vector;
        // The vector is read into a local first, so an unreadable value leaves the affector's
        // force untouched.
        if (!puproperty::readVector3(compiler, property, &vector))
            return false;
        affector->setForceVector(vector);
        return true;
    }
    if (name == "force_application" || name == "force_aff_application")
    {
        std::string word;
        if (!puproperty::readString(compiler, property, &word))
            return false;
        // An unknown word gives false and keeps the current mode, and the affector translator then
        // reports the property.
        if (word == "add")
            affector->setForceApplication(PUBaseForceAffector::FA_ADD);
        else if (word == "average")
            affector->setForceApplication(PUBaseForceAffector::FA_AVERAGE);
        else
            return false;
        return true;
    }
    return false;
}

bool PULinearForceAffectorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                             PUAbstractNode* node)
{
    // A temporary is enough here, because the base translator keeps nothing between calls and
    // finds the affector through the node.
    PUBaseForceAffectorTranslator forceTranslator;
    return forceTranslator.translateChildProperty(compiler, node);
}

} // namespace kite
