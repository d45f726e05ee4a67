// The generated script classes of the instant, interval, ease, progress, tween, spline and camera
// actions, driven from Lua in the real engine.
#include "kite/actions/ActionTweenDelegate.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite {
namespace {

// A node that receives tweened values and remembers the keys they came with.
class TweenedNode : public Node, public ActionTweenDelegate
{
public:
    // The new node goes straight to the autorelease pool, so the caller owns no reference and must
    // retain the node if it has to outlive the pool's next clear.
    static TweenedNode* create()
    {
        auto* node = new TweenedNode();
        node->autorelease();
        return node;
    }
    // Drops the tweened value and records only the key. Each update adds one entry, so the length
    // of the list also tells how many updates arrived.
    void updateTweenAction(float, const std::string& key) override { keys.push_back(key); }

    std::vector<std::string> keys;
};

// The globals node and move are shared by the tests of this fixture and live from SetUp to
// TearDown. Changing their state in one chunk is visible to the later chunks of the same test.
class ActionBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The script below needs the engine, so the base set-up comes first. node and move are
        // retained because several tests clear the autorelease pool or use them over several
        // chunks. The target that applied() returns is not retained, so it must be read in the
        // same chunk. Its time is the finished share of the action, not seconds: 1 gives the end
        // state whatever the duration.
        ManualBindingTest::SetUp();
        // A node the actions are applied to by hand: start, then one update at a time.
        run(R"(
            node = kt.Node:create() node:retain()
            move = kt.MoveBy:create(1, {x = 100, y = 0}) move:retain()
            function applied(action, time)
                local target = kt.Node:create()
                action:startWithTarget(target)
                action:update(time)
                return target
            end
        )");
    }

    void TearDown() override
    {
        // Gives back the two references taken in SetUp while the Lua state is still there to run
        // the chunk; the base tear-down has to come after it.
        run("node:release() move:release()");
        ManualBindingTest::TearDown();
    }
};

// The end of a count message depends on the kind of call: static functions end in a newline and a
// space, members and constructors in a space and a newline, and static functions with several
// forms end right after the number. Scripts may compare these texts, so the whitespace is part of
// what is checked.
TEST_F(ActionBindingTest, ErrorTexts)
{
    // A count message can contradict itself. With several forms, a call whose argument types fit
    // none of them ends in the count message of a form, so RotateTo:create(1, 'x') reports 2
    // arguments where 2 were expected. A function with one form reports a type mismatch as invalid
    // arguments instead. For an optional argument the smallest count is named:
    // RemoveSelf:create(true, 1) was "expecting 0", although one boolean is accepted.
    expectErrors({
        // Interval actions.
        {"kt.RotateTo:create(1, 'x')",
         "kt.RotateTo:create has wrong number of arguments: 2, was expecting 2"},
        {"kt.ScaleTo:create(1, 2, 3, 4, 5)",
         "kt.ScaleTo:create has wrong number of arguments: 5, was expecting 4"},
        {"kt.OrbitCamera:create(1, 2, 3, 4, 5, 6)",
         "kt.OrbitCamera:create has wrong number of arguments: 6, was expecting 7\n "},
        {"kt.OrbitCamera:create(1, 2, 3, 4, 5, 6, 'x')",
         "invalid arguments in function 'lua_kite_OrbitCamera_create'"},
        {"kt.ActionCamera:new():setEye(1, 2)",
         "kt.ActionCamera:setEye has wrong number of arguments: 2, was expecting 1 \n"},
        {"kt.Repeat:create(move)",
         "kt.Repeat:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.Repeat:create(move, 2):setInnerAction(node)",
         "invalid arguments in function 'lua_kite_Repeat_setInnerAction'"},
        {"kt.ActionCamera:new(1)",
         "kt.ActionCamera:ActionCamera has wrong number of arguments: 1, was expecting 0 \n"},
        // Eases.
        {"kt.EaseIn:create(move)",
         "kt.EaseIn:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.EaseSineOut:create(node)",
         "invalid arguments in function 'lua_kite_EaseSineOut_create'"},
        {"kt.EaseElasticOut:create(move, 'x')",
         "kt.EaseElasticOut:create has wrong number of arguments: 2, was expecting 2"},
        {"kt.EaseElasticIn:create(move, 1, 2)",
         "kt.EaseElasticIn:create has wrong number of arguments: 3, was expecting 2"},
        {"kt.EaseBezierAction:create(move):setBezierParamer(1, 2, 3)",
         "kt.EaseBezierAction:setBezierParamer has wrong number of arguments: 3, was expecting 4 "
         "\n"},
        // Instant actions.
        {"kt.RemoveSelf:create(true, 1)",
         "kt.RemoveSelf:create has wrong number of arguments: 2, was expecting 0\n "},
        {"kt.RemoveSelf:create(1)", "invalid arguments in function 'lua_kite_RemoveSelf_create'"},
        {"kt.FlipX:create()",
         "kt.FlipX:create has wrong number of arguments: 0, was expecting 1\n "},
        {"kt.Place:create(5)", "invalid arguments in function 'lua_kite_Place_create'"},
        {"kt.Show:create(1)",
         "kt.Show:create has wrong number of arguments: 1, was expecting 0\n "},
        {"kt.CallFunc.setTargetCallback(kt.Show:create(), node)",
         "error in function 'lua_kite_CallFunc_setTargetCallback'.\n     argument #1 is "
         "'kt.Show'; 'kt.CallFunc' expected.\n"},
        // Progress, tween and splines.
        {"kt.ProgressTo:create(1)",
         "kt.ProgressTo:create has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.CardinalSplineTo:new(1)", "kt.CardinalSplineTo:CardinalSplineTo has wrong number of "
                                       "arguments: 1, was expecting 0 \n"},
        {"kt.CardinalSplineTo:new():initWithDuration(2, kt.CardinalSplineTo:new(), 0.5)",
         "invalid arguments in function 'lua_kite_CardinalSplineTo_initWithDuration'"},
        {"kt.CatmullRomTo:create(1, {{x = 0, y = 0}}):initWithDuration(2)",
         "kt.CatmullRomTo:initWithDuration has wrong number of arguments: 1, was expecting 2 \n"},
        // The texture's text form.
        {"kt.Texture2D:new():initWithString('a', 'Arial')",
         "kt.Texture2D:initWithString has wrong number of arguments: 2, was expecting 3 \n"},
    });
}

TEST_F(ActionBindingTest, IntervalActionsConvertTheirForms)
{
    // With one number the turn is the plain 2D rotation.
    EXPECT_EQ(eval("return applied(kt.RotateTo:create(1, 90), 1):getRotation()"), "90");
    // The table form sets each axis on its own: the 90 lands on y, and the 2D rotation stays 0.
    EXPECT_EQ(
        eval("local n = applied(kt.RotateTo:create(1, {x = 0, y = 90, z = 0}), 1) "
             "local r = n:getRotation3D() return r.x .. ' ' .. r.y .. ' ' .. n:getRotation()"),
        "0 90 0");
    // A point without z moves the node in the plane only, so z stays 0 while x and y take the full
    // offset at time 1.
    EXPECT_EQ(eval("local p = applied(kt.MoveBy:create(1, {x = 10, y = 20}), 1):getPosition3D() "
                   "return p.x .. ' ' .. p.y .. ' ' .. p.z"),
              "10 20 0");
    // A single factor scales both axes; reading y shows that it was not applied to x alone.
    EXPECT_EQ(eval("return applied(kt.ScaleTo:create(1, 2), 1):getScaleY()"), "2");
    // Colour channels and opacities keep the low 8 bits; tint deltas the low 16.
    EXPECT_EQ(eval("return applied(kt.TintTo:create(1, 300, 0, 0), 1):getColor().r"), "44");
    // The colour may also come as one table in place of three numbers; the last channel is read to
    // show that the whole table was converted.
    EXPECT_EQ(eval("return applied(kt.TintTo:create(1, {r = 1, g = 2, b = 3}), 1):getColor().b"),
              "3");
    // 256 is one more than a byte holds, so it wraps to 0 and the node ends fully transparent
    // instead of opaque.
    EXPECT_EQ(eval("return applied(kt.FadeTo:create(1, 256), 1):getOpacity()"), "0");
    // 255 + 4464 (70000 in 16 bits) is 4719, whose low byte is 111.
    EXPECT_EQ(eval("return applied(kt.TintBy:create(1, 70000, 0, 0), 1):getColor().r"), "111");
    EXPECT_EQ(eval("return kt.JumpBy:create(2, {x = 1, y = 0}, 5, 3):getDuration()"), "2");
}

TEST_F(ActionBindingTest, InnerActionsComeBackAsTheSameLuaValues)
{
    // Reading the inner action gives back the very value the script passed in, so == holds, and
    // its type is the concrete kt.MoveBy, not the type the getter is declared with.
    EXPECT_EQ(eval("local r = kt.Repeat:create(move, 3) local inner = r:getInnerAction() "
                   "return tostring(inner == move) .. ' ' .. tolua.type(inner)"),
              "true kt.MoveBy");
    // Nil is refused: the inner action stays.
    EXPECT_EQ(eval("local r = kt.RepeatForever:create(move) r:setInnerAction(nil) "
                   "return tostring(r:getInnerAction() == move)"),
              "true");
    // The wrapper's own number and its inner action are kept apart: the speed of 2 does not alter
    // the type or identity of move.
    EXPECT_EQ(eval("local s = kt.Speed:create(move, 2) "
                   "return s:getSpeed() .. ' ' .. tolua.type(s:getInnerAction())"),
              "2 kt.MoveBy");
    EXPECT_EQ(eval("return tolua.type(kt.EaseBounceIn:create(move):getInnerAction())"),
              "kt.MoveBy");
    // The forced target is the node given at creation, and it can be read before the action has
    // been started.
    EXPECT_EQ(eval("local t = kt.TargetedAction:create(node, move) "
                   "return tostring(t:getForcedTarget() == node)"),
              "true");
}

TEST_F(ActionBindingTest, TheBaseAmplitudeRateIsNone)
{
    // The setter returns the action, so calls can be chained, but a MoveBy keeps no rate: after
    // setting 0.5 the getter still gives 0.
    EXPECT_EQ(eval("return tostring(move:setAmplitudeRate(0.5) == move) .. ' ' .. "
                   "move:getAmplitudeRate()"),
              "true 0");
    // A MoveTo knows only its end point, so it has no reverse, and the script gets nil instead of
    // an error.
    EXPECT_EQ(eval("return tostring(kt.MoveTo:create(1, {x = 1, y = 1}):reverse())"), "nil");
    // Without a target an update has nothing to move.
    EXPECT_EQ(eval("local m = kt.MoveBy:create(1, {x = 1, y = 0}) m:startWithTarget(nil) "
                   "m:update(0.5) return 'ok'"),
              "ok");
}

TEST_F(ActionBindingTest, CameraActions)
{
    // Three numbers and one table are two forms of the same setter. The components are joined
    // without spaces, so 1, 2, 3 reads as 123 for both cameras.
    EXPECT_EQ(eval("local a = kt.ActionCamera:new() a:setEye(1, 2, 3) local e1 = a:getEye() "
                   "local b = kt.ActionCamera:new() b:setEye({x = 1, y = 2, z = 3}) "
                   "local e2 = b:getEye() "
                   "return e1.x .. e1.y .. e1.z .. ' ' .. e2.x .. e2.y .. e2.z"),
              "123 123");
    // Each vector is checked by one component that differs from its other ones: y of the centre is
    // 5, z of the up vector is 1.
    EXPECT_EQ(eval("local a = kt.ActionCamera:new() a:setCenter({x = 4, y = 5, z = 6}) "
                   "a:setUp({x = 0, y = 0, z = 1}) return a:getCenter().y .. ' ' .. a:getUp().z"),
              "5 1");
    // A camera action that nothing keeps goes with the frame's pool.
    run("freeCamera = kt.ActionCamera:new() keptCamera = kt.ActionCamera:new() "
        "keptCamera:retain()");
    // Clearing the pool by hand does what the end of a frame would do. It drops the only reference
    // to freeCamera, while keptCamera survives through its retain.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // The Lua global still exists after its native object has gone, so the call must raise an
    // error. Only the fact of an error is checked, not its text.
    EXPECT_NE(errorOf("freeCamera:getEye()"), "(no error)");
    EXPECT_EQ(errorOf("keptCamera:getEye()"), "(no error)");
    // Balances the retain above; without it the camera would leak past the test.
    run("keptCamera:release()");
}

TEST_F(ActionBindingTest, Eases)
{
    // The ease raises the time to the power of its rate: 0.5 squared is 0.25, and 0.25 of the 100
    // to move is 25.
    EXPECT_EQ(eval("return applied(kt.EaseIn:create(kt.MoveBy:create(1, {x = 100, y = 0}), 2), "
                   "0.5):getPositionX()"),
              "25");
    // Periods and rates are stored as floats: they read back as the float nearest the number.
    const double nearestPointThree = 0.3f;
    // Widening the float keeps its rounding error, so this double is slightly above 0.1 and
    // differs from the 0.1 a script writes.
    const double nearestPointOne = 0.1f;
    // The values go in as globals because the scripts below compare with == and a literal such as
    // 0.3 would be the nearest double, not the nearest float.
    lua_pushnumber(L, nearestPointThree);
    lua_setglobal(L, "nearestPointThree");
    lua_pushnumber(L, nearestPointOne);
    lua_setglobal(L, "nearestPointOne");
    EXPECT_EQ(eval("return tostring(kt.EaseElasticInOut:create(move):getPeriod() == "
                   "nearestPointThree)"),
              "true");
    // 0.5 has an exact float form, so here the plain text can be compared.
    EXPECT_EQ(eval("return kt.EaseElasticOut:create(move, 0.5):getPeriod()"), "0.5");
    // The rate set as 0.1 equals the float nearest to it but not Lua's own 0.1. The last false
    // proves that the value went through a float.
    EXPECT_EQ(
        eval("local e = kt.EaseIn:create(move, 2) "
             "return tostring(e:setRate(0.1) == e) .. ' ' .. "
             "tostring(e:getRate() == nearestPointOne) .. ' ' .. tostring(e:getRate() == 0.1)"),
        "true true false");
    EXPECT_EQ(eval("return tolua.type(kt.EaseIn:create(move, 2):getInnerAction())"), "kt.MoveBy");
    // These four are bases for other eases and offer no create; the nils are joined without a
    // separator.
    EXPECT_EQ(eval("return tostring(kt.EaseBounce.create) .. tostring(kt.EaseElastic.create) .. "
                   "tostring(kt.EaseRateAction.create) .. tostring(kt.ActionEase.create)"),
              "nilnilnilnil");
    EXPECT_EQ(eval("local e = kt.EaseBezierAction:create(move) "
                   "return tostring(e:setBezierParamer(0, 0.5, 0.5, 1) == e)"),
              "true");
}

TEST_F(ActionBindingTest, InstantActions)
{
    // The parent is retained because it is used over several chunks. The child needs no retain of
    // its own, as the parent holds it until RemoveSelf takes it out.
    run("parent = kt.Node:create() parent:retain() child = kt.Node:create() "
        "parent:addChild(child)");
    // One update is enough for an instant action. The child may be freed by it, so only the parent
    // is read afterwards.
    EXPECT_EQ(eval("local r = kt.RemoveSelf:create() r:startWithTarget(child) r:update(1) "
                   "return parent:getChildrenCount()"),
              "0");
    // Nil counts as false. The sprite is flipped with true first, so the final false can only come
    // from the second action.
    EXPECT_EQ(eval("local s = kt.Sprite:create() local f = kt.FlipY:create(true) "
                   "f:startWithTarget(s) f:update(1) "
                   "local g = kt.FlipY:create(nil) g:startWithTarget(s) g:update(1) "
                   "return tostring(s:isFlippedY())"),
              "false");
    // A missing coordinate reads as 0, so {x = 5} places the node at 5, 0.
    EXPECT_EQ(eval("local p = applied(kt.Place:create({x = 5}), 1) "
                   "return p:getPositionX() .. ' ' .. p:getPositionY()"),
              "5 0");
    // The visibility is stored before the toggle starts, so the false is the result of Hide alone.
    EXPECT_EQ(eval("local h = applied(kt.Hide:create(), 1) local v1 = h:isVisible() "
                   "kt.ToggleVisibility:create():startWithTarget(h) "
                   "return tostring(v1)"),
              "false");
    run("parent:release()");
}

TEST_F(ActionBindingTest, ACallbackTargetIsKeptWhileHeld)
{
    // The count is stored before a target is set; the checks below compare with this start value,
    // since the fixture already holds references to node.
    run("callback = kt.CallFunc:create(function() end) callback:retain() "
        "before = node:getReferenceCount()");
    // Setting a target takes exactly one reference and returns the action itself.
    EXPECT_EQ(eval("return tostring(callback:setTargetCallback(node) == callback) .. ' ' .. "
                   "node:getReferenceCount() - before .. ' ' .. "
                   "tostring(callback:getTargetCallback() == node)"),
              "true 1 true");
    // Setting the target it already has must neither add a reference nor lose one, so the
    // difference stays 1.
    EXPECT_EQ(eval("callback:setTargetCallback(callback:getTargetCallback()) "
                   "return node:getReferenceCount() - before"),
              "1");
    // Nil lets go of the target: the reference is given back and the getter answers nil.
    EXPECT_EQ(eval("callback:setTargetCallback(nil) return node:getReferenceCount() - before .. "
                   "' ' .. tostring(callback:getTargetCallback())"),
              "0 nil");
    run("callback:release()");
}

TEST_F(ActionBindingTest, ProgressTweenAndSplineActions)
{
    EXPECT_EQ(eval("return kt.ProgressFromTo:create(2, 10, 90):getDuration()"), "2");
    EXPECT_EQ(eval("return tolua.type(kt.ProgressTo:create(1, 50))"), "kt.ProgressTo");
    // A nil key is accepted when the action is made; no target is needed for that.
    EXPECT_EQ(eval("return tolua.type(kt.ActionTween:create(1, nil, 0, 100))"), "kt.ActionTween");
    // A spline made with new has no points yet, which shows as nil, not as an empty table. The
    // class offers no create, and updatePosition can be called before the spline is initialised
    // and returns it for chaining.
    EXPECT_EQ(eval("local s = kt.CardinalSplineTo:new() "
                   "return tostring(s:getPoints()) .. ' ' .. tolua.type(s) .. ' ' .. "
                   "tostring(kt.CardinalSplineTo.create) .. ' ' .. "
                   "tostring(s:updatePosition({x = 10, y = 20}) == s)"),
              "nil kt.CardinalSplineTo nil true");
    // Missing points are reported by the result false, where arguments of a wrong type raise an
    // error.
    EXPECT_EQ(eval("return tostring(kt.CardinalSplineTo:new():initWithDuration(1, nil, 0.5))"),
              "false");
    EXPECT_EQ(eval("return tolua.type(kt.CardinalSplineBy:new())"), "kt.CardinalSplineBy");
}

TEST_F(ActionBindingTest, TweenKeysAreStrings)
{
    TweenedNode* tweened = TweenedNode::create();
    // TweenedNode has no script class of its own, so it is pushed as a kt.Node. The action still
    // reaches its delegate side, as the native object behind the value is unchanged.
    engine->getLuaStack()->pushObject(tweened, "kt.Node");
    lua_setglobal(L, "tweened");
    // A fresh action is made for each key and updated once, so every call of tween() leads to one
    // recorded key. The node is not retained and relies on no pool being cleared before the check.
    run("local function tween(key) "
        "  local action = kt.ActionTween:create(1, key, 0, 100) "
        "  action:startWithTarget(tweened) action:update(1) "
        "end "
        "tween(nil) tween(5)");
    // The number 5 arrives as text, and a nil key is still delivered, not skipped.
    EXPECT_EQ(tweened->keys, (std::vector<std::string>{"", "5"}));
}

TEST_F(ActionBindingTest, AFadeKeepsTheReversePartnerTheScriptDropped)
{
    // The script keeps no variable for the FadeOut, so once the pool is cleared only the fade
    // itself can hold it.
    run("fade = kt.FadeIn:create(1) fade:retain() fade:setReverseAction(kt.FadeOut:create(2))");
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Starting reads the partner (checked by ASan).
    EXPECT_EQ(eval("local n = kt.Node:create() fade:startWithTarget(n) fade:update(1) "
                   "fade:release() return 'ok'"),
              "ok");
}

TEST_F(ActionBindingTest, TexturesRenderSystemFontText)
{
    // Turning text into a texture needs a graphics context, so the view has to be attached first.
    attachView();
    // The exact size depends on the installed font, so only a positive width and height are asked
    // for.
    EXPECT_EQ(eval("local t = kt.Texture2D:new() local ok = t:initWithString('a', 'Arial', 12) "
                   "local size = t:getContentSize() "
                   "return tostring(ok) .. ' ' .. tostring(size.width > 0 and size.height > 0)"),
              "true true");
    // The same method takes a table with the font's name and size in place of two separate
    // arguments.
    EXPECT_EQ(eval("local t = kt.Texture2D:new() "
                   "return tostring(t:initWithString('a', {fontName = 'Arial', fontSize = 12}))"),
              "true");
}

} // namespace
} // namespace kite
