/*
 * Sends touches, keys and accelerometer readings through the engine to a layer and checks what its
 * Lua handlers receive. Each test switches an input on, registers a handler with handle(), feeds
 * events in through the view or the dispatcher, and compares what the handler noted. Reading
 * notes() also empties them, so each check covers only the events since the last one.
 */
#include "kite/events/Acceleration.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventKeyboard.h"
#include "kite/scene/Layer.h"
#include "kite/scene/Scene.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

namespace kite {
namespace {

using test::Phase;

// A running layer made with the Lua engine installed, known to scripts as the global "layer".
class LayerScriptEventsTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // Exact view-to-world conversion, free of the 3D projection's rounding.
        director->setProjection(Director::ProjectionMode::TWO_D);
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        director->runWithScene(scene);
        // One frame makes the scene the running one before a test sends events to its layer.
        stepFrames(1);
        // The push leaves the layer on the Lua stack and lua_setglobal pops it, so the stack ends
        // as it began.
        engine->getLuaStack()->pushObject(layer, "kt.Node");
        lua_setglobal(L, "layer");
    }

    // Registers the function text as the layer's handler of that type.
    void handle(int type, const std::string& function)
    {
        run("ScriptHandlerMgr:getInstance():registerScriptHandler(layer, " + function + ", "
            + std::to_string(type) + ")");
    }

    Layer* layer = nullptr;
};

TEST_F(LayerScriptEventsTest, OneTouchAtATimeFollowsTheBeganAnswer)
{
    layer->setTouchMode(1);
    layer->setTouchEnabled(true);
    // The handler looks up the global answer at each call, so one registration serves both halves
    // of the test.
    handle(4, "function(phase, x, y) note(phase, x, y) return answer end");

    run("answer = false");
    touch(Phase::Began, 1, 10, 20);
    touch(Phase::Moved, 1, 12, 20);
    touch(Phase::Ended, 1, 12, 20);
    // Refusing the touch at began keeps its move and end from the handler. View y runs down and
    // world y up in a height of 48, so 20 becomes 28.
    EXPECT_EQ(notes(), "began 10 28");

    run("answer = true");
    touch(Phase::Began, 2, 10, 20);
    touch(Phase::Moved, 2, 12, 22);
    touch(Phase::Ended, 2, 12, 22);
    touch(Phase::Began, 3, 1, 1);
    touch(Phase::Cancelled, 3, 1, 1);
    EXPECT_EQ(notes(), "began 10 28\nmoved 12 26\nended 12 26\nbegan 1 47\ncancelled 1 47");
}

TEST_F(LayerScriptEventsTest, AllTouchesAtOnceArriveAsAFlatTable)
{
    // With the touch mode left at its default, the type 4 handler gets a phase and one table in
    // place of x and y.
    layer->setTouchEnabled(true);
    // Rounded to hundredths: the projection's inverse leaves float noise.
    handle(4, R"(function(phase, points)
        local rounded = {}
        for i, v in ipairs(points) do rounded[i] = math.floor(v * 100 + 0.5) / 100 end
        note(phase, table.concat(rounded, ' '))
    end)");

    intptr_t ids[] = {5, 6};
    float xs[] = {10, 30};
    float ys[] = {20, 40};
    view->handleTouchesBegin(2, ids, xs, ys);
    view->handleTouchesEnd(2, ids, xs, ys);
    // Each touch adds x, y and an id to the table. The ids are 0 and 1, not the 5 and 6 given to
    // the view, and y = 40 becomes 8.
    EXPECT_EQ(notes(), "began 10 28 0 30 8 1\nended 10 28 0 30 8 1");
}

TEST_F(LayerScriptEventsTest, OnlyAReleasedKeyReachesTheKeypadHandler)
{
    layer->setKeyboardEnabled(true);
    // Turning the keyboard on also turns on the keypad, which is the switch used further down.
    EXPECT_TRUE(layer->isKeypadEnabled());
    handle(5, "function(name) note(name) end");

    EventKeyboard pressed(EventKeyboard::KeyCode::KEY_BACK, true);
    director->getEventDispatcher()->dispatchEvent(&pressed);
    EXPECT_EQ(notes(), "");
    EventKeyboard released(EventKeyboard::KeyCode::KEY_BACK, false);
    director->getEventDispatcher()->dispatchEvent(&released);
    EXPECT_EQ(notes(), "backClicked");

    // The same release event is sent again, so only the switch can account for the silence.
    layer->setKeypadEnabled(false);
    director->getEventDispatcher()->dispatchEvent(&released);
    EXPECT_EQ(notes(), "");
}

TEST_F(LayerScriptEventsTest, AReadingReachesTheAccelerometerHandlerWhileItIsOn)
{
    handle(6, "function(x, y, z, timestamp) note(x, y, z, timestamp) end");
    Acceleration reading;
    reading.x = 0.5;
    reading.y = -1;
    reading.z = 2;
    reading.timestamp = 3;
    EventAcceleration event(reading);

    // The handler stays registered throughout; the layer's switch alone decides whether a reading
    // gets to it.
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(notes(), "") << "the accelerometer is off";
    layer->setAccelerometerEnabled(true);
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(notes(), "0.5 -1 2 3");
    layer->setAccelerometerEnabled(false);
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(notes(), "");
}

} // namespace
} // namespace kite
