#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Ref.h"

#include <climits>
#include <vector>

namespace kite {
class EventListenerCustom;
}

namespace studio {

class BaseTriggerAction;
class BaseTriggerCondition;
class CsbLoader;
class stExpCsbNode;

// One trigger of a scene file: it listens for numbered custom events (named by the decimal id)
// and, when one arrives and its conditions allow, runs its actions. Conditions and actions are
// made by class name through the object factory; names that are not registered are skipped.
class TriggerObj : public kite::Ref
{
public:
    // Autoreleased, or null when memory runs out.
    static TriggerObj* create();

    // Also takes its listeners off the dispatcher, so a trigger dropped without clearAll never
    // leaves a callback pointing at freed memory.
    ~TriggerObj() override;

    virtual bool init();
    // True when no condition is listed, else whether one of them (asked in order) answers true.
    virtual bool evaluate();
    virtual void execute();
    // Detaches the trigger from its events and drops its conditions and actions.
    virtual void clearAll();
    virtual void serialize(const rapidjson::Value& value);
    virtual void serialize(CsbLoader* loader, const stExpCsbNode* record);

    unsigned int getTriggerId() const { return _triggerId; }

protected:
    TriggerObj() = default;

private:
    template <class Element>
    Element* makeElement(const char* className);
    void addCondition(BaseTriggerCondition* condition);
    void addAction(BaseTriggerAction* action);
    void listenTo(int eventId);
    void readBinaryElements(CsbLoader* loader, const stExpCsbNode& list, bool conditions);
    void readBinaryEvents(CsbLoader* loader, const stExpCsbNode& list);
    void removeListeners();

    std::vector<BaseTriggerCondition*> _conditions;
    std::vector<BaseTriggerAction*> _actions;
    unsigned int _triggerId = UINT_MAX;
    bool _enabled = true;
    std::vector<kite::EventListenerCustom*> _listeners;
};

} // namespace studio
