/*
 * Sends touches, keys and accelerations through the engine's dispatcher to handlers that Lua
 * scripts registered on layers, and compares what the handlers noted with an exact transcript. A
 * test runs a script that builds its layers with newLayer, steps a frame, sends input from C++ and
 * reads the transcript with notes(), which also empties it. Script and C++ share Lua globals:
 * `claim` sets what a noting handler answers, and `layer` names the object under test. Where the
 * script's view is not enough, storedListener looks up the listener objects kept in the layer's
 * user object.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListener.h"
#include "kite/platform/__Dictionary.h"
#include "kite/scene/Layer.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace kite {
namespace {

using test::Phase;

// Layers made by scripts in a running scene on the shared 64 x 48 view, their touch, keypad and
// accelerometer handlers noting what they receive. `claim` is what a touch handler answers.
class LayerScriptInputTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // With this projection one view pixel is one GL unit, so the expected points differ from
        // the sent ones only by the flipped y.
        director->setProjection(Director::ProjectionMode::TWO_D);
        // noting returns a closure that reads `claim` when it is called, so a test can change the
        // answer after the handler is registered. newLayer passes kt.Layer as self whichever
        // create function it is given, and adds the layer to the scene.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function noting(name)
                return function(...) note(name, ...) return claim end
            end
            function newLayer(make)
                local layer = (make or kt.Layer.create)(kt.Layer)
                scene:addChild(layer)
                return layer
            end
        )");
    }

    void TearDown() override
    {
        // Runs before the base teardown, while scripts can still be run, so that these globals no
        // longer hold the scene and the layer.
        run("scene = nil layer = nil");
        ManualBindingTest::TearDown();
    }

    // A tap at (x, y) in view pixels: began, then ended.
    void tap(float x, float y)
    {
        touch(Phase::Began, 1, x, y);
        touch(Phase::Ended, 1, x, y);
    }

    // The listener the layer's input state holds under the key.
    Ref* storedListener(const char* global, const char* key)
    {
        // The cast gives null both for a layer without a user object and for one whose user object
        // is of another type, so null from this method can mean no state or no such key. The
        // global itself must name a layer.
        auto* state = dynamic_cast<__Dictionary*>(native<Layer>(global)->getUserObject());
        return state != nullptr ? state->objectForKey(key) : nullptr;
    }
};

// Each round sends six touches but gives four notes: with `claim` true all three phases arrive,
// with nil the began phase alone.
TEST_F(LayerScriptInputTest, OneByOneHandlersGetGLPointsAndLaterPhasesOnlyForAClaimedTouch)
{
    // Layer methods work the same on the layer classes that derive from kt.Layer.
    for (const char* make : {"kt.Layer.create", "kt.LayerColor.create", "kt.Menu.create"})
    {
        SCOPED_TRACE(make);
        run(std::string("layer = newLayer(") + make
            + ") layer:registerScriptTouchHandler(noting('t'), false) "
              "layer:setTouchEnabled(true)");
        stepFrames(1);
        for (const char* answer : {"true", "nil"})
        {
            run(std::string("claim = ") + answer);
            touch(Phase::Began, 1, 10, 20);
            touch(Phase::Moved, 1, 12, 22);
            touch(Phase::Ended, 1, 12, 22);
        }
        // The view is 48 high and GL counts y from the bottom: 48 - 20 = 28 and 48 - 22 = 26.
        EXPECT_EQ(notes(), "t began 10 28\nt moved 12 26\nt ended 12 26\nt began 10 28");
        // The next round's layer must be alone in the scene, or this one would note the same
        // touches again.
        run("layer:removeFromParent()");
    }
}

// The two setups differ in order: in the second, touches are switched on while the layer has no
// handler yet, and the handler comes later. Both must end with the same delivery.
TEST_F(LayerScriptInputTest, TheMultiTouchFlagOrNoHandlerAtAllGivesAllTouchesAtOnce)
{
    run(R"(
        function flat(phase, points) note(phase, table.concat(points, ' ')) end
    )");
    for (const char* setup :
         {"layer:registerScriptTouchHandler(flat, true) layer:setTouchEnabled(true)",
          "layer:setTouchEnabled(true) layer:registerScriptTouchHandler(flat, true)"})
    {
        SCOPED_TRACE(setup);
        run(std::string("layer = newLayer() ") + setup);
        stepFrames(1);
        // Each touch as its x, y and id, in one flat array.
        touches(Phase::Began, {4, 9}, 10, 20);
        touches(Phase::Ended, {4, 9}, 10, 20);
        // The touches were sent with ids 4 and 9, but the script sees 0 and 1.
        EXPECT_EQ(notes(), "began 10 28 0 10 28 1\nended 10 28 0 10 28 1");
        run("layer:removeFromParent()");
    }
}

// The handler notes how many arguments it got, which tells the modes apart: all at once passes the
// phase and one array, so 2; one by one passes the phase, x and y, so 3.
TEST_F(LayerScriptInputTest, TouchModeSwitchesAtOnceAndTheSameModeKeepsTheListener)
{
    run(R"(
        layer = newLayer()
        layer:setTouchEnabled(true)
        layer:registerScriptTouchHandler(function(...) note(select('#', ...)) return true end, true)
    )");
    stepFrames(1);
    EXPECT_EQ(eval("return layer:getTouchMode()"), "0");
    tap(10, 20);
    EXPECT_EQ(notes(), "2\n2");

    run("layer:setTouchMode(1)");
    // The pointer is kept only to compare it with the listener found after the second
    // setTouchMode(1); an equal pointer shows that the listener was not replaced.
    Ref* listener = storedListener("layer", "touchListenerOneByOne");
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(storedListener("layer", "touchListenerAllAtOnce"), nullptr);
    // No frame is stepped after the switch, so the new listener has to receive this tap right
    // away.
    tap(10, 20);
    EXPECT_EQ(notes(), "3\n3");
    run("layer:setTouchMode(1)");
    EXPECT_EQ(storedListener("layer", "touchListenerOneByOne"), listener);
}

// Lower numbers come first: high at -10, the guard at -5, then low at 0. The order of creation
// does not count, since low is made first. high claims the touch but was registered with
// swallowing off, so the guard still gets it; the guard swallows it, so low notes nothing.
TEST_F(LayerScriptInputTest, FixedPrioritiesPlaceTheLayerBeforeOrAfterOtherListeners)
{
    run(R"(
        claim = true
        low = newLayer() low:registerScriptTouchHandler(noting('low'), false, 0)
        high = newLayer() high:registerScriptTouchHandler(noting('high'), false, -10, false)
        low:setTouchEnabled(true) high:setTouchEnabled(true)
        local guard = kt.EventListenerTouchOneByOne:create()
        guard:setSwallowTouches(true)
        guard:registerScriptHandler(function() note('guard') return true end, 40)
        dispatcher:addEventListenerWithFixedPriority(guard, -5)
    )");
    stepFrames(1);
    touch(Phase::Began, 1, 10, 20);
    EXPECT_EQ(notes(), "high began 10 28\nguard");
}

// A fixed-priority listener does not follow its layer through the scene graph: it leaves the
// dispatcher with the layer, and when a new listener replaces it.
TEST_F(LayerScriptInputTest, AFixedPriorityListenerLeavesTheDispatcherWithItsLayer)
{
    run("layer = newLayer() layer:registerScriptTouchHandler(noting('t'), false, -10) "
        "layer:setTouchEnabled(true)");
    auto* replaced = dynamic_cast<EventListener*>(storedListener("layer", "touchListenerOneByOne"));
    ASSERT_NE(replaced, nullptr);
    // The test holds its own reference, because isRegistered is asked after the layer has let the
    // listener go. Both references are given back at the end.
    replaced->retain();
    run("layer:setSwallowsTouches(false)");
    auto* last = dynamic_cast<EventListener*>(storedListener("layer", "touchListenerOneByOne"));
    ASSERT_NE(last, nullptr);
    last->retain();
    stepFrames(1);
    EXPECT_FALSE(replaced->isRegistered());
    EXPECT_TRUE(last->isRegistered());

    // The layer goes only when the scene, the Lua global and the autorelease pool have all let go
    // of it, so each of them is dealt with before the check.
    run("layer:removeFromParent() layer = nil collectgarbage()");
    PoolManager::getInstance()->getCurrentPool()->clear();
    stepFrames(1);
    EXPECT_FALSE(last->isRegistered());
    replaced->release();
    last->release();
}

TEST_F(LayerScriptInputTest, GettersAnswerNothingUntilASetterStoresState)
{
    run("layer = newLayer()");
    // The rows run in order on one layer. select('#', ...) counts results, which tells no result
    // from a nil one. Setting swallowing to false or the mode to 0 stores nothing; setting
    // swallowing to true does, and from then on the other getters answer too.
    test::ManualBindingTest::expectResults({
        {"return select('#', layer:isTouchEnabled())", "0"},
        {"layer:setSwallowsTouches(false) return select('#', layer:isSwallowsTouches())", "0"},
        {"layer:setTouchMode(0) return select('#', layer:getTouchMode())", "0"},
        {"layer:setSwallowsTouches(true) return layer:isSwallowsTouches()", "true"},
        {"return layer:isTouchEnabled()", "false"},
        {"return layer:isKeyboardEnabled()", "false"},
    });
    expectErrors({
        {"layer:setTouchEnabled()",
         "kt.Layer:setTouchEnabled has wrong number of arguments: 0, was expecting 1\n"},
        {"layer:registerScriptTouchHandler()",
         "kt.Layer:registerScriptTouchHandler has wrong number of arguments: 0, was expecting 1\n"},
        {"layer:registerScriptTouchHandler(print, true, 0, true, 1)",
         "kt.Layer:registerScriptTouchHandler has wrong number of arguments: 5, was expecting 1\n"},
        {"layer:isTouchEnabled(1)",
         "kt.Layer:isTouchEnabled has wrong number of arguments: 1, was expecting 0\n"},
    });
}

TEST_F(LayerScriptInputTest, ALayerWhoseUserObjectIsNotItsStateIsLeftAlone)
{
    run("layer = newLayer() other = kt.Node:create() layer:setUserObject(other)");
    test::LogCapture log;
    run("layer:setTouchEnabled(true)");
    EXPECT_TRUE(log.contains("kt.Layer:setTouchEnabled: the layer's user object is not its input "
                             "state; nothing done"))
        << log.text();
    EXPECT_EQ(eval("return select('#', layer:isTouchEnabled())"), "0");
    // The script's own user object must survive: the setter may not put its state in that place.
    EXPECT_EQ(native<Layer>("layer")->getUserObject(), native<Node>("other"));
}

// The keyboard is switched on twice, yet a release is noted once, so the second call must not add
// another listener. The press of the same key is sent first and notes nothing.
TEST_F(LayerScriptInputTest, KeysReachTheHandlerOnceOnReleaseAndAccelerationAsFourNumbers)
{
    run(R"(
        layer = newLayer()
        layer:registerScriptKeypadHandler(noting('key'))
        layer:setKeyboardEnabled(true)
        layer:setKeyboardEnabled(true)
        layer:registerScriptAccelerateHandler(noting('tilt'))
        layer:setAccelerometerEnabled(true)
    )");
    stepFrames(1);
    for (bool pressed : {true, false})
    {
        EventKeyboard key(EventKeyboard::KeyCode::KEY_BACK, pressed);
        director->getEventDispatcher()->dispatchEvent(&key);
    }
    // The menu key has its name; the other keys a window sends have none and call nothing.
    for (int code : {18, 65, 6})
    {
        EventKeyboard released(static_cast<EventKeyboard::KeyCode>(code), false);
        director->getEventDispatcher()->dispatchEvent(&released);
    }
    dispatchAcceleration(0.5, -1, 2, 7);
    EXPECT_EQ(notes(), "key backClicked\nkey menuClicked\ntilt 0.5 -1 2 7");

    run("layer:setKeyboardEnabled(false) layer:setAccelerometerEnabled(false)");
    EventKeyboard key(EventKeyboard::KeyCode::KEY_BACK, false);
    director->getEventDispatcher()->dispatchEvent(&key);
    dispatchAcceleration(0.5, -1, 2, 8);
    EXPECT_EQ(notes(), "");
}

TEST_F(LayerScriptInputTest, UnregisteringTheTouchHandlerStopsTouchesButLeavesTheSwitchOn)
{
    run(R"(
        claim = true
        layer = newLayer()
        layer:registerScriptTouchHandler(noting('t'), false)
        layer:setTouchEnabled(true)
    )");
    stepFrames(1);
    touch(Phase::Began, 1, 10, 20);
    // This falls in the middle of a claimed touch, so the ended phase that would otherwise follow
    // must be dropped as well.
    run("layer:unregisterScriptTouchHandler()");
    touch(Phase::Ended, 1, 10, 20);
    tap(10, 20);
    EXPECT_EQ(notes(), "t began 10 28");
    EXPECT_EQ(eval("return layer:isTouchEnabled()"), "true");
}

} // namespace
} // namespace kite
