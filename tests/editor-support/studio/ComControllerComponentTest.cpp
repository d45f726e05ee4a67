/*
 * Drives a ComController inside a running scene and checks which input reaches it under each
 * switch. Real touches go through the view and the event dispatcher, and a recording subclass
 * notes the handlers they end in as letters. A second listener on the scene counts the touches
 * that get past the controller, which tells swallowing from mere receiving. The accelerometer
 * tests depend on object lifetime, so they control with care when the pool and the last reference
 * let go.
 */
#include "kite/editor-support/studio/ComController.h"
#include "kite/platform/Device.h"
#include "kite/events/EventAcceleration.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/events/Touch.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Scene.h"
#include "tests/scene/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include "tests/support/DirectorFixture.h"

namespace {

using studio::ComController;

// Notes each handler it receives: "b" one-by-one began, "B" all-at-once began, "a" a reading.
class RecordingController : public ComController
{
public:
    static RecordingController* create()
    {
        auto* controller = new RecordingController();
        controller->init();
        controller->autorelease();
        return controller;
    }
    // Passes on the base class's answer, so the test sees the real claim on the touch and not one
    // made up here.
    bool onTouchBegan(kite::Touch* touch, kite::Event* event) override
    {
        calls += "b";
        return ComController::onTouchBegan(touch, event);
    }
    void onTouchesBegan(const std::vector<kite::Touch*>&, kite::Event*) override { calls += "B"; }
    // The older hooks must stay silent whatever input is switched on.
    void legacyAccelerated(kite::Acceleration*) override { calls += "L"; }
    // Returns true, unlike the base hook, so a call that did arrive would claim the touch as well
    // as leave an "L".
    bool legacyTouchBegan(kite::Touch*, kite::Event*) override
    {
        calls += "L";
        return true;
    }
    void legacyTouchesBegan(const std::vector<kite::Touch*>&, kite::Event*) override
    {
        calls += "L";
    }
    void onAcceleration(kite::Acceleration* acceleration, kite::Event*) override
    {
        calls += "a";
        lastX = acceleration->x;
    }

    std::string calls;
    double lastX = 0;
};

// Counts the frames in which it is updated.
class TickCounter : public kite::Component
{
public:
    // The counter belongs to the pool until a node takes it as a component.
    static TickCounter* create()
    {
        auto* counter = new TickCounter();
        counter->setName("ticks");
        counter->autorelease();
        return counter;
    }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

class StudioComControllerTest : public kite::test::DirectorViewFixture
{
protected:
    void SetUp() override
    {
        DirectorViewFixture::SetUp();
        scene = kite::Scene::create();
        director->runWithScene(scene);
        // One frame is stepped so that the scene is running before a test adds nodes or sends
        // touches.
        stepFrames(1);
        controller = RecordingController::create();
        // Tests clear the pool or step frames while still using the controller, so the fixture
        // holds its own reference until TearDown.
        controller->retain();
    }
    void TearDown() override
    {
        controller->release();
        // The sensor switch belongs to the device, not to the controller, so it is turned off here
        // to keep one test from affecting the next.
        kite::Device::setAccelerometerEnabled(false);
        DirectorViewFixture::TearDown();
    }

    // One touch begins and ends at (10, 10) of the view.
    void tap()
    {
        // Each tap gets a new id, so it can't be mistaken for an earlier touch.
        intptr_t id = ++lastId;
        float x = 10;
        float y = 10;
        director->getOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        director->getOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
    }

    kite::Scene* scene = nullptr;
    RecordingController* controller = nullptr;
    intptr_t lastId = 0;
};

TEST_F(StudioComControllerTest, ControllerMakesTheNodesComponentsTick)
{
    auto* node = kite::Node::create();
    scene->addChild(node);
    auto* counter = TickCounter::create();
    node->addComponent(counter);
    stepFrames(2);
    // Without a controller on the node, two frames give no tick. Once it is added, three frames
    // give three, so the count starts from there.
    EXPECT_EQ(counter->ticks, 0);

    EXPECT_EQ(controller->getName(), "KTComController");
    node->addComponent(controller);
    stepFrames(3);
    EXPECT_EQ(counter->ticks, 3);
}

TEST_F(StudioComControllerTest, TouchSwitchesKeepOneListenerOfTheModesKind)
{
    // A scene-graph listener of a node in the scene sees only touches the controller lets pass.
    int sceneGraphSeen = 0;
    auto* sceneListener = kite::EventListenerTouchOneByOne::create();
    sceneListener->onTouchBegan = [&](kite::Touch*, kite::Event*) {
        ++sceneGraphSeen;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(sceneListener, scene);

    // The steps run in order on one controller and build on each other, so moving one changes what
    // the later ones start from. The sceneGraphSeen figure is a running total: it grows by one
    // when a tap gets through and stays the same when it is swallowed, as at 3 across the two
    // one-by-one steps.
    struct Step
    {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert.
        void (*act)(ComController*);
        const char* calls;
        int sceneGraphSeen;
    };
    const Step steps[] = {
        {"off by default", [](ComController*) {}, "", 1},
        {"all at once", [](ComController* c) { c->setTouchEnabled(true); }, "B", 2},
        {"on twice", [](ComController* c) { c->setTouchEnabled(true); }, "B", 3},
        {"one by one swallows", [](ComController* c) { c->setTouchMode(1); }, "b", 3},
        {"off and on again",
         [](ComController* c) {
             // The mode set in the step before must survive being switched off, so the tap is
             // again taken one by one.
             c->setTouchEnabled(false);
             c->setTouchEnabled(true);
         },
         "b", 3},
        {"back to all at once", [](ComController* c) { c->setTouchMode(0); }, "B", 4},
        {"mode changed while off is only stored",
         [](ComController* c) {
             // Changing the mode must not bring the listener back: the tap leaves no letter and
             // goes through to the scene.
             c->setTouchEnabled(false);
             c->setTouchMode(1);
         },
         "", 5},
        {"on again in the stored mode", [](ComController* c) { c->setTouchEnabled(true); }, "b", 5},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act(controller);
        // Cleared after the switch and before the tap, so the letters belong to this tap alone. If
        // a second listener were left behind, there would be more than one letter.
        controller->calls.clear();
        tap();
        EXPECT_EQ(controller->calls, step.calls);
        EXPECT_EQ(sceneGraphSeen, step.sceneGraphSeen);
    }
    // The priority was not touched by any step, so this is its default; the mode is the one stored
    // while touch was off.
    EXPECT_EQ(controller->getTouchPriority(), -1);
    EXPECT_EQ(controller->getTouchMode(), 1);
}

TEST_F(StudioComControllerTest, AccelerometerIsSwitchedOffOnlyByItsOwnUser)
{
    kite::Acceleration reading;
    reading.x = 0.25;
    kite::EventAcceleration event(reading);

    controller->setAccelerometerEnabled(true);
    EXPECT_TRUE(kite::Device::isAccelerometerEnabled());
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(controller->calls, "a");
    EXPECT_DOUBLE_EQ(controller->lastX, 0.25);

    controller->setAccelerometerEnabled(false);
    EXPECT_FALSE(kite::Device::isAccelerometerEnabled());
    // The same event is sent again, and the list must stay at a single "a" now that the listener
    // is gone.
    director->getEventDispatcher()->dispatchEvent(&event);
    EXPECT_EQ(controller->calls, "a");

    // A controller that never used the sensor leaves it on for whoever did.
    kite::Device::setAccelerometerEnabled(true);
    {
        auto* unrelated = ComController::create();
        unrelated->retain();
        // This drops just the extra reference. The pool still holds the other, so the object goes
        // away when the pool is cleared below.
        unrelated->release();
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(kite::Device::isAccelerometerEnabled());

    // One that switched it on and left it on switches it off as it goes.
    auto* user = ComController::create();
    user->retain();
    user->setAccelerometerEnabled(true);
    // Here the order is the other way round: the pool lets go first, so the release that follows
    // is the last one and ends the object at once.
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    user->release();
    EXPECT_FALSE(kite::Device::isAccelerometerEnabled());
}

// The older touch hook claims nothing, so a subclass still calling it takes no touch.
TEST_F(StudioComControllerTest, OlderTouchHookClaimsNothing)
{
    kite::Touch touch;
    // Calls a plain ComController, because the recording subclass overrides this hook and returns
    // true.
    EXPECT_FALSE(ComController::create()->legacyTouchBegan(&touch, nullptr));
}

TEST_F(StudioComControllerTest, RegisteredInTheObjectFactory)
{
    kite::Ref* made = kite::ObjectFactory::getInstance()->createObject("ComController");
    // The factory returns a general reference type, so the cast shows what was really built; a
    // null result fails here too.
    EXPECT_NE(dynamic_cast<ComController*>(made), nullptr);
}

} // namespace
