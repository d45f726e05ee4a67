/*
 * Builds an affector from an object node of the script tree and fills it in from the node's
 * children. The node's name selects both the type translator and the affector, which is then added
 * to the parent's particle system and stored as the node's context. Each child property is tried
 * first as a shared keyword, then by the type translator, and is reported if neither accepts it.
 */
#include "kite/particle3d/pu/PUAffectorTranslator.h"

#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorManager.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUAffectorTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string& type = object->name;
    PUScriptTranslator* typeTranslator = PUAffectorManager::Instance()->getTranslator(type);
    // The translator is looked up before anything is created, so a type without one adds no
    // affector to the system.
    if (!typeTranslator)
        return;
    _affector = PUAffectorManager::Instance()->createAffector(type);
    if (!_affector)
        return;
    _affector->setAffectorType(type);
    // With no particle system as the parent's context the affector is still translated, but no
    // system is given it here.
    if (auto* system = contextOf<PUParticleSystem3D>(object->parent))
        system->addAffector(_affector);
    std::string name;
    // The first value after the keyword, if there is one, is the affector's own name rather than
    // its type.
    if (!object->values.empty() && getString(object->values.front(), &name))
        _affector->setName(name);
    // This must come before the loop, because the type translators find the affector through the
    // context of a property's parent.
    object->context = _affector;
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            // Child objects the type does not claim go through the general node processing.
            if (!typeTranslator->translateChildObject(compiler, child))
                processNode(compiler, child);
        }
        else if (child->type == ANT_PROPERTY)
        {
            auto* property = static_cast<PUPropertyAbstractNode*>(child);
            // Shared keywords are tried first, so a type translator never sees a property named
            // like one of them.
            if (!applyCommonProperty(compiler, property, _affector)
                && !typeTranslator->translateChildProperty(compiler, child))
                reportUnexpectedProperty(compiler, property);
        }
        else
        {
            reportUnexpectedToken(compiler, child);
        }
    }
}

// The result says whether the keyword is known, not whether its value was usable. A known keyword
// with an unreadable value leaves the setting as it was and still returns true, so the caller does
// not report it as unexpected.
bool PUAffectorTranslator::applyCommonProperty(PUScriptCompiler* compiler,
                                               PUPropertyAbstractNode* property,
                                               PUAffector* affector)
{
    const std::string& name = property->name;
    bool flag = false;
    float real = 0.0f;
    Vec3 vector;
    std::string word;
    if (name == "enabled")
    {
        if (puproperty::readBool(compiler, property, &flag))
            affector->setEnabled(flag);
    }
    else if (name == "position")
    {
        if (puproperty::readVector3(compiler, property, &vector))
            affector->setLocalPosition(vector);
    }
    else if (name == "mass_affector")
    {
        if (puproperty::readReal(compiler, property, &real))
            affector->setMass(real);
    }
    else if (name == "exclude_emitter")
    {
        if (!validatePropertyNoValues(compiler, property, name))
            return true;
        for (PUAbstractNode* value : property->values)
        {
            // Values that do not read as strings are passed over; the others are still added.
            if (getString(value, &word))
                affector->addEmitterToExclude(word);
        }
    }
    else if (name == "affect_specialisation")
    {
        if (!puproperty::readString(compiler, property, &word))
            return true;
        // Any other word leaves the current specialisation in place.
        if (word == "special_default")
            affector->setAffectSpecialisation(PUAffector::AFSP_DEFAULT);
        else if (word == "special_ttl_increase")
            affector->setAffectSpecialisation(PUAffector::AFSP_TTL_INCREASE);
        else if (word == "special_ttl_decrease")
            affector->setAffectSpecialisation(PUAffector::AFSP_TTL_DECREASE);
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace kite
