#include "tests/scripting/lua-bindings/BadCallFixture.h"

#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using StateBreakingCallsTest = test::BadCallTest;

// Calls that take values of the right type but would leave the engine broken for a later frame:
// each is refused with its log line, and the frames after it run.
TEST_F(StateBreakingCallsTest, CallsThatWouldBreakALaterFrameAreRefusedWithOneLine)
{
    struct Case
    {
        const char* script;
        const char* logged;
    };
    const std::vector<Case> cases = {
        // The autorelease pool still counts the reference a release without a retain would take.
        {"kt.Node:create():release()", "Ref:release: refused"},
        {"local n = kt.Node:create() n:retain() n:release() n:release()", "Ref:release: refused"},
        // The parent's child list holds the node: a release would free a child still drawn.
        {"local n = kt.Node:create() kt.Director:getInstance():getRunningScene():addChild(n) "
         "n:release()",
         "Ref:release: refused"},
        // A parent that does not hold the node is freed under it at the end of the frame.
        {"local kept = kt.Node:create() kept:setParent(kt.Node:create())",
         "Node:setParent: refused"},
        // A follow stepped by hand before it has a target has nothing to move.
        {"kt.Follow:create(kt.Node:create()):step(0.1)", ""},
        {"local f = kt.Follow:create(kt.Node:create()) f:startWithTarget(nil) f:step(0.1)", ""},
        {"kt.Director:getInstance():init()", "Director:init: refused"},
        {"local d = kt.Director:getInstance() d:setScheduler(nil) d:setActionManager(nil) "
         "d:setEventDispatcher(nil)",
         "Director::setEventDispatcher: refused a null event dispatcher"},
        {"kt.Director:getInstance():getEventDispatcher():dispatchEvent(nil)",
         "EventDispatcher::dispatchEvent: refused a null event"},
        {"kt.Director:getInstance():getEventDispatcher():pauseEventListenersForTarget(nil, true)",
         "EventDispatcher::pauseEventListenersForTarget: refused a null target"},
        {"kt.Director:getInstance():getEventDispatcher():resumeEventListenersForTarget(nil)",
         "EventDispatcher::resumeEventListenersForTarget: refused a null target"},
        {"kt.Director:getInstance():getEventDispatcher():removeEventListenersForTarget(nil)",
         "EventDispatcher::removeEventListenersForTarget: refused a null target"},
    };
    for (const Case& tested : cases)
    {
        test::LogCapture log;
        EXPECT_EQ(errorOf(tested.script), "(no error)") << tested.script;
        EXPECT_TRUE(log.contains(tested.logged)) << tested.script << "\n" << log.text();
        stepFrames(3);
    }
    // What a script retains it may release, down to its own retains.
    test::LogCapture log;
    EXPECT_EQ(eval("local n = kt.Node:create() n:retain() n:retain() n:release() n:release() "
                   "return n:getReferenceCount()"),
              "1");
    EXPECT_FALSE(log.contains("refused"));
    // A parent that holds the node passes, and so does nil.
    EXPECT_EQ(eval("local p = kt.Node:create() local n = kt.Node:create() p:addChild(n) "
                   "n:setParent(p) local held = n:getParent() == p "
                   "n:removeFromParent() n:setParent(nil) return held"),
              "true");
    EXPECT_FALSE(log.contains("refused"));
}

// A script that ends the Director's view ends the Director at the end of the frame, as the
// Director ends its view itself, rather than freeing the view under it.
TEST_F(StateBreakingCallsTest, EndingTheViewFromAScriptEndsTheDirector)
{
    // A view of its own: ending the Director ends its view, and the shared one must live on.
    view->cancelAllTouches();
    view = nullptr;
    test::attachHeadlessView(director);
    run("local view = kt.Director:getInstance():getOpenGLView() view['end'](view)");
    stepFrames(1);
    EXPECT_FALSE(Director::exists());
}

} // namespace
} // namespace kite
