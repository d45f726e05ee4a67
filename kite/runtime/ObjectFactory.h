#pragma once

#include <functional>
#include <string>
#include <unordered_map>

namespace kite {

class Ref;

// Creates engine objects from a class name given as text, for the readers of editor files. Each
// class registers itself once, normally from a static TypeInfo of its own unit; script-backed
// classes register at run time. The first registration of a name wins.
class ObjectFactory
{
public:
    using CreateFunction = Ref* (*)();
    using CreateCallback = std::function<Ref*()>;

    // One registration. Building one from a name and a function registers it at once, so a unit
    // registers its class by defining one static TypeInfo.
    struct TypeInfo
    {
        TypeInfo() = default;
        TypeInfo(const std::string& className, CreateFunction function);
        TypeInfo(const TypeInfo& other) = default;
        TypeInfo& operator=(const TypeInfo& other) = default;
        ~TypeInfo();

        std::string className;
        CreateFunction createFunction = nullptr;
        CreateCallback createCallback;
    };

    // Lives from its first use to the end of the process.
    static ObjectFactory* getInstance();
    virtual ~ObjectFactory() = default;

    // Ignored when the name is registered already.
    void registerType(const TypeInfo& type);
    // A new object through the function, else through the callback; null for an empty or unknown
    // name or a registration with neither. The factory takes no reference.
    Ref* createObject(const std::string& className);

private:
    ObjectFactory() = default;

    std::unordered_map<std::string, TypeInfo> _typeMap;
};

} // namespace kite
