#pragma once

#include "kite/runtime/ScriptEngineProtocol.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace kite {

// What an object keeps a script handler for. The numbers are part of the script interface:
// scripts pass them to the registry's binding, so they never change. Numbers without a name
// (3, 34, 52, 58-63) have no engine user, yet scripts may still register under them.
enum class ScriptHandlerType : int32_t
{
    NODE = 0,
    MENU_CLICKED = 1,
    CALLFUNC = 2,
    TOUCHES = 4,
    KEYPAD = 5,
    ACCELEROMETER = 6,

    // One per bit of a control's event mask: type = CONTROL_TOUCH_DOWN + bit.
    CONTROL_TOUCH_DOWN = 7,
    CONTROL_TOUCH_DRAG_INSIDE = 8,
    CONTROL_TOUCH_DRAG_OUTSIDE = 9,
    CONTROL_TOUCH_DRAG_ENTER = 10,
    CONTROL_TOUCH_DRAG_EXIT = 11,
    CONTROL_TOUCH_UP_INSIDE = 12,
    CONTROL_TOUCH_UP_OUTSIDE = 13,
    CONTROL_TOUCH_CANCEL = 14,
    CONTROL_VALUE_CHANGED = 15,

    WEBSOCKET_OPEN = 16,
    WEBSOCKET_MESSAGE = 17,
    WEBSOCKET_CLOSE = 18,
    WEBSOCKET_ERROR = 19,

    GL_NODE_DRAW = 20,

    SCROLLVIEW_SCROLL = 21,
    SCROLLVIEW_ZOOM = 22,
    TABLECELL_TOUCHED = 23,
    TABLECELL_HIGHLIGHT = 24,
    TABLECELL_UNHIGHLIGHT = 25,
    TABLECELL_WILL_RECYCLE = 26,
    TABLECELL_SIZE_FOR_INDEX = 27,
    TABLECELL_AT_INDEX = 28,
    TABLEVIEW_NUMS_OF_CELLS = 29,

    XMLHTTPREQUEST_READY_STATE_CHANGE = 30,

    ASSETSMANAGER_PROGRESS = 31,
    ASSETSMANAGER_SUCCESS = 32,
    ASSETSMANAGER_ERROR = 33,

    ARMATURE_EVENT = 35,

    EVENT_ACC = 36,
    EVENT_CUSTOM = 37,
    EVENT_KEYBOARD_PRESSED = 38,
    EVENT_KEYBOARD_RELEASED = 39,
    EVENT_TOUCH_BEGAN = 40,
    EVENT_TOUCH_MOVED = 41,
    EVENT_TOUCH_ENDED = 42,
    EVENT_TOUCH_CANCELLED = 43,
    EVENT_TOUCHES_BEGAN = 44,
    EVENT_TOUCHES_MOVED = 45,
    EVENT_TOUCHES_ENDED = 46,
    EVENT_TOUCHES_CANCELLED = 47,
    EVENT_MOUSE_DOWN = 48,
    EVENT_MOUSE_UP = 49,
    EVENT_MOUSE_MOVE = 50,
    EVENT_MOUSE_SCROLL = 51,

    EVENT_PHYSICS_CONTACT_BEGIN = 53,
    EVENT_PHYSICS_CONTACT_PRESOLVE = 54,
    EVENT_PHYSICS_CONTACT_POSTSOLVE = 55,
    EVENT_PHYSICS_CONTACT_SEPARATE = 56,
    EVENT_FOCUS = 57,

    EVENT_SPINE_ANIMATION_START = 64,
    EVENT_SPINE_ANIMATION_END = 65,
    EVENT_SPINE_ANIMATION_COMPLETE = 66,
    EVENT_SPINE_ANIMATION_EVENT = 67,

    // The first of the types handed out by addCustomHandler.
    EVENT_CUSTOM_BEGAN = 10000,
};

// Which native object owns which script handler id, and for what purpose. Bindings register a
// handler when a script attaches a function to an object; the Lua engine looks it up when the
// event happens; the ids are released when replaced, unregistered, or when their object dies.
// Objects are keys only (never dereferenced), so any pointer may be one. Main thread only.
class ScriptHandlerMgr
{
public:
    using HandlerType = ScriptHandlerType;

    static ScriptHandlerMgr* getInstance();
    // Forgets the registry without releasing any handler id: for shutting a Lua state down.
    static void destroyInstance();

    virtual ~ScriptHandlerMgr() = default;

    // Replaces (and releases) an earlier handler of that type on the object; a null object does
    // nothing.
    void registerScriptHandler(void* object, int handlerId, HandlerType type);
    // Releases the object's first handler of that type. The object keeps its (maybe empty) list.
    void unregisterScriptHandler(void* object, HandlerType type);
    // The first handler id of that type, or 0.
    int getObjectHandler(void* object, HandlerType type) const;
    // Releases every handler id of the object, in the order they were added, and forgets it.
    void removeObjectAllHandlers(void* object);
    // Appends the handler under a fresh type: one past the type of the object's last handler, or
    // EVENT_CUSTOM_BEGAN when it has none. The caller keeps the type to find the handler again.
    HandlerType addCustomHandler(void* object, int handlerId);
    // Registers for the copy a new handler id of the same Lua function as the source's handler
    // of that type, so that each object releases its own. False when the source has none.
    bool copyHandler(void* source, void* copy, HandlerType type);

private:
    using HandlerPair = std::pair<HandlerType, int>;

    ScriptHandlerMgr() = default;
    static void releaseHandler(int handlerId);

    std::map<void*, std::vector<HandlerPair>> _handlers;
};

} // namespace kite
