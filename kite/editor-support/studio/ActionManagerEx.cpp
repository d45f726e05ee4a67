/*
 * Keeps the animations of each studio file and finds, plays and stops them by file and animation
 * name. Reading from JSON or binary builds a fresh list and hands it to replaceList, which stops
 * the file's old animations before the new ones take their place. Playing and stopping both go
 * through getActionByName. Wherever lists are dropped, their animations are stopped first.
 */
#include "kite/editor-support/studio/ActionManagerEx.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/ReaderArguments.h"

#include <cstring>
#include <new>

namespace studio {

namespace {

// Null before the first getInstance and again after destroyInstance, so a later getInstance starts
// with an empty manager.
ActionManagerEx* s_instance = nullptr;

// Files in different folders with one name share an entry.
std::string baseName(const char* fileName)
{
    // Both a/Menu.json and b/Menu.json give Menu.json, so loading the second replaces the first.
    // The name must not be null, which the public methods check before they call this.
    const char* slash = std::strrchr(fileName, '/');
    return slash ? slash + 1 : fileName;
}

// The object is autoreleased, so callers do not release it themselves. Null when memory runs out,
// which both readers test for.
ActionObject* newObject()
{
    ActionObject* object = new (std::nothrow) ActionObject();
    if (object)
        object->autorelease();
    return object;
}

void stopAll(const kite::Vector<ActionObject*>& list)
{
    // A copy: a stop must not see the list change under it.
    const kite::Vector<ActionObject*> objects = list;
    for (ActionObject* object : objects)
        object->stop();
}

} // namespace

ActionManagerEx* ActionManagerEx::getInstance()
{
    if (!s_instance)
        s_instance = new (std::nothrow) ActionManagerEx();
    return s_instance;
}

void ActionManagerEx::destroyInstance()
{
    if (!s_instance)
        return;
    ActionManagerEx* manager = s_instance;
    // Done while s_instance is still set, so that a stop which calls getInstance gets this manager
    // and does not create a second one.
    manager->releaseActions();
    s_instance = nullptr;
    delete manager;
}

// Finds nothing left to do after destroyInstance, which has already emptied the map.
ActionManagerEx::~ActionManagerEx()
{
    releaseActions();
}

void ActionManagerEx::initFromJson(const char* fileName, const rapidjson::Value& animation,
                                   kite::Ref* root)
{
    if (ReaderArguments::anyMissing("ActionManagerEx::initFromJson",
                                    {{"file name", fileName}, {"root", root}}))
        return;
    const JsonValueHelper* helper = JsonValueHelper::getInstance();
    kite::Vector<ActionObject*> list;
    const int count = helper->getArrayCount(animation, "actionlist");
    for (int i = 0; i < count; ++i)
    {
        ActionObject* object = newObject();
        // Reading ends here when memory runs out, and the animations read so far still replace the
        // file's old list.
        if (!object)
            break;
        object->initFromJson(helper->getSubDictionary(animation, "actionlist", i), root);
        list.pushBack(object);
    }
    replaceList(fileName, std::move(list));
}

void ActionManagerEx::initFromBinary(const char* fileName, kite::Ref* root, const CsbLoader* loader,
                                     const stExpCsbNode* animation)
{
    if (ReaderArguments::anyMissing("ActionManagerEx::initFromBinary",
                                    {{"file name", fileName},
                                     {"root", root},
                                     {"loader", loader},
                                     {"animation node", animation}}))
        return;
    kite::Vector<ActionObject*> list;
    // With no such child the list stays empty and still replaces what was kept for the file.
    if (const stExpCsbNode* actions = CsbNodeReader::findChild(loader, animation, "actionlist"))
    {
        CsbNodeReader::forEachChild(loader, actions, [&](const stExpCsbNode& child, const char*) {
            // A failed allocation skips this one animation, where the JSON reader stops at the
            // first failure.
            if (ActionObject* object = newObject())
            {
                object->initFromBinary(loader, &child, root);
                list.pushBack(object);
            }
        });
    }
    replaceList(fileName, std::move(list));
}

void ActionManagerEx::replaceList(const char* fileName, kite::Vector<ActionObject*>&& list)
{
    // A file seen for the first time gets an empty entry here, and stopping it does nothing.
    kite::Vector<ActionObject*>& entry = _actionDic[baseName(fileName)];
    stopAll(entry);
    // The old list is dropped only once the entry holds the new one, so that anything its
    // animations' destruction reaches already sees the new list.
    kite::Vector<ActionObject*> replaced = std::move(entry);
    entry = std::move(list);
}

ActionObject* ActionManagerEx::getActionByName(const char* fileName, const char* actionName)
{
    if (ReaderArguments::anyMissing("ActionManagerEx::getActionByName",
                                    {{"file name", fileName}, {"animation name", actionName}}))
        return nullptr;
    // Uses find because indexing would add an empty entry for each unknown file asked about.
    const auto entry = _actionDic.find(baseName(fileName));
    if (entry == _actionDic.end())
        return nullptr;
    for (ActionObject* object : entry->second)
    {
        // The first match in list order wins, so a later animation of the same name cannot be
        // reached by name.
        if (std::strcmp(object->getName(), actionName) == 0)
            return object;
    }
    return nullptr;
}

ActionObject* ActionManagerEx::playActionByName(const char* fileName, const char* actionName)
{
    ActionObject* object = getActionByName(fileName, actionName);
    if (object)
        object->play();
    return object;
}

// When the animation is not found, the callback is neither passed on nor called here, and the null
// result is the only sign.
ActionObject* ActionManagerEx::playActionByName(const char* fileName, const char* actionName,
                                                kite::CallFunc* callback)
{
    ActionObject* object = getActionByName(fileName, actionName);
    if (object)
        object->play(callback);
    return object;
}

ActionObject* ActionManagerEx::stopActionByName(const char* fileName, const char* actionName)
{
    ActionObject* object = getActionByName(fileName, actionName);
    if (object)
        object->stop();
    return object;
}

// Stops everything while the lists are still in the map. A second call finds the map empty and
// does nothing.
void ActionManagerEx::releaseActions()
{
    for (auto& entry : _actionDic)
        stopAll(entry.second);
    // Emptied before the animations go, in case their destruction reaches the manager.
    std::unordered_map<std::string, kite::Vector<ActionObject*>> released;
    // The old lists now belong to the local map and go when the function returns.
    released.swap(_actionDic);
}

} // namespace studio
