#include "kite/runtime/ObjectFactory.h"

namespace kite {

ObjectFactory::TypeInfo::TypeInfo(const std::string& name, CreateFunction function)
    : className(name)
    , createFunction(function)
{
    ObjectFactory::getInstance()->registerType(*this);
}

ObjectFactory::TypeInfo::~TypeInfo()
{
    className.clear();
    createFunction = nullptr;
    createCallback = nullptr;
}

ObjectFactory* ObjectFactory::getInstance()
{
    // Never destroyed: registering static initialisers of other units may run before or after
    // this one, and lookups may come from their destructors.
    static ObjectFactory* instance = new ObjectFactory();
    return instance;
}

void ObjectFactory::registerType(const TypeInfo& type)
{
    _typeMap.emplace(type.className, type);
}

Ref* ObjectFactory::createObject(const std::string& className)
{
    // A plain find: a lookup of a name not registered yet must not block its later registration.
    auto found = _typeMap.find(className);
    if (found == _typeMap.end())
        return nullptr;
    const TypeInfo type = found->second;
    if (type.createFunction)
        return type.createFunction();
    if (type.createCallback)
        return type.createCallback();
    return nullptr;
}

} // namespace kite
