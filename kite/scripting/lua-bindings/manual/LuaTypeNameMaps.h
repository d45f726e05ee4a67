#pragma once

#include <string>
#include <typeinfo>
#include <unordered_map>

namespace kite {

// Which Lua class an engine object gets when it is pushed to scripts. Keys of the first map are
// the mangled run-time type names (typeid(T).name(), as "N4kite6SpriteE"); keys of the second are
// class names without namespace ("Sprite"). Both are filled by the class registration functions;
// the Lua stack empties the first one before it registers its modules again.
using LuaTypeNameMap = std::unordered_map<std::string, std::string>;
extern LuaTypeNameMap luaTypeByTypeidName;
extern LuaTypeNameMap luaTypeByClassName;
// Classes kept out of the maps above whose objects still reach scripts as plain user data (the
// extra services' store): only the plain-object hook reads it, to empty that user data when one
// is deleted. Keyed like the first map.
extern LuaTypeNameMap luaTypeOfUnmappedPlainObjects;

// Called by a class registration function after tolua++ has registered the Lua class.
// A later registration of the same class overwrites the earlier names.
template <class T>
void registerLuaTypeName(const char* className, const char* luaTypeName)
{
    luaTypeByTypeidName[typeid(T).name()] = luaTypeName;
    luaTypeByClassName[className] = luaTypeName;
}

// The Lua class registered for the object's exact dynamic type, else defaultName; null for a
// null object. There is no walk up to a registered base class: an unbound subclass gets the
// caller's default. The result points into the map.
template <class T>
const char* getLuaTypeName(T* object, const char* defaultName)
{
    if (object == nullptr)
        return nullptr;
    const auto found = luaTypeByTypeidName.find(typeid(*object).name());
    return found != luaTypeByTypeidName.end() ? found->second.c_str() : defaultName;
}

} // namespace kite
