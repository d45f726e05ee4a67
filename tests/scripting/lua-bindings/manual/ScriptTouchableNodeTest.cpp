/*
 * Sends touches through the view and compares, as text, which nodes hear them, in what order and
 * with what event table. The touch manager finds the nodes under a touch, and the Lua function
 * kt.Node.EventDispatcher notes each call; notes() hands the lines back and empties the list. Kind
 * 3 is the capturing pass, which goes from the ancestors down to the node, and kind 2 is the
 * targeting pass on the node itself. View points count y downwards and node positions count it
 * upwards on a view 48 high. Nodes must have entered the running scene before they can be hit, so
 * the tests step a frame first.
 */
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "kite/scene/CascadeBoundingBox.h"
#include "kite/scene/Node.h"
#include "kite/scripting/lua-bindings/manual/LuaEventNode.h"
#include "kite/scripting/lua-bindings/manual/LuaNodeManager.h"
#include "kite/scripting/lua-bindings/manual/LuaTouchEventManager.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_node_touch_manual.h"

#include <vector>

namespace kite {
namespace {

using test::Phase;

// Scripts make 20 x 20 nodes (anchor at the origin) touchable in a running scene on the shared
// 64 x 48 view, and kt.Node.EventDispatcher notes what each one hears:
// "<name> <kind> <event name> <phase>" and, with `verbose`, the touch's GL coordinates.
class ScriptTouchableNodeTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // The flat projection maps view points onto whole GL units, so boxes and locations
        // compare exactly.
        director->setProjection(Director::ProjectionMode::TWO_D);
        register_kite_node_touch_manual(L);
        // The table names maps a node to the name it is noted under, and answers maps a name to
        // what the handler returns. A name without an entry answers true, so nodes claim unless a
        // test says otherwise. Each node is also left in a global of its own name for later
        // chunks. The semicolon before (parent or scene) keeps Lua from reading the bracket as a
        // call on the line above.
        run(R"(
            names = {}
            answers = {}
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function touchable(name, x, y, parent, w, h)
                local node = kt.Node:create()
                node:setContentSize({width = w or 20, height = h or 20})
                node:setAnchorPoint({x = 0, y = 0})
                node:setPosition(x, y)
                ;(parent or scene):addChild(node)
                node:setTouchEnabled(true)
                names[node] = name
                _G[name] = node
                return node
            end
            kt.Node.EventDispatcher = function(node, kind, event)
                note(names[node], kind, event.name, event.phase)
                if verbose then
                    note(string.format('mode %d at %.3f %.3f from %.3f %.3f', event.mode,
                        event.x, event.y, event.prevX, event.prevY))
                end
                local answer = answers[names[node]]
                if answer == nil then return true end
                return answer
            end
        )");
    }

    // The scene enters, so its nodes are running.
    void enterScene() { stepFrames(1); }

    void TearDown() override
    {
        // The nodes are keys of names, which keeps them referenced, so it is emptied along with
        // scene while the Lua state is still there.
        run("scene = nil names = {}");
        // The two checks come after this call, since they ask what the base class's teardown left
        // behind.
        ManualBindingTest::TearDown();
        // A reset of the Director took the touch manager and the registry with it.
        EXPECT_EQ(LuaTouchEventManager::getInstanceIfExists(), nullptr);
        EXPECT_EQ(LuaNodeManager::getInstanceIfExists(), nullptr);
    }
};

TEST_F(ScriptTouchableNodeTest, TheOneTouchTableCarriesGLCoordinatesThroughBothPhases)
{
    run("touchable('a', 0, 20) verbose = true");
    enterScene();
    // View (10, 20) is GL (10, 48 - 20) = (10, 28), inside the node's x 0 to 20 and y 20 to 40.
    // The move to (12, 22) gives (12, 26), with the old point as the previous one. The end repeats
    // the moved point, so there both pairs are equal.
    touch(Phase::Began, 5, 10, 20);
    touch(Phase::Moved, 5, 12, 22);
    touch(Phase::Ended, 5, 12, 22);
    EXPECT_EQ(notes(), "a 3 began capturing\nmode 1 at 10.000 28.000 from 10.000 28.000\n"
                       "a 2 began targeting\nmode 1 at 10.000 28.000 from 10.000 28.000\n"
                       "a 3 moved capturing\nmode 1 at 12.000 26.000 from 10.000 28.000\n"
                       "a 2 moved targeting\nmode 1 at 12.000 26.000 from 10.000 28.000\n"
                       "a 3 ended capturing\nmode 1 at 12.000 26.000 from 12.000 26.000\n"
                       "a 2 ended targeting\nmode 1 at 12.000 26.000 from 12.000 26.000");
}

TEST_F(ScriptTouchableNodeTest, AllTouchesTablesKeyThePointsByTheTouchIdsAsText)
{
    // The function pairs gives no fixed order, so the ids are sorted before they are noted.
    run(R"(
        local node = touchable('all', 0, 20)
        node:setTouchMode(0)
        kt.Node.EventDispatcher = function(node, kind, event)
            local ids = {}
            for key, point in pairs(event.points) do
                ids[#ids + 1] = type(key) .. ':' .. key .. '=' .. type(point.id) .. ':' .. point.id
            end
            table.sort(ids)
            note(kind, event.name, event.mode, table.concat(ids, ','))
        end
    )");
    enterScene();
    // Four fingers land in one event, so each pass hears a single began with four points, not a
    // began followed by three added.
    touches(Phase::Began, {0, 1, 2, 3}, 10, 20);
    EXPECT_EQ(notes(), "3 began 0 string:0=string:0,string:1=string:1,string:2=string:2,"
                       "string:3=string:3\n"
                       "2 began 0 string:0=string:0,string:1=string:1,string:2=string:2,"
                       "string:3=string:3");
}

TEST_F(ScriptTouchableNodeTest, OnlyTrueOrOneFromTheCapturingBeganLetsTheNodeClaim)
{
    struct Case
    {
        // Pasted into the handler as Lua source, so 1 is a number there and not a string.
        const char* answer;
        bool claims;
    };
    for (const Case& c : {Case{"true", true}, Case{"1", true}, Case{"2", false},
                          Case{"false", false}, Case{"nil", false}})
    {
        SCOPED_TRACE(c.answer);
        run(std::string("kt.Node.EventDispatcher = function(node, kind, event) note(kind, "
                        "event.name) return ")
            + c.answer + " end");
        // One node serves all the cases; a second one at the same place could be heard as well.
        run("if not a then touchable('a', 0, 20) end");
        enterScene();
        touch(Phase::Began, 1, 10, 20);
        touch(Phase::Ended, 1, 10, 20);
        // After a refused claim the node hears nothing more of that touch, neither the targeting
        // began nor the ended.
        EXPECT_EQ(notes(), c.claims ? "3 began\n2 began\n3 ended\n2 ended" : "3 began");
    }
}

TEST_F(ScriptTouchableNodeTest, TheNodeDrawnOnTopClaimsAndSwallowingDecidesWhetherItSharesTheTouch)
{
    // View (32, 24) is GL (32, 24): inside both nodes.
    run("touchable('lower', 22, 14) touchable('upper', 26, 14)");
    enterScene();
    touch(Phase::Began, 1, 32, 24);
    EXPECT_EQ(notes(), "upper 3 began capturing\nupper 2 began targeting");
    touch(Phase::Ended, 1, 32, 24);
    // Reads the ended lines away, so that the next check sees just its own touch.
    notes();

    run("upper:setTouchSwallowEnabled(false)");
    // The node upper was added later, so it is asked first; with its swallowing off, the search
    // goes on to lower after upper has claimed.
    touch(Phase::Began, 1, 32, 24);
    EXPECT_EQ(notes(), "upper 3 began capturing\nupper 2 began targeting\n"
                       "lower 3 began capturing\nlower 2 began targeting");
    touch(Phase::Ended, 1, 32, 24);
    notes();

    // A higher global Z draws later whatever the order of arrival.
    run("lower:setGlobalZOrder(1)");
    touch(Phase::Began, 1, 32, 24);
    // By default a touchable node swallows, so upper hears nothing although the point is inside
    // it.
    EXPECT_EQ(notes(), "lower 3 began capturing\nlower 2 began targeting");
}

TEST_F(ScriptTouchableNodeTest, AncestorsCaptureFirstAndCanHoldTheTouchBack)
{
    run("touchable('parent', 12, 4, nil, 40, 40) touchable('child', 10, 10, parent)");
    enterScene();
    // GL (24, 24) is inside the child (world 22..42, 14..34).
    touch(Phase::Began, 1, 24, 24);
    EXPECT_EQ(notes(), "parent 3 began capturing\nchild 3 began capturing\n"
                       "child 2 began targeting");
    touch(Phase::Ended, 1, 24, 24);
    notes();

    // The parent holds the child's claim back; the search goes on and the parent, next in line,
    // is asked on its own.
    run("answers.parent = false");
    touch(Phase::Began, 1, 24, 24);
    // The parent's own claim gets the same false, so no targeting line follows.
    EXPECT_EQ(notes(), "parent 3 began capturing\nparent 3 began capturing");
}

TEST_F(ScriptTouchableNodeTest, AnAncestorWithoutCaptureOrHiddenOrAwayMakesItsDescendantsUnhittable)
{
    // Each string takes away one condition: the parent's capture flag, the parent's visibility,
    // the visibility of an ancestor that is not touchable itself, and the place in the scene. The
    // touch at GL (24, 24) would otherwise hit the child.
    for (const char* blocking : {"parent:setTouchCaptureEnabled(false)", "parent:setVisible(false)",
                                 "holder:setVisible(false)", "holder:removeFromParent(false)"})
    {
        SCOPED_TRACE(blocking);
        // The last pass left its tree blocked, so the old holder goes and a new tree takes its
        // place under the same globals.
        run(R"(
            if holder then holder:removeFromParent() end
            holder = kt.Node:create()
            scene:addChild(holder)
            touchable('parent', 12, 4, holder, 40, 40)
            touchable('child', 10, 10, parent)
        )");
        enterScene();
        // Comes after the frame, so the nodes were already running when they were blocked.
        run(blocking);
        touch(Phase::Began, 1, 24, 24);
        touch(Phase::Cancelled, 1, 24, 24);
        EXPECT_EQ(notes(), "");
    }
}

TEST_F(ScriptTouchableNodeTest, AOneTouchNodeFollowsItsOwnFingerOnly)
{
    run("touchable('one', 0, 20)");
    enterScene();
    touch(Phase::Began, 1, 10, 20);
    // Finger 2 lands inside the node too, but the node already follows finger 1 and hears neither
    // the began nor the ended of the other.
    touch(Phase::Began, 2, 12, 20);
    touch(Phase::Ended, 2, 12, 20);
    EXPECT_EQ(notes(), "one 3 began capturing\none 2 began targeting");
    touch(Phase::Ended, 1, 10, 20);
    EXPECT_EQ(notes(), "one 3 ended capturing\none 2 ended targeting");
    // The sequence ended: the next finger starts a new search.
    touch(Phase::Began, 3, 10, 20);
    EXPECT_EQ(notes(), "one 3 began capturing\none 2 began targeting");
}

TEST_F(ScriptTouchableNodeTest, AnAllTouchesNodeHearsFingersComeAndGo)
{
    run("touchable('all', 0, 20):setTouchMode(0)");
    enterScene();
    touch(Phase::Began, 1, 10, 20);
    // The node is already in a sequence, so a further finger is 'added', and lifting it while
    // finger 1 is down is 'removed'. The 'ended' comes with the last finger.
    touch(Phase::Began, 2, 12, 20);
    touch(Phase::Ended, 2, 12, 20);
    touch(Phase::Ended, 1, 10, 20);
    EXPECT_EQ(notes(), "all 3 began capturing\nall 2 began targeting\n"
                       "all 3 added capturing\nall 2 added targeting\n"
                       "all 3 removed capturing\nall 2 removed targeting\n"
                       "all 3 ended capturing\nall 2 ended targeting");
}

TEST_F(ScriptTouchableNodeTest, ACancelEndsTheSequence)
{
    run("touchable('one', 0, 20)");
    enterScene();
    touch(Phase::Began, 1, 10, 20);
    touch(Phase::Cancelled, 1, 10, 20);
    EXPECT_EQ(notes(), "one 3 began capturing\none 2 began targeting\n"
                       "one 3 cancelled capturing\none 2 cancelled targeting");
    // Had the cancel left the node holding finger 1, finger 2 would go unheard as a second finger.
    touch(Phase::Began, 2, 10, 20);
    EXPECT_EQ(notes(), "one 3 began capturing\none 2 began targeting");
}

TEST_F(ScriptTouchableNodeTest, TheScriptMethodsKeepTheNodesSettings)
{
    // The result reads in parts. An unused node reports mode 1 and false for both flags, and
    // turning its touch off leaves it off. After setTouchMode(0) both flags are true while touch
    // is still off. Mode 7 ends up as 1. The last part shows that removeTouchEvent returns the
    // node, which then reports mode 1 as at the start.
    EXPECT_EQ(eval(R"(
        local fresh = kt.Node:create()
        local before = fresh:getTouchMode() .. ' ' .. tostring(fresh:isTouchSwallowEnabled())
            .. ' ' .. tostring(fresh:isTouchCaptureEnabled())
        fresh:setTouchEnabled(false)
        local none = tostring(fresh:isTouchEnabled())
        fresh:setTouchMode(0)
        local made = fresh:getTouchMode() .. ' ' .. tostring(fresh:isTouchSwallowEnabled())
            .. ' ' .. tostring(fresh:isTouchCaptureEnabled()) .. ' ' .. tostring(fresh:isTouchEnabled())
        fresh:setTouchMode(7)
        return before .. ' | ' .. none .. ' | ' .. made .. ' | ' .. fresh:getTouchMode()
            .. ' | ' .. tostring(fresh:removeTouchEvent() == fresh) .. ' ' .. fresh:getTouchMode()
    )"),
              "1 false false | false | 0 true true false | 1 | true 1");
    // setTouchEnabled(false) on a node that never used touch made no registry.
    run("kt.Node:create():setTouchEnabled(false)");
    // This also shows that the node used above left no registry behind after its removeTouchEvent.
    EXPECT_EQ(LuaNodeManager::getInstanceIfExists(), nullptr);
}

TEST_F(ScriptTouchableNodeTest, RegistrationFollowsTheEnabledFlagAndTheMode)
{
    run("touchable('a', 0, 20) a:setTouchEnabled(true)");
    enterScene();
    // Good until the last node leaves: removeTouchEvent further down deletes the manager, so the
    // pointer must not be used after that.
    LuaTouchEventManager* manager = LuaTouchEventManager::getInstanceIfExists();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->getDescription(), "<LuaTouchEventManager | tag = -1>");
    manager->setTag(5);
    EXPECT_EQ(manager->getDescription(), "<LuaTouchEventManager | tag = 5>");

    // Enabled twice, registered once: one touch, one began.
    touch(Phase::Began, 1, 10, 20);
    touch(Phase::Ended, 1, 10, 20);
    EXPECT_EQ(notes(), "a 3 began capturing\na 2 began targeting\na 3 ended capturing\n"
                       "a 2 ended targeting");

    // A new mode on an enabled node re-registers it under that mode.
    run("a:setTouchMode(0)");
    // One began in each pass: the node does not stay registered under the old mode as well.
    touch(Phase::Began, 1, 10, 20);
    EXPECT_EQ(notes(), "a 3 began capturing\na 2 began targeting");
    touch(Phase::Ended, 1, 10, 20);
    notes();

    // The last node leaving deletes the manager and the registry; a later lookup starts afresh.
    run("a:removeTouchEvent()");
    EXPECT_EQ(LuaTouchEventManager::getInstanceIfExists(), nullptr);
    EXPECT_EQ(LuaNodeManager::getInstanceIfExists(), nullptr);
    touch(Phase::Began, 1, 10, 20);
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(eval("return a:isTouchEnabled()"), "false");
}

TEST_F(ScriptTouchableNodeTest, AnEventNodesParentIsItsNearestTouchableAncestor)
{
    run(R"(
        touchable('grand', 0, 20)
        local middle = kt.Node:create()
        grand:addChild(middle)
        touchable('leaf', 0, 0, middle)
        hidden = kt.Node:create()
        hidden:setVisible(false)
        scene:addChild(hidden)
        touchable('under', 0, 0, hidden)
    )");
    enterScene();
    LuaNodeManager* registry = LuaNodeManager::getInstance();
    // Fetches the node behind a Lua global and puts the stack back as it was. The pointer is
    // borrowed; the scene keeps the node alive.
    auto nodeNamed = [this](const char* name) {
        lua_getglobal(L, name);
        auto* node = static_cast<Node*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return node;
    };
    LuaEventNode* leaf = registry->getLuaNodeByNode(nodeNamed("leaf"), false);
    LuaEventNode* grand = registry->getLuaNodeByNode(nodeNamed("grand"), false);
    ASSERT_NE(leaf, nullptr);
    // The node middle was never made touchable, so it is passed over.
    EXPECT_EQ(leaf->getParent(), grand);
    EXPECT_EQ(grand->getParent(), nullptr);
    EXPECT_TRUE(leaf->isVisible());
    // The node under is visible itself, but its parent is not, and that is enough to make it count
    // as hidden.
    EXPECT_FALSE(registry->getLuaNodeByNode(nodeNamed("under"), false)->isVisible());
}

TEST_F(ScriptTouchableNodeTest, AHandlerMayTurnTouchOffOrLetItsNodeDieMidSequence)
{
    // The handler acts in the targeting pass of the began, so the node turns its touch off while
    // its own event is still being delivered.
    run(R"(
        touchable('quitter', 0, 20)
        kt.Node.EventDispatcher = function(node, kind, event)
            note(names[node], kind, event.name)
            if names[node] == 'quitter' and kind == 2 and event.name == 'began' then
                node:setTouchEnabled(false)
            end
            return true
        end
    )");
    enterScene();
    touch(Phase::Began, 1, 10, 20);
    // The began completed; the node left right after, and it was the last one.
    EXPECT_EQ(notes(), "quitter 3 began\nquitter 2 began");
    EXPECT_EQ(LuaTouchEventManager::getInstanceIfExists(), nullptr);
    // The finger that began on quitter is still down, and its end reaches no node.
    touch(Phase::Ended, 1, 10, 20);
    EXPECT_EQ(notes(), "");

    // A touchable node freed without removeTouchEvent leaves nothing the next touches read.
    run(R"(
        touchable('doomed', 0, 20)
        touchable('survivor', 30, 0)
        doomed:removeFromParent()
        names[doomed] = nil
        doomed = nil
        collectgarbage()
    )");
    // Drops the references the pool still holds, so that doomed is gone before the next touch.
    PoolManager::getInstance()->getCurrentPool()->clear();
    // This is GL (10, 28), where doomed was, and nothing is heard. Finger 3 then goes to GL (35,
    // 8), inside survivor's x 30 to 50 and y 0 to 20.
    touch(Phase::Began, 2, 10, 20);
    touch(Phase::Ended, 2, 10, 20);
    touch(Phase::Began, 3, 35, 40);
    touch(Phase::Ended, 3, 35, 40);
    // The lines carry no phase because the handler set at the start of this test is still in
    // place.
    EXPECT_EQ(notes(), "survivor 3 began\nsurvivor 2 began\nsurvivor 3 ended\nsurvivor 2 ended");
}

TEST_F(ScriptTouchableNodeTest, TheCascadeBoxCoversTheVisibleDescendants)
{
    // Joined to the front of the script below, since a local function is not seen outside its own
    // chunk.
    const std::string box = R"(
        local function box(node)
            local r = node:getCascadeBoundingBox()
            return string.format('%g %g %g %g', r.x, r.y, r.width, r.height)
        end
    )";
    // A root without size or children gives a zero box. Hiding the root does not shut out its
    // child: 3 4 10 5. In the third box the hidden 100 x 100 node and the 50 x 0 one add nothing,
    // while the grandchild counts through its holder, at x and y -10 to -8. Joined with the
    // child's x 3 to 13 and y 4 to 9, that spans -10 to 13 and -10 to 9, so 23 x 19. With an extra
    // argument the method returns nil.
    EXPECT_EQ(eval(box + R"(
        local root = kt.Node:create()
        local results = {box(root)}
        root:setVisible(false)
        local child = kt.Node:create()
        child:setContentSize({width = 10, height = 5})
        child:setPosition(3, 4)
        root:addChild(child)
        results[#results + 1] = box(root)
        local hidden = kt.Node:create()
        hidden:setContentSize({width = 100, height = 100})
        hidden:setVisible(false)
        root:addChild(hidden)
        local flat = kt.Node:create()
        flat:setContentSize({width = 50, height = 0})
        root:addChild(flat)
        local holder = kt.Node:create()
        holder:setPosition(-10, -10)
        local grandchild = kt.Node:create()
        grandchild:setContentSize({width = 2, height = 2})
        holder:addChild(grandchild)
        root:addChild(holder)
        results[#results + 1] = box(root)
        results[#results + 1] = tostring(root:getCascadeBoundingBox(1) == nil)
        return table.concat(results, ' | ')
    )"),
              "0 0 0 0 | 3 4 10 5 | -10 -10 23 19 | true");
}

} // namespace
} // namespace kite
