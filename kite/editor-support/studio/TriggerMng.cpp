/*
 * Loads a scene's triggers and keeps them by id for as long as the scene needs them. Both
 * loadTriggers overloads take one of two ways: with a script engine installed, the whole list goes
 * to it as JSON text and no trigger object is made here; otherwise each record becomes a
 * TriggerObj, is filled by serialize and is handed to keep. A binary list bound for scripts is
 * first rebuilt as a JSON document by the helpers below. The manager holds one reference to each
 * kept trigger until clearAll, and one to the event dispatcher until its own destruction.
 */
#include "kite/editor-support/studio/TriggerMng.h"

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/TriggerObj.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/frame/Director.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/runtime/Utils.h"

#include <cmath>

namespace studio {

namespace {

TriggerMng* s_triggerManager = nullptr;

// The position of the trigger list among a binary scene root's children.
const int kBinaryTriggerListIndex = 13;
// The type code a binary node reports through getType. It is separate from rapidjson::kArrayType,
// which is written with its namespace wherever JSON values are built.
const int kArrayType = 4;

// With an allocator given, rapidjson copies the characters, so the value does not depend on the
// loader's memory.
rapidjson::Value stringValue(const char* text, rapidjson::Document::AllocatorType& allocator)
{
    return rapidjson::Value(text, allocator);
}

// A data item's value: text stays text; a number is written as an integer when it is one.
rapidjson::Value itemValue(CsbLoader* loader, const stExpCsbNode& child,
                           rapidjson::Document::AllocatorType& allocator)
{
    const char* text = child.getValue(loader);
    if (child.getType(loader) == 5)
        return stringValue(text, allocator);
    // The text is read both ways and the results compared. "7" gives 7 and 7.0, a difference of 0,
    // and is written as 7; "2.5" is no integer, so it is written as 2.5. The decimal passes
    // through float, so "0.1" comes out as about 0.10000000149.
    const int integer = CsbNodeReader::toInt(text);
    const float decimal = static_cast<float>(kite::utils::atof(text));
    if (std::fabs(static_cast<float>(integer) - decimal) < 1e-7f)
        return rapidjson::Value(integer);
    return rapidjson::Value(static_cast<double>(decimal));
}

rapidjson::Value dataItems(CsbLoader* loader, const stExpCsbNode& list,
                           rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value items(rapidjson::kArrayType);
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        rapidjson::Value item(rapidjson::kObjectType);
        CsbNodeReader::forEachChild(
            loader, &elements[i], [&](const stExpCsbNode& child, const char* key) {
                // Any child not named "key" is taken as the item's value, whatever its name. A key
                // without text is left out, so the item may end up with a value alone.
                if (CsbNodeReader::isKey(key, "key"))
                {
                    if (const char* text = CsbNodeReader::presentValue(loader, child))
                        item.AddMember("key", stringValue(text, allocator), allocator);
                }
                else
                    item.AddMember("value", itemValue(loader, child, allocator), allocator);
            });
        // PushBack moves the item and leaves it null, which is why a new one is made on every
        // round.
        items.PushBack(item, allocator);
    }
    return items;
}

// The conditions or actions of a binary trigger, each as an object of its class name and items.
rapidjson::Value elementList(CsbLoader* loader, const stExpCsbNode& list,
                             rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value array(rapidjson::kArrayType);
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        rapidjson::Value object(rapidjson::kObjectType);
        CsbNodeReader::forEachChild(
            loader, &elements[i], [&](const stExpCsbNode& child, const char* key) {
                // Just the class name and the data items are carried over; children with other
                // names are dropped.
                if (CsbNodeReader::isKey(key, "classname"))
                {
                    if (const char* text = CsbNodeReader::presentValue(loader, child))
                        object.AddMember("classname", stringValue(text, allocator), allocator);
                }
                else if (CsbNodeReader::isKey(key, "dataitems"))
                    object.AddMember("dataitems", dataItems(loader, child, allocator), allocator);
            });
        array.PushBack(object, allocator);
    }
    return array;
}

rapidjson::Value eventList(CsbLoader* loader, const stExpCsbNode& list,
                           rapidjson::Document::AllocatorType& allocator)
{
    // The result can be shorter than the list, because only an element whose first child is an
    // "id" with a value gives an event. Of three elements, one of them without children, at most
    // two events remain.
    rapidjson::Value array(rapidjson::kArrayType);
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        const stExpCsbNode& element = elements[i];
        if (element.getChildNum() < 1)
            continue;
        const stExpCsbNode& first = element.getChildArray(loader)[0];
        const char* text = CsbNodeReader::presentValue(loader, first);
        if (!text || !CsbNodeReader::isKey(first.getName(loader), "id"))
            continue;
        rapidjson::Value event(rapidjson::kObjectType);
        event.AddMember("id", CsbNodeReader::toInt(text), allocator);
        array.PushBack(event, allocator);
    }
    return array;
}

} // namespace

TriggerMng* TriggerMng::getInstance()
{
    // Made on first use, so a call after destroyInstance starts again with a new, empty manager.
    if (!s_triggerManager)
        s_triggerManager = new TriggerMng();
    return s_triggerManager;
}

void TriggerMng::destroyInstance()
{
    delete s_triggerManager;
    // Resetting the pointer lets getInstance build a new manager. A second destroyInstance is
    // harmless, since deleting null does nothing.
    s_triggerManager = nullptr;
}

TriggerMng::TriggerMng()
{
    _triggers.max_load_factor(1.0f);
    // Retained so that it lives at least as long as this manager, whatever the director does with
    // it. It may be null, hence the test before each use.
    _eventDispatcher = kite::Director::getInstance()->getEventDispatcher();
    if (_eventDispatcher)
        _eventDispatcher->retain();
}

TriggerMng::~TriggerMng()
{
    // The triggers go first, while the dispatcher is still held.
    clearAll();
    if (_eventDispatcher)
        _eventDispatcher->release();
}

void TriggerMng::sendToScripts(const rapidjson::Value& list)
{
    // The text handed to the engine lives in this local buffer, so its pointer is valid only
    // during the call. An engine must be installed, as both callers check beforehand.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    list.Accept(writer);
    kite::ScriptEngineManager::getInstalledEngine()->parseConfig(
        kite::ScriptEngineProtocol::ConfigType::STUDIO, buffer.GetString());
}

void TriggerMng::loadTriggers(const rapidjson::Value& root)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const int count = json->getArrayCount(root, "Triggers");
    if (count <= 0)
        return;
    if (kite::ScriptEngineManager::getInstalledEngine())
    {
        // The array is sent in one piece, so scripts get all triggers in a single call.
        sendToScripts(json->getSubDictionary(root, "Triggers"));
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        TriggerObj* trigger = TriggerObj::create();
        if (!trigger)
            continue;
        // Must come before keep, which files the trigger under the id it has at that moment.
        trigger->serialize(json->getSubDictionary(root, "Triggers", uint32_t(i)));
        keep(trigger);
    }
}

void TriggerMng::loadTriggers(CsbLoader* loader, const stExpCsbNode* rootChildren, int childCount)
{
    // Index 13 needs at least 14 children: a root with 13 has indices 0 to 12, and nothing is
    // loaded.
    if (!loader || !rootChildren || childCount <= kBinaryTriggerListIndex)
        return;
    const stExpCsbNode& list = rootChildren[kBinaryTriggerListIndex];
    if (list.getType(loader) != kArrayType)
    {
        kite::log("scene trigger list is not an array: no triggers loaded");
        return;
    }
    const int count = list.getChildNum();
    if (count <= 0)
        return;
    if (kite::ScriptEngineManager::getInstalledEngine())
    {
        // The document owns the memory of every value in it, so it has to stay alive until
        // sendToScripts returns.
        rapidjson::Document document;
        binaryTriggersToJson(document, loader, list);
        sendToScripts(document);
        return;
    }
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < count; ++i)
    {
        TriggerObj* trigger = TriggerObj::create();
        if (!trigger)
            continue;
        trigger->serialize(loader, &elements[i]);
        keep(trigger);
    }
}

void TriggerMng::binaryTriggersToJson(rapidjson::Document& document, CsbLoader* loader,
                                      const stExpCsbNode& list)
{
    document.SetArray();
    // The whole tree uses this one allocator. rapidjson moves values into their parent without
    // copying them, so a value from a shorter-lived allocator would be left pointing at freed
    // memory.
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    const stExpCsbNode* records = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        rapidjson::Value trigger(rapidjson::kObjectType);
        CsbNodeReader::forEachChild(
            loader, &records[i], [&](const stExpCsbNode& child, const char* key) {
                if (CsbNodeReader::isKey(key, "actions"))
                    trigger.AddMember("actions", elementList(loader, child, allocator), allocator);
                else if (CsbNodeReader::isKey(key, "conditions"))
                    trigger.AddMember("conditions", elementList(loader, child, allocator),
                                      allocator);
                else if (CsbNodeReader::isKey(key, "events"))
                    trigger.AddMember("events", eventList(loader, child, allocator), allocator);
                else if (CsbNodeReader::isKey(key, "id"))
                {
                    // A trigger whose id has no value is still added to the array, only without an
                    // "id" member.
                    if (const char* text = CsbNodeReader::presentValue(loader, child))
                        trigger.AddMember("id", CsbNodeReader::toInt(text), allocator);
                }
            });
        document.PushBack(trigger, allocator);
    }
}

void TriggerMng::keep(TriggerObj* trigger)
{
    // One reference is taken for either container, and clearAll gives it back for both.
    trigger->retain();
    // emplace never replaces an entry, so the first trigger with an id stays the one that
    // getTrigger finds. If two come with id 7, the second goes to the shadowed list: kept alive,
    // but not reachable by id.
    if (_triggers.emplace(trigger->getTriggerId(), trigger).second)
        return;
    _shadowedTriggers.push_back(trigger);
}

TriggerObj* TriggerMng::getTrigger(unsigned int triggerId) const
{
    // The caller gets the pointer without a reference of its own, so it must retain the trigger to
    // use it beyond the next clearAll.
    const auto found = _triggers.find(triggerId);
    return found == _triggers.end() ? nullptr : found->second;
}

void TriggerMng::clearAll()
{
    for (auto& entry : _triggers)
    {
        // The trigger clears itself before the release, which may destroy it.
        entry.second->clearAll();
        entry.second->release();
    }
    // Until this line the map still holds pointers that may be dead. Emptying it also makes a
    // second clearAll, such as the one in the destructor, find nothing to release twice.
    _triggers.clear();
    for (TriggerObj* trigger : _shadowedTriggers)
    {
        trigger->clearAll();
        trigger->release();
    }
    _shadowedTriggers.clear();
}

void TriggerMng::addEventListenerWithFixedPriority(kite::EventListener* listener, int fixedPriority)
{
    // Without a dispatcher or a listener the call does nothing and reports nothing, so a caller
    // cannot tell from it whether the listener was added.
    if (_eventDispatcher && listener)
        _eventDispatcher->addEventListenerWithFixedPriority(listener, fixedPriority);
}

void TriggerMng::removeEventListener(kite::EventListener* listener)
{
    if (_eventDispatcher && listener)
        _eventDispatcher->removeEventListener(listener);
}

} // namespace studio
