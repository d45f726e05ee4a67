#pragma once

#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vec2.h"

#include <string>

namespace kite {

// A named group of map objects; each object is a map of its attributes and properties.
class TMXObjectGroup : public Ref
{
public:
    const std::string& getGroupName() const { return _groupName; }
    void setGroupName(const std::string& groupName) { _groupName = groupName; }
    const Vec2& getPositionOffset() const { return _positionOffset; }
    void setPositionOffset(const Vec2& offset) { _positionOffset = offset; }
    const ValueMap& getProperties() const { return _properties; }
    ValueMap& getProperties() { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    const ValueVector& getObjects() const { return _objects; }
    ValueVector& getObjects() { return _objects; }
    void setObjects(const ValueVector& objects) { _objects = objects; }

    // A copy of the property, or an empty Value.
    Value getProperty(const std::string& name) const;
    // A copy of the first object named so, or an empty map.
    ValueMap getObject(const std::string& name) const;

private:
    std::string _groupName;
    // In pixels.
    Vec2 _positionOffset;
    ValueMap _properties;
    ValueVector _objects;
};

} // namespace kite
