/*
 * Lets Lua functions serve as callbacks of widgets, the edit box and the focus listener, and
 * passes layout margins as Lua tables. A registration turns the Lua function into an integer
 * handler id, and the C++ callback captures that id instead of any Lua state. When an event fires,
 * the callback pushes its arguments on the engine's shared Lua stack, runs the handler by id and
 * cleans the stack. Ids of widget callbacks and focus listeners are recorded with
 * ScriptHandlerMgr, which ties them to their object, while the edit box holds its own. The method
 * arrays at the end link the Lua names to these functions.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_ui_manual.h"

#include "kite/events/EventListenerFocus.h"
#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"
#include "kite/scripting/lua-bindings/manual/tolua_fix.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/EditBox.h"
#include "kite/ui/LayoutParameter.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Slider.h"
#include "kite/ui/TextField.h"
#include "kite/ui/Widget.h"

namespace kite {

namespace {

using luabinding::argumentCount;
using luabinding::checkManualSelf;

// The hand-written methods word their errors without the calling line's position.
const luabinding::ModuleStyle kStyle{};

int raiseCount(lua_State* L, const char* signature, int argc, int expected)
{
    return luabinding::raiseWrongCount(L, kStyle, luabinding::WrongCount::Handler, signature, argc,
                                       expected);
}

// Looked up on each event rather than captured, so a callback stored in a widget holds no pointer
// to the Lua stack.
LuaStack* scriptStack()
{
    return LuaEngine::getInstance()->getLuaStack();
}

// Calls the handler with the sender and, for the callbacks that report one, the event number.
void sendWidgetEvent(int handler, Ref* sender, const int* eventType)
{
    // The push order is the handler's parameter order, and the count given to
    // executeFunctionByHandler must match the pushes: 2 with an event number, 1 without. The clean
    // at the end keeps values of one event from staying on the shared stack for the next.
    LuaStack* stack = scriptStack();
    stack->pushObject(sender, "kt.Ref");
    if (eventType != nullptr)
        stack->pushInt(*eventType);
    stack->executeFunctionByHandler(handler, eventType != nullptr ? 2 : 1);
    stack->clean();
}

// Takes the Lua function of position 2 as a handler id that lives as long as the widget, and
// hands it to `install`, which sets the widget's callback of one kind.
template <class WidgetType, class Install>
int addWidgetListener(lua_State* L, const char* luaType, const char* method,
                      const char* countSignature, Install&& install)
{
    auto* widget = checkManualSelf<WidgetType>(L, luaType, method);
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, countSignature, argc, 1);
    // The reference is taken only after the object and count checks, because an error raised later
    // would leave a function referenced with no owner.
    const int handler = toluafix_ref_function(L, 2, 0);
    install(widget, handler);
    // Without this entry nothing would link the id to the widget's lifetime. Each call adds an
    // entry, so registering a second function does not release the first one here.
    ScriptHandlerMgr::getInstance()->addCustomHandler(widget, handler);
    return 0;
}

int lua_kite_ui_Widget_addTouchEventListener(lua_State* L)
{
    return addWidgetListener<ui::Widget>(
        L, "ktui.Widget", "addTouchEventListener", "'addTouchEventListener' function of Widget",
        [](ui::Widget* widget, int handler) {
            widget->addTouchEventListener([handler](Ref* sender, ui::Widget::TouchEventType type) {
                // The local only has to outlive the call below, since sendWidgetEvent reads the
                // number through the pointer before it returns.
                const int eventType = static_cast<int>(type);
                sendWidgetEvent(handler, sender, &eventType);
            });
        });
}

int lua_kite_ui_Widget_addClickEventListener(lua_State* L)
{
    return addWidgetListener<ui::Widget>(L, "ktui.Widget", "addClickEventListener",
                                         "'addClickEventListener' function of Widget",
                                         [](ui::Widget* widget, int handler) {
                                             widget->addClickEventListener([handler](Ref* sender) {
                                                 // The null pointer means that a click has no event
                                                 // number, so the handler is called with the sender
                                                 // alone.
                                                 sendWidgetEvent(handler, sender, nullptr);
                                             });
                                         });
}

// The `addEventListener` of a widget whose events carry their kind: the handler gets the sender
// and the kind's number.
template <class WidgetType>
int addEventKindListener(lua_State* L, const char* luaType, const char* countSignature)
{
    // EventType is looked up in the widget class, so the number a handler gets has a meaning only
    // within that class: the same value from a CheckBox and from a Slider can stand for different
    // events. Reordering one of those enums would change what scripts receive.
    return addWidgetListener<WidgetType>(
        L, luaType, "addEventListener", countSignature, [](WidgetType* widget, int handler) {
            widget->addEventListener([handler](Ref* sender, typename WidgetType::EventType type) {
                const int eventType = static_cast<int>(type);
                sendWidgetEvent(handler, sender, &eventType);
            });
        });
}

int lua_kite_ui_CheckBox_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::CheckBox>(L, "ktui.CheckBox",
                                              "'addEventListener' function of CheckBox");
}

int lua_kite_ui_Slider_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::Slider>(L, "ktui.Slider",
                                            "'addEventListener' function of Slider");
}

int lua_kite_ui_TextField_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::TextField>(L, "ktui.TextField",
                                               "'addEventListener' function of TextField");
}

int lua_kite_ui_ScrollView_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::ScrollView>(L, "ktui.ScrollView",
                                                "'addEventListener' function of ScrollView");
}

int lua_kite_ui_PageView_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::PageView>(L, "ktui.PageView",
                                              "'addEventListener' function of PageView");
}

// Reports the list's own EventType values; scroll events of the same list go through
// addScrollViewEventListener, with a handler of its own.
int lua_kite_ui_ListView_addEventListener(lua_State* L)
{
    return addEventKindListener<ui::ListView>(L, "ktui.ListView",
                                              "'addEventListener' function of ListView");
}

// Installs the scroll view's callback on the list, beside the list's own item callback.
int lua_kite_ui_ListView_addScrollViewEventListener(lua_State* L)
{
    return addWidgetListener<ui::ListView>(
        L, "ktui.ListView", "addScrollViewEventListener",
        "'addScrollViewEventListener' function of ListView", [](ui::ListView* list, int handler) {
            // The qualified name is needed because ListView's own addEventListener hides the one
            // it inherits. Without it the call would aim at the item callback, whose event type
            // differs.
            list->ScrollView::addEventListener(
                [handler](Ref* sender, ui::ScrollView::EventType type) {
                    const int eventType = static_cast<int>(type);
                    sendWidgetEvent(handler, sender, &eventType);
                });
        });
}

// A margin field: nil, and anything that is not a number, reads 0.
float marginField(lua_State* L, const char* name)
{
    // lua_getfield leaves the value on the stack, so it is popped again to keep the margin table
    // at position 2 and the stack level between reads. lua_tonumber also converts numeric strings,
    // so "12" reads as 12.
    lua_getfield(L, 2, name);
    const auto value = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

int lua_kite_ui_LayoutParameter_setMargin(lua_State* L)
{
    auto* parameter = checkManualSelf<ui::LayoutParameter>(L, "ktui.LayoutParameter", "setMargin");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "'setMargin' function of LayoutParameter", argc, 1);
    // All four sides are replaced, not merged with the current margin: a table holding only left =
    // 5 gives left 5 and sets top, right and bottom to 0. The Margin constructor takes the sides
    // in the order left, top, right, bottom.
    const float left = marginField(L, "left");
    const float top = marginField(L, "top");
    const float right = marginField(L, "right");
    const float bottom = marginField(L, "bottom");
    parameter->setMargin(ui::Margin(left, top, right, bottom));
    return 0;
}

void setNumberField(lua_State* L, const char* name, float value)
{
    // Expects the table on top of the stack. After the two pushes it lies at -3, and lua_rawset
    // removes key and value, so the table is on top again for the next field.
    lua_pushstring(L, name);
    lua_pushnumber(L, value);
    lua_rawset(L, -3);
}

int lua_kite_ui_LayoutParameter_getMargin(lua_State* L)
{
    auto* parameter = checkManualSelf<ui::LayoutParameter>(L, "ktui.LayoutParameter", "getMargin");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, "'getMargin' function of LayoutParameter", argc, 0);
    const ui::Margin& margin = parameter->getMargin();
    // Builds a new table on each call, so a script that changes the result does not alter the
    // parameter until it passes the table to setMargin. The field names match those that setMargin
    // reads.
    lua_newtable(L);
    setNumberField(L, "left", margin.left);
    setNumberField(L, "top", margin.top);
    setNumberField(L, "right", margin.right);
    setNumberField(L, "bottom", margin.bottom);
    return 1;
}

// ---- the edit box's handler -------------------------------------------------------------------

// The box keeps its one handler itself (no registry entry); its count errors read "<method>
// function of EditBox  has ...".
int lua_kite_ui_EditBox_registerScriptEditBoxHandler(lua_State* L)
{
    auto* box = checkManualSelf<ui::EditBox>(L, "ktui.EditBox", "registerScriptEditBoxHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "ktui.EditBox:registerScriptEditBoxHandler function of EditBox ", argc,
                          1);
    // Releases the handler held before.
    box->registerScriptEditBoxHandler(toluafix_ref_function(L, 2, 0));
    return 0;
}

int lua_kite_ui_EditBox_unregisterScriptEditBoxHandler(lua_State* L)
{
    auto* box = checkManualSelf<ui::EditBox>(L, "ktui.EditBox", "unregisterScriptEditBoxHandler");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, "ktui.EditBox:unregisterScriptEditBoxHandler function of EditBox ",
                          argc, 0);
    // Takes no id from the script, because the box knows the one handler it holds.
    box->unregisterScriptEditBoxHandler();
    return 0;
}

// ---- the focus listener ------------------------------------------------------------------------

constexpr const char* kFocusListener = "kt.EventListenerFocus";

// Takes the state as an argument because the focus callback pushes on the engine's Lua stack, not
// on the stack of a binding call in progress.
void pushWidget(lua_State* L, ui::Widget* widget)
{
    toluafix_pushusertype_ktobject(L, widget, "ktui.Widget");
}

// The listener's callback hands both widgets (nil for none) to the handler.
void attachFocusCallback(EventListenerFocus* listener, int handler)
{
    // Assigning replaces the earlier callback, so a listener calls one handler, the last one
    // attached. Only the id is captured. The losing widget is pushed first and is therefore the
    // handler's first parameter, with the gaining widget second.
    listener->onFocusChanged = [handler](ui::Widget* losing, ui::Widget* gaining) {
        LuaStack* stack = scriptStack();
        pushWidget(stack->getLuaState(), losing);
        pushWidget(stack->getLuaState(), gaining);
        stack->executeFunctionByHandler(handler, 2);
        stack->clean();
    };
}

// Called on the class, so no object is checked. The new listener has no callback until
// registerScriptHandler attaches one, and a failed creation returns nothing to the script.
int lua_kite_EventListenerFocus_create(lua_State* L)
{
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, "kt.EventListenerFocus:create", argc, 0);
    EventListenerFocus* listener = EventListenerFocus::create();
    if (listener == nullptr)
        return 0;
    toluafix_pushusertype_ktobject(L, listener, kFocusListener);
    return 1;
}

int lua_kite_EventListenerFocus_registerScriptHandler(lua_State* L)
{
    auto* listener =
        checkManualSelf<EventListenerFocus>(L, kFocusListener, "registerScriptHandler");
    const int argc = argumentCount(L);
    if (argc != 1)
        return raiseCount(L, "kt.EventListenerFocus:registerScriptHandler", argc, 1);
    const int handler = toluafix_ref_function(L, 2, 0);
    // Releases the listener's earlier focus handler.
    ScriptHandlerMgr::getInstance()->registerScriptHandler(listener, handler,
                                                           ScriptHandlerType::EVENT_FOCUS);
    // Must follow the registration above: that step releases the earlier id, and until this line
    // runs the listener's callback still carries it.
    attachFocusCallback(listener, handler);
    return 0;
}

int lua_kite_EventListenerFocus_clone(lua_State* L)
{
    auto* source = checkManualSelf<EventListenerFocus>(L, kFocusListener, "clone");
    const int argc = argumentCount(L);
    if (argc != 0)
        return raiseCount(L, "kt.EventListenerFocus:clone", argc, 0);
    EventListenerFocus* copy = EventListenerFocus::create();
    if (copy == nullptr)
        return 0;
    // The copy holds its own reference to the same function, so either may die first.
    ScriptHandlerMgr* handlers = ScriptHandlerMgr::getInstance();
    // The callback must capture the id recorded for the copy, not the source's. With the source's
    // id, the copy would call a released function once the source was gone. If the source has no
    // focus handler, copyHandler yields false and the copy is returned without a callback.
    if (handlers->copyHandler(source, copy, ScriptHandlerType::EVENT_FOCUS))
        attachFocusCallback(copy, handlers->getObjectHandler(copy, ScriptHandlerType::EVENT_FOCUS));
    toluafix_pushusertype_ktobject(L, copy, kFocusListener);
    return 1;
}

// The null pair marks the end of the array, here and in the arrays below, so new methods go before
// it.
const luaL_Reg kWidgetMethods[] = {
    {"addTouchEventListener", lua_kite_ui_Widget_addTouchEventListener},
    {"addClickEventListener", lua_kite_ui_Widget_addClickEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kCheckBoxMethods[] = {
    {"addEventListener", lua_kite_ui_CheckBox_addEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kSliderMethods[] = {
    {"addEventListener", lua_kite_ui_Slider_addEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kTextFieldMethods[] = {
    {"addEventListener", lua_kite_ui_TextField_addEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kPageViewMethods[] = {
    {"addEventListener", lua_kite_ui_PageView_addEventListener},
    {nullptr, nullptr},
};

// Both names can be in use on one list at once, since they set different callbacks and take
// separate handler ids.
const luaL_Reg kListViewMethods[] = {
    {"addEventListener", lua_kite_ui_ListView_addEventListener},
    {"addScrollViewEventListener", lua_kite_ui_ListView_addScrollViewEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kScrollViewMethods[] = {
    {"addEventListener", lua_kite_ui_ScrollView_addEventListener},
    {nullptr, nullptr},
};

const luaL_Reg kLayoutParameterMethods[] = {
    {"setMargin", lua_kite_ui_LayoutParameter_setMargin},
    {"getMargin", lua_kite_ui_LayoutParameter_getMargin},
    {nullptr, nullptr},
};

const luaL_Reg kEditBoxMethods[] = {
    {"registerScriptEditBoxHandler", lua_kite_ui_EditBox_registerScriptEditBoxHandler},
    {"unregisterScriptEditBoxHandler", lua_kite_ui_EditBox_unregisterScriptEditBoxHandler},
    {nullptr, nullptr},
};

// Not part of register_all_kite_ui_manual; addFocusListenerMethods installs this array in a
// separate call.
const luaL_Reg kFocusListenerMethods[] = {
    {"create", lua_kite_EventListenerFocus_create},
    {"registerScriptHandler", lua_kite_EventListenerFocus_registerScriptHandler},
    {"clone", lua_kite_EventListenerFocus_clone},
    {nullptr, nullptr},
};

} // namespace

// The class tables must exist before this runs, so it belongs after the generated UI registration.
// A null state is ignored, and the calls below do not depend on one another's order.
int register_all_kite_ui_manual(lua_State* L)
{
    if (L == nullptr)
        return 0;
    luabinding::addMethods(L, "ktui.Widget", kWidgetMethods);
    luabinding::addMethods(L, "ktui.CheckBox", kCheckBoxMethods);
    luabinding::addMethods(L, "ktui.Slider", kSliderMethods);
    luabinding::addMethods(L, "ktui.TextField", kTextFieldMethods);
    luabinding::addMethods(L, "ktui.PageView", kPageViewMethods);
    luabinding::addMethods(L, "ktui.ScrollView", kScrollViewMethods);
    luabinding::addMethods(L, "ktui.ListView", kListViewMethods);
    luabinding::addMethods(L, "ktui.LayoutParameter", kLayoutParameterMethods);
    luabinding::addMethods(L, "ktui.EditBox", kEditBoxMethods);
    return 0;
}

namespace luabinding {

void addFocusListenerMethods(lua_State* L)
{
    addMethods(L, kFocusListener, kFocusListenerMethods);
}

} // namespace luabinding

} // namespace kite
