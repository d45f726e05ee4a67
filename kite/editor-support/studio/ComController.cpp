/*
 * Makes controllers that already carry the default name, registers their type with the object
 * factory, and starts the owner's updates on entering.
 */
#include "kite/editor-support/studio/ComController.h"

#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"

#include <new>

namespace studio {

const char* const ComController::DEFAULT_NAME = "KTComController";

namespace {
const kite::ObjectFactory::TypeInfo s_type("ComController", &ComController::createInstance);
}

ComController* ComController::create()
{
    auto* controller = new (std::nothrow) ComController();
    if (controller && controller->init())
    {
        controller->autorelease();
        return controller;
    }
    // Deleting null does nothing, so this path serves both a failed allocation and a failed init.
    delete controller;
    return nullptr;
}

kite::Ref* ComController::createInstance()
{
    return create();
}

bool ComController::init()
{
    setName(DEFAULT_NAME);
    return true;
}

void ComController::onEnter()
{
    Component::onEnter();
    if (_owner)
        _owner->scheduleUpdate();
}

} // namespace studio
