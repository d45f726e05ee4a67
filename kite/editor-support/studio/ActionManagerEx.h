#pragma once

#include "kite/editor-support/studio/ActionObject.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Vector.h"

#include <string>
#include <unordered_map>

namespace kite {
class CallFunc;
}

namespace studio {

class CsbLoader;
class stExpCsbNode;

// The named animations of every studio UI file read so far, kept under the file's name without
// its folders, so that scripts can play and stop them by file and animation name.
class ActionManagerEx : public kite::Ref
{
public:
    // Made on first use; null when that fails, and the next call tries again.
    static ActionManagerEx* getInstance();
    // Stops and drops every animation, then the manager itself.
    static void destroyInstance();

    // Reads the file's "animation" object onto the widget tree under root. The file's earlier
    // animations are stopped and dropped; a file without "actionlist" keeps an empty list.
    void initFromJson(const char* fileName, const rapidjson::Value& animation, kite::Ref* root);
    void initFromBinary(const char* fileName, kite::Ref* root, const CsbLoader* loader,
                        const stExpCsbNode* animation);

    // The first animation of the file with the name; the file name may carry folders.
    ActionObject* getActionByName(const char* fileName, const char* actionName);
    ActionObject* playActionByName(const char* fileName, const char* actionName);
    ActionObject* playActionByName(const char* fileName, const char* actionName,
                                   kite::CallFunc* callback);
    ActionObject* stopActionByName(const char* fileName, const char* actionName);

    // Stops every animation, then drops them all.
    void releaseActions();

private:
    ActionManagerEx() = default;
    ~ActionManagerEx() override;

    // Stops the key's earlier animations before the new list takes their place.
    void replaceList(const char* fileName, kite::Vector<ActionObject*>&& list);

    std::unordered_map<std::string, kite::Vector<ActionObject*>> _actionDic;
};

} // namespace studio
