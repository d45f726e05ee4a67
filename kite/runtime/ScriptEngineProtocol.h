#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The Lua state types, declared exactly as the Lua headers declare them, so that engine code can name
// them without pulling Lua in.
struct lua_State;
typedef int (*lua_CFunction)(lua_State* L);

namespace kite {

class Acceleration;
class CallFunc;
class Event;
class Layer;
class MenuItem;
class Node;
class NotificationCenter;
class Ref;
class Touch;

// What kind of engine a script engine is; objects record it to decide how they talk to scripts.
enum class ScriptType : int32_t
{
    NONE = 0,
    LUA = 1,
    // An engine that keeps a script object for every engine object: it hears of every destruction.
    OBJECT_BOUND = 2,
};

// Kinds of the events engine code hands to the script engine; each names the payload it carries.
enum class ScriptEventKind : int32_t
{
    NODE = 0, // NodeEventData
    MENU_CLICKED = 1, // the menu item
    CALL_FUNC = 2, // the action and its target
    SCHEDULE = 3, // ScheduleEventData
    TOUCH = 4, // one touch of a layer
    TOUCHES = 5, // all touches of a layer
    KEYPAD = 6, // a key of a layer
    ACCELEROMETER = 7, // an acceleration reading of a layer
    CONTROL = 8, // a control and its event mask
    COMMON = 9, // a handler id, an event name and a source
    COMPONENT = 10, // a component and its life-cycle action
    RESTART = 11, // the Director restarted; no payload
};

// Built on the sender's stack; valid only during the `sendEvent` call.
struct ScriptEngineEvent
{
    ScriptEventKind kind;
    void* data;
};

struct NodeEventData
{
    // Life-cycle action codes of a node.
    enum Action : int32_t
    {
        ENTER = 0,
        EXIT = 1,
        ENTER_TRANSITION_FINISHED = 2,
        EXIT_TRANSITION_STARTED = 3,
        CLEANUP = 4,
    };

    void* node;
    int32_t* action;
};

struct ScheduleEventData
{
    int32_t handlerId;
    float elapsed;
    void* node; // null for the Scheduler's script timers
};

// The payload of several event kinds: the native object the event is about and a pointer to the
// values that go with it. MENU_CLICKED: the menu item, no value. CALL_FUNC: the action, its
// target node (or null). ACCELEROMETER: the layer, the Acceleration. CONTROL: the control, an
// int32_t event mask. The script handler events use it too (the listener and its record).
struct BasicScriptData
{
    void* nativeObject;
    void* value;
};

// TOUCH: one touch of a layer; the action is 0 began, 1 moved, 2 ended, 3 cancelled.
struct TouchScriptData
{
    int32_t actionType;
    void* nativeObject;
    Touch* touch;
    Event* event;
};

// TOUCHES: all touches of a layer, action codes as for TOUCH.
struct TouchesScriptData
{
    int32_t actionType;
    void* nativeObject;
    std::vector<Touch*> touches;
    Event* event;
};

// KEYPAD: a key of a layer.
struct KeypadScriptData
{
    int32_t keyCode;
    void* nativeObject;
};

// COMMON: a named event for one handler id, with an optional source object and the Lua class
// to push it as (empty for the default). Names longer than the fields are cut.
struct CommonScriptData
{
    static constexpr size_t kNameSize = 64;

    CommonScriptData(int32_t handlerId, const char* name, Ref* source = nullptr,
                     const char* className = nullptr)
        : handler(handlerId)
        , eventSource(source)
    {
        copyName(eventName, name);
        copyName(eventSourceClassName, className);
    }

    int32_t handler;
    char eventName[kNameSize];
    Ref* eventSource;
    char eventSourceClassName[kNameSize];

private:
    static void copyName(char (&field)[kNameSize], const char* name)
    {
        std::snprintf(field, kNameSize, "%s", name != nullptr ? name : "");
    }
};

// The handler purposes of the script bridge's handler registry; the registry gives the values.
enum class ScriptHandlerType : int32_t;

// The one way engine code reaches scripts. Everything the core itself calls must be implemented;
// the rest are entry points of the script bridge and answer "nothing done" unless an engine
// overrides them.
class ScriptEngineProtocol
{
public:
    // The configuration kinds that `parseConfig` receives.
    enum class ConfigType : int32_t
    {
        NONE = 0,
        STUDIO = 1,
    };

    virtual ~ScriptEngineProtocol() = default;

    virtual ScriptType getScriptType() const = 0;
    // The object is being destroyed: forget its script-side twin and its handlers.
    virtual void removeScriptObjectByObject(Ref* object) = 0;
    // An object that is not reference counted, handed to scripts as plain user data under the
    // class whose mangled run-time type name is `typeName`, is being deleted: scripts keep their
    // handle, which must stop reaching the object.
    virtual void removePlainScriptObject(void* object, const char* typeName) {}
    // Forget a script function reference.
    virtual void removeScriptHandler(int handlerId) = 0;
    // A new reference to the same script function; -1 when there is none.
    virtual int reallocateScriptHandler(int handlerId) { return -1; }
    virtual int executeString(const char* code) { return 0; }
    virtual int executeScriptFile(const char* fileName) { return 0; }
    virtual int executeGlobalFunction(const char* functionName) { return 0; }
    virtual int sendEvent(ScriptEngineEvent* event) = 0;
    virtual bool handleAssert(const char* message) { return false; }
    virtual void setCalledFromScript(bool calledFromScript) = 0;
    virtual bool isCalledFromScript() const = 0;
    virtual bool parseConfig(ConfigType type, const std::string& text) { return false; }
    virtual void addSearchPath(const char* path) {}
    virtual void addLuaLoader(lua_CFunction loader) {}
    virtual int reload(const char* moduleFileName) { return 0; }
    virtual int executeNodeEvent(Node* node, int action) { return 0; }
    virtual int executeMenuItemEvent(MenuItem* menuItem) { return 0; }
    virtual int executeNotificationEvent(NotificationCenter* center, const char* name) { return 0; }
    virtual int executeCallFuncActionEvent(CallFunc* action, Ref* target) { return 0; }
    virtual int executeSchedule(int handlerId, float dt, Node* node) { return 0; }
    virtual int executeLayerTouchesEvent(Layer* layer, int eventType,
                                         const std::vector<Touch*>& touches)
    {
        return 0;
    }
    virtual int executeLayerTouchEvent(Layer* layer, int eventType, Touch* touch) { return 0; }
    virtual int executeLayerKeypadEvent(Layer* layer, int eventType) { return 0; }
    virtual int executeAccelerometerEvent(Layer* layer, Acceleration* acceleration) { return 0; }
    virtual int executeEvent(int handlerId, const char* name, Ref* source, const char* className)
    {
        return 0;
    }
    virtual int handleEvent(ScriptHandlerType type, void* data) { return 0; }
    virtual int handleEvent(ScriptHandlerType type, void* data, int numResults,
                            const std::function<void(lua_State*, int)>& resultHandler)
    {
        return 0;
    }
};

} // namespace kite
