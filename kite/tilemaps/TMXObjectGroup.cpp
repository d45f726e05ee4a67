/*
 * Finds a property by map lookup and an object by scanning the group's objects in stored order.
 */
#include "kite/tilemaps/TMXObjectGroup.h"

namespace kite {

Value TMXObjectGroup::getProperty(const std::string& name) const
{
    const auto found = _properties.find(name);
    return found != _properties.end() ? found->second : Value();
}

ValueMap TMXObjectGroup::getObject(const std::string& name) const
{
    for (const Value& object : _objects)
    {
        const ValueMap& fields = object.asValueMap();
        // An object with no "name" field never matches, not even an empty name.
        const auto found = fields.find("name");
        if (found != fields.end() && found->second.asString() == name)
            return fields;
    }
    return ValueMap();
}

} // namespace kite
