#include "tests/scripting/lua-bindings/BadCallFixture.h"

#include "kite/actions/DelayTime.h"
#include "kite/actions/MoveBy.h"
#include "kite/actions/Speed.h"
#include "kite/runtime/Director.h"
#include "kite/runtime/Scheduler.h"
#include "kite/runtime/TimerTargetCallback.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"

#include <vector>

namespace kite {
namespace {

// Every generated binding with nil and a wrong-typed value in each argument position, and every
// instance method with a nil self and a self of an unrelated class, from the descriptions.
const std::vector<test::BadCall> kGeneratedBadCalls = {
#include "lua_bad_calls.inc"
};

// Objects of the engine classes that scripts cannot make themselves.
int pushFiniteTimeAction(lua_State* L)
{
    object_to_luaval(L, "kt.FiniteTimeAction", DelayTime::create(1));
    return 1;
}

int pushSpeed(lua_State* L)
{
    object_to_luaval(L, "kt.Speed", Speed::create(MoveBy::create(1, Vec2(1, 1)), 1));
    return 1;
}

int pushTimer(lua_State* L)
{
    auto* timer = new TimerTargetCallback();
    timer->initWithCallback(
        Director::getInstance()->getScheduler(), [](float) {}, timer, "bad", 1, 0, 0);
    timer->autorelease();
    object_to_luaval(L, "kt.Timer", timer);
    return 1;
}

class GeneratedBadCallTest : public test::BadCallTest
{
protected:
    void SetUp() override
    {
        BadCallTest::SetUp();
        lua_register(L, "finiteTimeAction", pushFiniteTimeAction);
        lua_register(L, "speed", pushSpeed);
        lua_register(L, "timer", pushTimer);
        // One live object per class that a table row takes or calls.
        run(R"(
            local function node() return kt.Node:create() end
            local director = kt.Director:getInstance()
            samples['kt.Ref'] = node
            samples['kt.Node'] = node
            samples['kt.Scene'] = function() return kt.Scene:create() end
            samples['kt.Console'] = function() return director:getConsole() end
            samples['kt.Director'] = function() return director end
            samples['kt.GLView'] = function() return director:getOpenGLView() end
            samples['kt.Scheduler'] = function() return kt.Scheduler:new() end
            samples['kt.ActionManager'] = function() return kt.ActionManager:new() end
            samples['kt.EventDispatcher'] = function() return kt.EventDispatcher:new() end
            samples['kt.Texture2D'] = function() return kt.Texture2D:new() end
            samples['kt.Touch'] = function() return kt.Touch:new() end
            samples['kt.Event'] = function() return kt.EventCustom:new('bad') end
            samples['kt.EventCustom'] = samples['kt.Event']
            samples['kt.EventTouch'] = function() return kt.EventTouch:new() end
            samples['kt.EventKeyboard'] = function() return kt.EventKeyboard:new(0, true) end
            samples['kt.EventMouse'] = function() return kt.EventMouse:new(0) end
            samples['kt.EventListener'] = function()
                return kt.EventListenerCustom:create('bad', function() end)
            end
            samples['kt.EventListenerTouchOneByOne'] = function()
                return kt.EventListenerTouchOneByOne:create()
            end
            samples['kt.Action'] = function() return kt.Follow:create(node()) end
            samples['kt.Follow'] = samples['kt.Action']
            samples['kt.FiniteTimeAction'] = finiteTimeAction
            samples['kt.Speed'] = speed
            samples['kt.Timer'] = timer
            samples['kt.Sprite'] = function() return kt.Sprite:create() end
            samples['kt.SpriteBatchNode'] = function()
                return kt.SpriteBatchNode:createWithTexture(kt.Texture2D:new())
            end
            samples['kt.ProgressTimer'] = function()
                return kt.ProgressTimer:create(kt.Sprite:create())
            end
            samples['kt.Label'] = function() return kt.Label:create() end
        )");
    }
};

TEST_F(GeneratedBadCallTest, EveryBindingRefusesBadArgumentsOrTakesNilAsItsDocumentedValue)
{
    // Every sample makes a live object, so no row passes a nil sample by mistake.
    EXPECT_EQ(eval("for luaType, make in pairs(samples) do "
                   "  if make() == nil then return luaType end end return 'all made'"),
              "all made");
    expectRefused(kGeneratedBadCalls);
    RecordProperty("calls", static_cast<int>(kGeneratedBadCalls.size()));
}

} // namespace
} // namespace kite
