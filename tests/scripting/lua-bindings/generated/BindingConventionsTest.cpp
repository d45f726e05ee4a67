#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using test::BindingTest;

TEST_F(BindingTest, ErrorTextsAreExactWhitespaceIncluded)
{
    const std::vector<ErrorCase> cases = {
        // Instance wrong count: a blank before the newline.
        {"kt.Touch:new():setTouchInfo(1)",
         "kt.Touch:setTouchInfo has wrong number of arguments: 1, was expecting 3 \n"},
        // The operation's name, not the Lua name, stands in the text.
        {"kt.Director:getInstance():endToLua(1)",
         "kt.Director:end has wrong number of arguments: 1, was expecting 0 \n"},
        // Constructors use the instance text with the class name twice.
        {"kt.EventKeyboard:new(1)",
         "kt.EventKeyboard:EventKeyboard has wrong number of arguments: 1, was expecting 2 \n"},
        {"kt.Scheduler:new(1)",
         "kt.Scheduler:Scheduler has wrong number of arguments: 1, was expecting 0 \n"},
        // Static wrong count: a blank after the newline; a dot call without the class counts -1.
        {"kt.Director:getInstance(1)",
         "kt.Director:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"kt.Director.getInstance()",
         "kt.Director:getInstance has wrong number of arguments: -1, was expecting 0\n "},
        {"kt.GLView:setGLContextAttrs()",
         "kt.GLView:setGLContextAttrs has wrong number of arguments: 0, was expecting 1\n "},
        // Default parameters name the smallest accepted count.
        {"kt.EventDispatcher:new():pauseEventListenersForTarget()",
         "kt.EventDispatcher:pauseEventListenersForTarget has wrong number of arguments: 0, was "
         "expecting 1 \n"},
        {"kt.EventDispatcher:new():addCustomEventListener('name')",
         "kt.EventDispatcher:addCustomEventListener has wrong number of arguments: 1, was "
         "expecting 2 \n"},
        // Invalid arguments name the binding.
        {"kt.Touch:new():setTouchInfo({}, 1, 2)",
         "invalid arguments in function 'lua_kite_Touch_setTouchInfo'"},
        {"kt.Touch:new():setTouchInfo(1, 2, 'x')",
         "invalid arguments in function 'lua_kite_Touch_setTouchInfo'"},
        {"kt.EventKeyboard:new({}, true)",
         "invalid arguments in function 'lua_kite_EventKeyboard_constructor'"},
        {"kt.EventKeyboard:new(1, 'yes')",
         "invalid arguments in function 'lua_kite_EventKeyboard_constructor'"},
        {"kt.GLView:setGLContextAttrs({})",
         "invalid arguments in function 'lua_kite_GLView_setGLContextAttrs'"},
        {"kt.Director:getInstance():loadMatrix(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
         "15})",
         "invalid arguments in function 'lua_kite_Director_loadMatrix'"},
        {"kt.Scheduler:new():setTimeScale({})",
         "invalid arguments in function 'lua_kite_Scheduler_setTimeScale'"},
        // The object check: a number, an object of an unrelated class, nothing at all.
        {"kt.Touch.setTouchInfo(5, 1, 2, 3)", "error in function 'lua_kite_Touch_setTouchInfo'.\n  "
                                              "   argument #1 is 'number'; 'kt.Touch' expected.\n"},
        {"kt.Touch.getId(kt.EventTouch:new())",
         "error in function 'lua_kite_Touch_getID'.\n     argument #1 is 'kt.EventTouch'; "
         "'kt.Touch' expected.\n"},
        {"kt.Event.isStopped()", "error in function 'lua_kite_Event_isStopped'.\n     argument #1 "
                                 "is '[no object]'; 'kt.Event' expected.\n"},
    };
    expectErrors(cases);
}

TEST_F(BindingTest, AReleasedObjectFailsTheObjectCheckWithItsOwnType)
{
    // A first call passes the check, so the touch's type is known to it when it dies.
    run("touch = kt.Touch:new() touch:getId()");
    // The pool drains: the touch dies and its user data is emptied.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(errorOf("touch:getId()"), "error in function 'lua_kite_Touch_getID'.\n     argument "
                                        "#1 is 'kt.Touch'; 'kt.Touch' expected.\n");
    // As an argument it passes as a null object.
    test::LogCapture log;
    EXPECT_EQ(errorOf("kt.Director:getInstance():setNotificationNode(nil)"), "(no error)");
    EXPECT_TRUE(log.contains("Invalid Native Object"));
}

// Each form of an overloaded method converts its object argument again; a nil there is noticed
// once per call all the same, and the next call notices its own.
TEST_F(BindingTest, AnOverloadedCallNoticesANilObjectOnce)
{
    run("parent = kt.Node:create()");
    const std::string notice = "lua: ERROR: File kite/scripting/lua-bindings/manual/"
                               "LuaBasicConversions: Line: 796, Function: luaval_to_object\n"
                               "Invalid Native Object\n";
    for (int call = 0; call < 2; ++call)
    {
        test::LogCapture log;
        EXPECT_EQ(errorOf("parent:addChild(nil, 1, {})"),
                  "kt.Node:addChild has wrong number of arguments: 3, was expecting 3 \n");
        EXPECT_EQ(log.text(), notice) << "call " << call;
    }
}

// A binding of the helper layer alone: an overloaded static function of two one-argument forms.
int overloadedStatic(lua_State* L)
{
    static const luabinding::ModuleStyle style;
    const int argc = luabinding::argumentCount(L);
    if (argc == 1)
    {
        int number = 0;
        if (luabinding::fetch(L, 2, &number, "kt.Probe:make"))
        {
            luabinding::push(L, number * 2);
            return 1;
        }
        Vec2 point;
        if (luabinding::fetch(L, 2, &point, "kt.Probe:make"))
        {
            luabinding::push(L, point);
            return 1;
        }
    }
    return luabinding::raiseWrongCount(L, style, luabinding::WrongCount::OverloadedStatic,
                                       "kt.Probe:make", argc, 1);
}

// The same check in a module that puts the script line's position in front of its errors.
int prefixedInvalid(lua_State* L)
{
    static const luabinding::ModuleStyle style{true};
    return luabinding::raiseInvalidArguments(L, style, "lua_probe_prefixed");
}

TEST_F(BindingTest, OverloadedStaticTextAndThePositionPrefixOfAModuleThatWantsIt)
{
    lua_register(L, "probeMake", overloadedStatic);
    lua_register(L, "probePrefixed", prefixedInvalid);
    run("probe = {make = probeMake}");
    EXPECT_EQ(eval("return probe:make(21)"), "42");
    EXPECT_EQ(eval("return probe:make({x = 1, y = 2}).y"), "2");
    // A conversion failure in every form reports the wrong count, without a newline.
    EXPECT_EQ(errorOf("probe:make('text')"),
              "kt.Probe:make has wrong number of arguments: 1, was expecting 1");
    EXPECT_EQ(errorOf("probe:make(1, 2)"),
              "kt.Probe:make has wrong number of arguments: 2, was expecting 1");
    const std::string prefixed = errorOf("probePrefixed()");
    EXPECT_EQ(prefixed.rfind("[string \"", 0), 0u) << prefixed;
    EXPECT_EQ(prefixed.substr(prefixed.find("]:1: ")),
              "]:1: invalid arguments in function 'lua_probe_prefixed'");
}

TEST_F(BindingTest, ArgumentConversionsFollowTheTypeTable)
{
    run("t = kt.Touch:new()");
    // Numeric strings convert to numbers.
    EXPECT_EQ(eval("t:setTouchInfo('7', '10', 20) return t:getId()"), "7");
    EXPECT_EQ(eval("return t:getLocationInView().x"), "10");
    // Numbers convert to strings, nil to the empty string and to false.
    EXPECT_EQ(eval("return kt.EventCustom:new(12):getEventName()"), "12");
    EXPECT_EQ(eval("return '[' .. kt.EventCustom:new(nil):getEventName() .. ']'"), "[]");
    EXPECT_EQ(eval("local d = kt.EventDispatcher:new() d:setEnabled(true) d:setEnabled(nil) return "
                   "d:isEnabled()"),
              "false");
    // Integers truncate toward zero; NaN gives 0.
    EXPECT_EQ(eval("t:setTouchInfo(-7.9, 0, 0) return t:getId()"), "-7");
    EXPECT_EQ(eval("t:setTouchInfo(0/0, 0, 0) return t:getId()"), "0");
    // Floats are single precision.
    EXPECT_EQ(
        eval("local s = kt.Scheduler:new() s:setTimeScale(0.1) return s:getTimeScale() == 0.1"),
        "false");
    EXPECT_EQ(eval("local s = kt.Scheduler:new() s:setTimeScale(0.5) return s:getTimeScale()"),
              "0.5");
}

TEST_F(BindingTest, VoidOperationsReturnTheirFirstArgument)
{
    EXPECT_EQ(eval("local t = kt.Touch:new() return t:setTouchInfo(1, 2, 3) == t"), "true");
    EXPECT_EQ(eval("local d = kt.Director:getInstance() return d:pause():resume() == d"), "true");
    // A static function returns the class table; the view's context attributes are not pushed.
    EXPECT_EQ(eval("return kt.GLView:getGLContextAttrs() == kt.GLView"), "true");
    // A table standing for an object is replaced by the object's user data.
    EXPECT_EQ(eval("local t = kt.Touch:new() local proxy = {['.c_instance'] = t} "
                   "return kt.Touch.setTouchInfo(proxy, 4, 5, 6) == t and t:getId() == 4"),
              "true");
}

TEST_F(BindingTest, RefCountsThroughTheRootClass)
{
    EXPECT_EQ(
        eval("local t = kt.Touch:new() t:retain() local n = t:getReferenceCount() t:release() "
             "return n .. ',' .. t:getReferenceCount()"),
        "2,1");
    // Every class derives from it; the director has no script base.
    EXPECT_EQ(eval("return type(kt.EventKeyboard:new(1, true).retain)"), "function");
    EXPECT_NE(errorOf("kt.Director:getInstance():retain()")
                  .find("attempt to call method 'retain' (a nil value)"),
              std::string::npos);
}

TEST_F(BindingTest, ClassTablesAndObjectsTakeFieldsOfTheirOwn)
{
    // A field set on a derived class stays in that class; objects keep theirs apart.
    EXPECT_EQ(eval("kt.EventKeyboard.handler = 'keys' kt.Touch.note = 7 "
                   "local a, b = kt.Touch:new(), kt.Touch:new() a.tag = 'a' "
                   "return kt.EventKeyboard.handler .. rawget(kt.Touch, 'note') .. a.tag "
                   ".. tostring(b.tag) .. tostring(rawget(kt.Ref, 'note'))"),
              "keys7anilnil");
}

TEST_F(BindingTest, MethodLookupTriesTheObjectsOwnFieldsThenEachClassLevel)
{
    // Own fields win over methods; a derived object finds its base's methods; unknown keys are nil.
    EXPECT_EQ(eval("local s = kt.Sprite:create() s.setTag = function() return 'own' end "
                   "local n = kt.Node:create() n:setTag(3) "
                   "return s:setTag(1) .. n:getTag() .. tostring(n.noSuchMethod) "
                   ".. tostring(kt.Sprite:create():getTag())"),
              "own3nil-1");
}

TEST_F(BindingTest, AnObjectCheckThatPassedStillRefusesOtherTypes)
{
    run("local n, s = kt.Node:create(), kt.Sprite:create() "
        "for i = 1, 3 do n:setTag(i) s:setTag(i) end");
    EXPECT_EQ(errorOf("kt.Node.setTag(kt.Touch:new(), 1)"),
              "error in function 'lua_kite_Node_setTag'.\n     argument #1 is 'kt.Touch'; "
              "'kt.Node' expected.\n");
}

TEST_F(BindingTest, RegistrationFillsBothTypeNameMaps)
{
    EXPECT_EQ(luaTypeByTypeidName["N4kite5TouchE"], "kt.Touch");
    EXPECT_EQ(luaTypeByTypeidName[typeid(Director).name()], "kt.Director");
    EXPECT_EQ(luaTypeByClassName["EventListenerTouchOneByOne"], "kt.EventListenerTouchOneByOne");
    EXPECT_EQ(luaTypeByClassName["Console"], "kt.Console");
    // Objects of classes without methods of their own answer their bases' methods.
    EXPECT_EQ(
        eval("return kt.EventDispatcher:new():addCustomEventListener('e', 0):checkAvailable()"),
        "false");
}

TEST_F(BindingTest, ObjectsArePushedUnderTheirOwnOrTheDeclaredClassAndAlwaysAsOneValue)
{
    // The platform director's class has no script class: the declared one is used.
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance())"), "kt.Director");
    EXPECT_EQ(eval("return kt.Director:getInstance() == kt.Director:getInstance()"), "true");
    // Neither a texture atlas's own class nor its declared one is registered: one nil, logged.
    test::LogCapture log;
    EXPECT_EQ(
        eval("local b = kt.SpriteBatchNode:createWithTexture(kt.Texture2D:new()) "
             "return select('#', b:getTextureAtlas()) .. ',' .. tostring(b:getTextureAtlas())"),
        "1,nil");
    EXPECT_TRUE(log.contains("kt.TextureAtlas"));
    EXPECT_EQ(eval("return tolua.type(kt.Director:getInstance():getTextureCache())"),
              "kt.TextureCache");
    // A listener of a registered subclass comes back as that subclass.
    EXPECT_EQ(eval("return tolua.type(kt.EventDispatcher:new():addCustomEventListener('e', "
                   "function() end))"),
              "kt.EventListenerCustom");
}

} // namespace
} // namespace kite
