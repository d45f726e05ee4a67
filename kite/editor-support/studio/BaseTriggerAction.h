#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"

namespace studio {

class CsbLoader;
class stExpCsbNode;

// An action of a scene trigger, made by class name through the object factory. The base class
// does nothing: subclasses registered by the game act.
class BaseTriggerAction : public kite::Ref
{
public:
    virtual bool init() { return true; }
    virtual void execute() {}
    // Reads the action's own data from its JSON object.
    virtual void serialize(const rapidjson::Value& value) {}
    // Reads the action's own data from its binary record.
    virtual void serialize(CsbLoader* loader, const stExpCsbNode* record) {}
    virtual void clearAll() {}
};

} // namespace studio
