#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"

namespace studio {

class CsbLoader;
class stExpCsbNode;

// A condition of a scene trigger, made by class name through the object factory. The base class
// never allows a trigger to fire: subclasses registered by the game decide.
class BaseTriggerCondition : public kite::Ref
{
public:
    virtual bool init() { return true; }
    // Whether the trigger's actions may run now.
    virtual bool evaluate() { return false; }
    // Reads the condition's own data from its JSON object.
    virtual void serialize(const rapidjson::Value& value) {}
    // Reads the condition's own data from its binary record.
    virtual void serialize(CsbLoader* loader, const stExpCsbNode* record) {}
    virtual void clearAll() {}
};

} // namespace studio
