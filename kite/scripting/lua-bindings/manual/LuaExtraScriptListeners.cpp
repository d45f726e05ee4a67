#include "kite/scripting/lua-bindings/manual/LuaExtraScriptListeners.h"

#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaValue.h"

namespace kite {

namespace {

LuaValue luaValueOf(const Value& value)
{
    switch (value.getType())
    {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
        return LuaValue::intValue(value.asInt());
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
        return LuaValue::floatValue(value.asFloat());
    case Value::Type::BOOLEAN:
        return LuaValue::booleanValue(value.asBool());
    case Value::Type::STRING:
        return LuaValue::stringValue(value.asString());
    case Value::Type::MAP:
    {
        LuaValueDict dict;
        for (const auto& [key, field] : value.asValueMap())
            dict.emplace(key, luaValueOf(field));
        return LuaValue::dictValue(dict);
    }
    case Value::Type::VECTOR:
    {
        LuaValueArray array;
        for (const Value& item : value.asValueVector())
            array.push_back(luaValueOf(item));
        return LuaValue::arrayValue(array);
    }
    default:
        return LuaValue::stringValue("");
    }
}

} // namespace

void LuaExtraScriptListeners::installOnce()
{
    static LuaExtraScriptListeners listeners;
    extra::ExtraScriptListeners::install(&listeners);
}

void LuaExtraScriptListeners::call(int handler, const ValueMap& fields, const char* objectKey,
                                   Ref* object, const char* objectType)
{
    LuaEngine* engine = LuaEngine::getExistingInstance();
    if (handler == 0 || engine == nullptr)
        return;
    LuaValueDict table;
    for (const auto& [key, field] : fields)
        table.emplace(key, luaValueOf(field));
    if (objectKey && object)
        table.emplace(objectKey, LuaValue::ktobjectValue(object, objectType));
    LuaStack* stack = engine->getLuaStack();
    stack->clean();
    stack->pushLuaValueDict(table);
    stack->executeFunctionByHandler(handler, 1);
}

void LuaExtraScriptListeners::remove(int handler)
{
    if (LuaEngine* engine = LuaEngine::getExistingInstance())
        engine->removeScriptHandler(handler);
}

} // namespace kite
