#pragma once

#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

#include <string>
#include <vector>

namespace kite {

class Acceleration;
class Event;
class EventCustom;
class Ref;
class Touch;

// Records that handleEvent receives as the value of a BasicScriptData, by handler type.

// Types 21-26: the table-view cell the event is about (null for the two scroll-view events).
struct LuaTableViewEventData
{
    Ref* cell = nullptr;
};

// Type 35: eventType 0 points eventData at a LuaArmatureMovementEventData, 1 at a
// LuaArmatureFrameEventData, 2 at the float loading progress.
struct LuaArmatureWrapperEventData
{
    enum EventType : int32_t
    {
        MOVEMENT_EVENT = 0,
        FRAME_EVENT = 1,
        ASYNC_LOADING_EVENT = 2,
    };

    int32_t eventType = MOVEMENT_EVENT;
    void* eventData = nullptr;
};

struct LuaArmatureMovementEventData
{
    Ref* armature = nullptr;
    int movementType = 0;
    std::string movementID;
};

struct LuaArmatureFrameEventData
{
    Ref* bone = nullptr;
    std::string frameEventName;
    int originFrameIndex = 0;
    int currentFrameIndex = 0;
};

// Type 36.
struct LuaEventAccelerationData
{
    Acceleration* acc = nullptr;
    Event* event = nullptr;
};

// Types 38, 39.
struct LuaEventKeyboardData
{
    int keyCode = 0;
    Event* event = nullptr;
};

// Types 40-43.
struct LuaEventTouchData
{
    Touch* touch = nullptr;
    Event* event = nullptr;
};

// Types 44-47.
struct LuaEventTouchesData
{
    std::vector<Touch*> touches;
    Event* event = nullptr;
};

// Types 48-51.
struct LuaEventMouseData
{
    Event* event = nullptr;
};

// The program's script engine: turns the engine's script events into calls of the Lua handlers
// that the handler registry holds for the objects concerned, through the one Lua stack. Every
// dispatch that lacks a piece (event, payload, object, handler) does nothing and answers 0;
// script errors are the stack's business and answer 0 too. A singleton created on first use;
// the script-engine manager owns it once installed. Main thread only.
class LuaEngine : public ScriptEngineProtocol
{
public:
    static LuaEngine* getInstance();
    // The engine when one exists, without making one: for callbacks that may outlive it.
    static LuaEngine* getExistingInstance();
    ~LuaEngine() override;

    LuaStack* getLuaStack() const { return _stack; }

    ScriptType getScriptType() const override { return ScriptType::LUA; }
    // Empties the scripts' user data of the object and releases every handler it holds.
    void removeScriptObjectByObject(Ref* object) override;
    void removePlainScriptObject(void* object, const char* typeName) override;
    void removeScriptHandler(int handlerId) override;
    int reallocateScriptHandler(int handlerId) override;
    int executeString(const char* code) override;
    int executeScriptFile(const char* fileName) override;
    // The same, telling in *status how loading and running went.
    int executeScriptFile(const char* fileName, ScriptFileStatus* status);
    int executeGlobalFunction(const char* functionName) override;
    int sendEvent(ScriptEngineEvent* event) override;
    bool handleAssert(const char* message) override;
    void setCalledFromScript(bool calledFromScript) override {}
    bool isCalledFromScript() const override { return false; }
    // Hands the text to the script's global "__onParseConfig" (type, text) when it defines one.
    bool parseConfig(ConfigType type, const std::string& text) override;
    void addSearchPath(const char* path) override;
    void addLuaLoader(lua_CFunction loader) override;
    int reload(const char* moduleFileName) override;
    int executeNotificationEvent(NotificationCenter* center, const char* name) override;
    int executeSchedule(int handlerId, float dt, Node* node) override;
    int executeEvent(int handlerId, const char* name, Ref* source, const char* className) override;
    // data is a BasicScriptData: the object that holds the handler and the type's record.
    int handleEvent(ScriptHandlerType type, void* data) override;
    // The table view's data source (types 27-29): the callback reads the results off the stack.
    int handleEvent(ScriptHandlerType type, void* data, int numResults,
                    const std::function<void(lua_State*, int)>& resultHandler) override;

private:
    LuaEngine() = default;

    int handleNodeEvent(void* data);
    int handleMenuClickedEvent(void* data);
    int handleCallFuncActionEvent(void* data);
    int handleScheduler(void* data);
    int handleTouchEvent(void* data);
    int handleTouchesEvent(void* data);
    int handleKeypadEvent(void* data);
    int handleAccelerometerEvent(void* data);
    int handleControlEvent(void* data);
    int handleCommonEvent(void* data);

    int handleTableViewEvent(ScriptHandlerType type, void* data);
    int handleAssetsManagerEvent(ScriptHandlerType type, void* data);
    int handleArmatureWrapper(void* data);
    int handleEventAcc(void* data);
    int handleEventCustom(void* data);
    int handleEventKeyboard(ScriptHandlerType type, void* data);
    int handleEventTouch(ScriptHandlerType type, void* data);
    int handleEventTouches(ScriptHandlerType type, void* data);
    int handleEventMouse(ScriptHandlerType type, void* data);

    // Calls the handler with the numArgs arguments already pushed, then empties the stack.
    int callHandler(int handlerId, int numArgs);
    // Pushes the object as the Lua class registered for its type, else as typeName.
    void pushObject(void* object, const char* typeName);

    LuaStack* _stack = nullptr;
};

} // namespace kite
