/*
 * Turns the type name of a script's behaviour block into a behaviour and the translator for its
 * contents. PUBehaviourTranslator::translate() asks the manager for both, adds the behaviour to
 * the particle system found above the block, and then walks the children. A name unknown to either
 * lookup ends the translation before anything is made or changed.
 */
#include "kite/particle3d/pu/PUBehaviourManager.h"

#include "kite/particle3d/pu/PUBehaviourTranslator.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUSlaveBehaviour.h"

namespace kite {

PUBehaviourManager* PUBehaviourManager::Instance()
{
    static PUBehaviourManager instance;
    return &instance;
}

PUScriptTranslator* PUBehaviourManager::getTranslator(const std::string& type)
{
    return type == "Slave" ? &_slaveBehaviourTranslator : nullptr;
}

// Has to know the same names as getTranslator(), since translate() gives up when either returns
// null.
PUBehaviour* PUBehaviourManager::createBehaviour(const std::string& type)
{
    return type == "Slave" ? PUSlaveBehaviour::create() : nullptr;
}

void PUBehaviourTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string& type = object->name;
    if (type.empty())
        return;
    PUScriptTranslator* typeTranslator = PUBehaviourManager::Instance()->getTranslator(type);
    if (!typeTranslator)
        return;
    _behaviour = PUBehaviourManager::Instance()->createBehaviour(type);
    if (!_behaviour)
        return;
    _behaviour->setBehaviourType(type);
    if (auto* system = contextOf<PUParticleSystem3D>(object->parent))
        system->addBehaviourTemplate(_behaviour);
    // Set before the loop, so the behaviour can already be reached from the block while its
    // children are translated.
    object->context = _behaviour;
    for (PUAbstractNode* child : object->children)
    {
        if (child->type == ANT_OBJECT)
        {
            // The type's translator has first say; a nested object it declines gets general
            // processing, whereas a declined property is reported.
            if (!typeTranslator->translateChildObject(compiler, child))
                processNode(compiler, child);
        }
        else if (child->type == ANT_PROPERTY)
        {
            if (!typeTranslator->translateChildProperty(compiler, child))
                reportUnexpectedProperty(compiler, static_cast<PUPropertyAbstractNode*>(child));
        }
        else
        {
            reportUnexpectedToken(compiler, child);
        }
    }
}

} // namespace kite
