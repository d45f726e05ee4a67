#include "kite/scripting/lua-bindings/manual/LuaEventListenerCustom.h"

#include "kite/scripting/lua-bindings/manual/LuaListenerEvent.h"

#include <new>

namespace kite {

EventListenerCustom* LuaEventListenerCustom::create(const std::string& eventName)
{
    auto* listener = new (std::nothrow) LuaEventListenerCustom();
    if (listener == nullptr)
        return nullptr;
    const bool made = listener->init(eventName, [listener](EventCustom* event) {
        sendListenerEventToLua(listener, ScriptHandlerType::EVENT_CUSTOM, event);
    });
    if (!made)
    {
        delete listener;
        return nullptr;
    }
    listener->autorelease();
    return listener;
}

EventListenerCustom* LuaEventListenerCustom::clone()
{
    EventListenerCustom* copy = create(getListenerID());
    if (copy != nullptr)
        ScriptHandlerMgr::getInstance()->copyHandler(this, copy, ScriptHandlerType::EVENT_CUSTOM);
    return copy;
}

} // namespace kite
