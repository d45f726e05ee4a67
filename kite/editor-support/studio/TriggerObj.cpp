/*
 * Turns a trigger record, JSON or binary, into live conditions, actions and event listeners, and
 * runs the actions when a listened event arrives. Elements are created by class name, filled from
 * their record, initialised and then retained; each accepted event number becomes a custom
 * listener registered through the trigger manager. A dispatched event enters through the
 * listener's callback, which asks the conditions and then executes. The element lists own one
 * reference per entry, given back by clearAll or the destructor after the listeners have been
 * unregistered.
 */
#include "kite/editor-support/studio/TriggerObj.h"

#include "kite/editor-support/studio/BaseTriggerAction.h"
#include "kite/editor-support/studio/BaseTriggerCondition.h"
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/runtime/ObjectFactory.h"

#include <new>
#include <string>

namespace studio {

namespace {

// Gives back the reference taken by retain when the entry was stored. Emptying the list makes a
// repeat harmless: after clearAll the destructor finds nothing left to release.
template <class Element>
void releaseAll(std::vector<Element*>& elements)
{
    for (Element* element : elements)
        element->release();
    elements.clear();
}

} // namespace

TriggerObj* TriggerObj::create()
{
    // The nothrow form returns null instead of throwing, so the check below is what catches
    // exhausted memory. Deleting null on the failure path does nothing.
    TriggerObj* trigger = new (std::nothrow) TriggerObj();
    if (trigger && trigger->init())
    {
        trigger->autorelease();
        return trigger;
    }
    delete trigger;
    return nullptr;
}

TriggerObj::~TriggerObj()
{
    // The callbacks hold a bare pointer to this trigger, so they are unregistered before the rest
    // is torn down. The listener references are still needed for that call and go afterwards.
    removeListeners();
    releaseAll(_listeners);
    releaseAll(_actions);
    releaseAll(_conditions);
}

bool TriggerObj::init()
{
    return true;
}

bool TriggerObj::evaluate()
{
    // A disabled trigger answers true as well; execute makes its own check, so still nothing runs.
    if (!_enabled || _conditions.empty())
        return true;
    // One true answer is enough and ends the search: with answers false, true, false the third
    // condition is not asked.
    for (BaseTriggerCondition* condition : _conditions)
    {
        if (condition->evaluate())
            return true;
    }
    return false;
}

// Does not consult the conditions; the caller asks evaluate first, as the listener callback does.
// Actions run in the order they were read.
void TriggerObj::execute()
{
    if (!_enabled)
        return;
    for (BaseTriggerAction* action : _actions)
        action->execute();
}

// Conditions and actions get their own clearAll while the trigger still holds them, and the
// references go last. The id and the enabled state stay as they were.
void TriggerObj::clearAll()
{
    for (BaseTriggerCondition* condition : _conditions)
        condition->clearAll();
    for (BaseTriggerAction* action : _actions)
        action->clearAll();
    removeListeners();
    releaseAll(_conditions);
    releaseAll(_actions);
    releaseAll(_listeners);
}

void TriggerObj::removeListeners()
{
    // A trigger without listeners leaves the manager alone, also while being destroyed.
    if (_listeners.empty())
        return;
    TriggerMng* manager = TriggerMng::getInstance();
    for (kite::EventListenerCustom* listener : _listeners)
        manager->removeEventListener(listener);
}

// Null means the entry is to be skipped. The result is not yet owned, so addCondition or addAction
// must retain it.
template <class Element>
Element* TriggerObj::makeElement(const char* className)
{
    if (!className)
        return nullptr;
    // Registered classes hand out autoreleased objects: one of the wrong kind is simply not kept.
    return dynamic_cast<Element*>(kite::ObjectFactory::getInstance()->createObject(className));
}

void TriggerObj::addCondition(BaseTriggerCondition* condition)
{
    // Runs after the element's serialize, so init can rely on the data read from the record.
    condition->init();
    condition->retain();
    _conditions.push_back(condition);
}

void TriggerObj::addAction(BaseTriggerAction* action)
{
    action->init();
    action->retain();
    _actions.push_back(action);
}

void TriggerObj::listenTo(int eventId)
{
    if (eventId < 0)
        return;
    // Event 12 is listened for under the name "12". The lambda captures this without retaining it,
    // so the trigger must unregister the listener before it dies.
    kite::EventListenerCustom* listener =
        kite::EventListenerCustom::create(std::to_string(eventId), [this](kite::EventCustom*) {
            if (evaluate())
                execute();
        });
    if (!listener)
        return;
    listener->retain();
    _listeners.push_back(listener);
    TriggerMng::getInstance()->addEventListenerWithFixedPriority(listener, 1);
}

void TriggerObj::serialize(const rapidjson::Value& value)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    // An id of -1 converts to 4294967295, the same value an unread trigger starts with.
    _triggerId = static_cast<unsigned int>(json->getIntValue(value, "id"));

    const int conditionCount = json->getArrayCount(value, "conditions");
    for (int i = 0; i < conditionCount; ++i)
    {
        const rapidjson::Value& item = json->getSubDictionary(value, "conditions", uint32_t(i));
        if (auto* condition =
                makeElement<BaseTriggerCondition>(json->getStringValue(item, "classname")))
        {
            condition->serialize(item);
            addCondition(condition);
        }
    }
    const int actionCount = json->getArrayCount(value, "actions");
    for (int i = 0; i < actionCount; ++i)
    {
        const rapidjson::Value& item = json->getSubDictionary(value, "actions", uint32_t(i));
        if (auto* action = makeElement<BaseTriggerAction>(json->getStringValue(item, "classname")))
        {
            action->serialize(item);
            addAction(action);
        }
    }
    // Events are read last, so no listener is registered before the conditions and actions are in
    // place.
    const int eventCount = json->getArrayCount(value, "events");
    for (int i = 0; i < eventCount; ++i)
        listenTo(json->getIntValue(json->getSubDictionary(value, "events", uint32_t(i)), "id"));
}

void TriggerObj::serialize(CsbLoader* loader, const stExpCsbNode* record)
{
    if (!loader || !record)
        return;
    // Keys are handled in the order of the file, and unknown ones are passed over. Without a
    // readable id the trigger keeps UINT_MAX.
    CsbNodeReader::forEachChild(loader, record, [&](const stExpCsbNode& child, const char* key) {
        if (CsbNodeReader::isKey(key, "id"))
        {
            if (const char* text = CsbNodeReader::presentValue(loader, child))
                _triggerId = static_cast<unsigned int>(CsbNodeReader::toInt(text));
        }
        else if (CsbNodeReader::isKey(key, "conditions"))
            readBinaryElements(loader, child, true);
        else if (CsbNodeReader::isKey(key, "actions"))
            readBinaryElements(loader, child, false);
        else if (CsbNodeReader::isKey(key, "events"))
            readBinaryEvents(loader, child);
    });
}

void TriggerObj::readBinaryElements(CsbLoader* loader, const stExpCsbNode& list, bool conditions)
{
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        // Child 0 names the class, child 1 holds its data; either may be missing in a damaged file.
        const stExpCsbNode& element = elements[i];
        const int parts = element.getChildNum();
        const stExpCsbNode* children = element.getChildArray(loader);
        if (parts < 1)
            continue;
        // A missing class name arrives as null and makes makeElement skip the entry. With a single
        // child, data is null and is passed on as such to the element's serialize.
        const char* className = CsbNodeReader::presentValue(loader, children[0]);
        const stExpCsbNode* data = parts > 1 ? &children[1] : nullptr;
        if (conditions)
        {
            if (auto* condition = makeElement<BaseTriggerCondition>(className))
            {
                condition->serialize(loader, data);
                addCondition(condition);
            }
        }
        else if (auto* action = makeElement<BaseTriggerAction>(className))
        {
            action->serialize(loader, data);
            addAction(action);
        }
    }
}

void TriggerObj::readBinaryEvents(CsbLoader* loader, const stExpCsbNode& list)
{
    const stExpCsbNode* elements = list.getChildArray(loader);
    for (int i = 0; i < list.getChildNum(); ++i)
    {
        const stExpCsbNode& element = elements[i];
        if (element.getChildNum() < 1)
            continue;
        // The event number is taken from the entry's first child whatever its key, while the JSON
        // form looks it up as "id".
        const stExpCsbNode& id = element.getChildArray(loader)[0];
        if (const char* text = CsbNodeReader::presentValue(loader, id))
            listenTo(CsbNodeReader::toInt(text));
    }
}

} // namespace studio
