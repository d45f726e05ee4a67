#include "kite/scripting/lua-bindings/manual/LuaEventListenerAcceleration.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaListenerEvent.h"

#include <new>

namespace kite {

EventListenerAcceleration* LuaEventListenerAcceleration::create()
{
    auto* listener = new (std::nothrow) LuaEventListenerAcceleration();
    if (listener == nullptr)
        return nullptr;
    const bool made = listener->init([listener](Acceleration* acceleration, Event* event) {
        LuaEventAccelerationData data{acceleration, event};
        sendListenerEventToLua(listener, ScriptHandlerType::EVENT_ACC, &data);
    });
    if (!made)
    {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

EventListenerAcceleration* LuaEventListenerAcceleration::clone()
{
    EventListenerAcceleration* copy = create();
    if (copy != nullptr)
        ScriptHandlerMgr::getInstance()->copyHandler(this, copy, ScriptHandlerType::EVENT_ACC);
    return copy;
}

} // namespace kite
