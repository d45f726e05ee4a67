/*
 * Walks one script object's children in script order, passing nested objects to processNode and
 * applying the properties it knows to the system given beforehand through setParticleSystem3D.
 * When a property is repeated, the last readable value wins.
 */
#include "kite/particle3d/pu/PUParticleSystem3DTranslator.h"

#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"

namespace kite {

void PUParticleSystem3DTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!_system || !node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    // An unnamed object is dropped whole: its children are not visited and the system keeps its
    // settings.
    if (object->name.empty())
        return;
    // Set before the loop, so the system can be reached through this node while nested objects are
    // translated.
    object->context = _system;
    _system->setName(object->name);
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            processNode(compiler, child);
            continue;
        }
        if (child->type != ANT_PROPERTY)
        {
            reportUnexpectedToken(compiler, child);
            continue;
        }
        auto* property = static_cast<PUPropertyAbstractNode*>(child);
        Vec3 scale;
        float scaleVelocity = 0.0f;
        bool keepLocal = false;
        if (property->name == "scale")
        {
            if (puproperty::readVector3(compiler, property, &scale))
            {
                _system->setScaleX(scale.x);
                _system->setScaleY(scale.y);
                _system->setScaleZ(scale.z);
            }
        }
        else if (property->name == "scale_velocity")
        {
            // A failed read keeps the earlier factor, 1.0 on a new system, instead of storing the
            // local's 0.
            if (puproperty::readReal(compiler, property, &scaleVelocity))
                _system->setParticleSystemScaleVelocity(scaleVelocity);
        }
        else if (property->name == "keep_local")
        {
            if (puproperty::readBool(compiler, property, &keepLocal))
                _system->setKeepLocal(keepLocal);
        }
    }
}

} // namespace kite
