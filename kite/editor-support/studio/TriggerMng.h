#pragma once

#include "kite/runtime/RapidJsonHeaders.h"

#include <unordered_map>
#include <vector>

namespace kite {
class EventDispatcher;
class EventListener;
} // namespace kite

namespace studio {

class CsbLoader;
class TriggerObj;
class stExpCsbNode;

// Takes a scene's trigger list. With a script engine installed the list goes to the engine's
// configuration hook as compact JSON text and the scripts build their own triggers; without one
// the manager builds a TriggerObj per entry and keeps it by id.
class TriggerMng
{
public:
    static TriggerMng* getInstance();
    static void destroyInstance();

    virtual ~TriggerMng();

    // Reads the "Triggers" array of a JSON scene root.
    void loadTriggers(const rapidjson::Value& root);
    // Reads child 13 of a binary scene root's child array (childCount children). A root without
    // that child has no triggers.
    void loadTriggers(CsbLoader* loader, const stExpCsbNode* rootChildren, int childCount);
    // The JSON array the scripts receive for a binary trigger list.
    static void binaryTriggersToJson(rapidjson::Document& document, CsbLoader* loader,
                                     const stExpCsbNode& list);

    // Clears and releases every trigger read, also those whose id was taken by an earlier one.
    void clearAll();

    // The first trigger read with the id, or null.
    TriggerObj* getTrigger(unsigned int triggerId) const;

    void addEventListenerWithFixedPriority(kite::EventListener* listener, int fixedPriority);
    void removeEventListener(kite::EventListener* listener);

protected:
    TriggerMng();

private:
    void keep(TriggerObj* trigger);
    static void sendToScripts(const rapidjson::Value& list);

    std::unordered_map<unsigned int, TriggerObj*> _triggers;
    // Triggers whose id was already stored: they stay live and must still be cleared.
    std::vector<TriggerObj*> _shadowedTriggers;
    kite::EventDispatcher* _eventDispatcher = nullptr;
};

} // namespace studio
