#include "kite/particle3d/pu/PUEventHandlerTranslator.h"

#include "kite/particle3d/pu/PUEventHandler.h"
#include "kite/particle3d/pu/PUEventHandlerManager.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUObserver.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"

namespace kite {

void PUEventHandlerTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    if (!node || node->type != ANT_OBJECT)
        return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    const std::string type = object->name;
    if (type.empty())
        return;
    PUScriptTranslator* typeTranslator = PUEventHandlerManager::Instance()->getTranslator(type);
    if (!typeTranslator)
        return;
    PUEventHandler* handler = PUEventHandlerManager::Instance()->createEventHandler(type);
    if (!handler)
        return;
    _eventHandler = handler;
    handler->setEventHandlerType(type);
    // The parent of a "handler" may be an alias whose context is a whole particle system: only a
    // real observer takes the handler; otherwise it stays unowned and goes with the autorelease pool.
    if (auto* observer = contextOf<PUObserver>(object->parent))
        observer->addEventHandler(handler);
    std::string name;
    if (!object->values.empty() && getString(object->values.front(), &name))
        handler->setName(name);
    object->context = handler;
    translateChildren(compiler, object, typeTranslator);
}

} // namespace kite
