/*
 * Runs a table of script cases, each handing a Lua function to one binding, in three ways and
 * compares what the callbacks were handed. SetUp builds the shared scene and physics ground and
 * defines the cases and the helpers runAll, allHeard and heard in Lua. The test calls runAll once,
 * steps frames until each list has an entry, and then reads the lists back. They live in the Lua
 * global results, by way and then by case name, and callbacks go on appending to them after runAll
 * has returned. The cases share one scene, one physics world and one dispatcher, so they must keep
 * clear of one another.
 */
#include "kite/3d/Sprite3DCache.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/FrameWait.h"

#include <string>

namespace kite {
namespace {

// Every binding that takes a script function, called once from the main chunk and once from each
// way a coroutine runs: resumed through coroutine.resume (the main state's stack then holds the
// coroutine) and through a wrapped function (the main state's stack is then empty). The coroutine
// yields before and after the call. Each case's function writes what it was handed into the
// case's list, and each way must give the same list as the main chunk, and the one expected.
class ScriptCallbacksInCoroutinesTest : public test::ManualBindingTest
{
protected:
    // The order matters: the second script uses shown, named, scene, world and groundBody from the
    // first, and the classes both scripts name must be in the Lua state before they are used.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // The kt.GLNode case is heard through a draw, so there has to be a view.
        attachView();
        // The picture and model cases put the global models before their file names, and neither
        // script here sets it.
        useModels();
        // The cases use classes such as kt.ControlButton and kt.TableView, so the further modules
        // are registered before a case can run.
        register_ui_module(L);
        register_extension_module(L);
        // The ground's 100 x 20 box is centred on (100, 100), so it covers x 50 to 150 and y 90 to
        // 110. The probes of the cases are placed to hit it: the ray runs along y = 95, the point
        // is (60, 95), and the rectangle covers x 55 to 65 and y 92 to 97. In what shown writes,
        // strings and numbers appear as their value and the rest as their tolua type, so a plain
        // table reads 'table' and a node named a reads 'kt.Node a'.
        run(R"(
            scene = kt.Scene:createWithPhysics()
            kt.Director:getInstance():runWithScene(scene)
            world = scene:getPhysicsWorld()
            local ground = kt.Node:create()
            groundBody = kt.PhysicsBody:createBox({width = 100, height = 20})
            groundBody:setDynamic(false)
            ground:setPhysicsBody(groundBody)
            ground:setPosition(100, 100)
            scene:addChild(ground)
            -- What a callback was handed: each value's class or type, and its name for a node.
            function shown(...)
                local parts = {}
                for i = 1, select('#', ...) do
                    local v = select(i, ...)
                    local text = tolua.type(v)
                    if text == 'kt.Node' then text = text .. ' ' .. v:getName() end
                    if type(v) == 'string' or type(v) == 'number' then text = tostring(v) end
                    parts[#parts + 1] = text
                end
                return table.concat(parts, ' ')
            end
            function named(name)
                local node = kt.Node:create()
                node:setName(name)
                return node
            end
        )");
        // Callbacks that could fire again on later frames unschedule themselves or write only
        // while out is empty, or their lists would outgrow expect. The falling 10 x 10 box starts
        // at (100, 112), so it covers y 107 to 117: 3 units into the ground's top, which gives a
        // contact, and clear of the probes around y 95. The table view has 3 cells of 40, hence
        // 120 high, and its height of 50 reaches 2 of them. Control event 0x20 is handed over as
        // 32.
        run(R"(
            -- Each case gets its list and a tag of its own, so that the runs do not hear one
            -- another; `expect` is the list joined by '; '.
            cases = {
                {name = 'kt.Node:enumerateChildren', expect = 'kt.Node a; kt.Node b',
                 run = function(out)
                     local parent = kt.Node:create()
                     parent:addChild(named('a'))
                     parent:addChild(named('b'))
                     parent:addChild(named('c'))
                     parent:enumerateChildren('[ab]', function(child) out[#out + 1] = shown(child) end)
                 end},
                {name = 'kt.Node:registerScriptHandler', expect = 'enter; enterTransitionFinish; exitTransitionStart; exit; cleanup',
                 run = function(out)
                     local node = kt.Node:create()
                     node:registerScriptHandler(function(moment) out[#out + 1] = moment end)
                     scene:addChild(node)
                     node:removeFromParent()
                 end},
                {name = 'kt.Node:scheduleUpdateWithPriorityLua', expect = 'number',
                 run = function(out)
                     local node = kt.Node:create()
                     scene:addChild(node)
                     node:scheduleUpdateWithPriorityLua(function(dt)
                         out[#out + 1] = type(dt)
                         node:unscheduleUpdate()
                     end, 0)
                 end},
                {name = 'kt.PhysicsWorld:rayCast', expect = 'kt.PhysicsWorld table',
                 run = function(out)
                     world:rayCast(function(w, info) out[#out + 1] = shown(w, info) return false end,
                                   {x = 0, y = 95}, {x = 300, y = 95})
                 end},
                {name = 'kt.PhysicsWorld:queryPoint', expect = 'kt.PhysicsWorld kt.PhysicsShapeBox',
                 run = function(out)
                     world:queryPoint(function(w, shape) out[#out + 1] = shown(w, shape) return true end,
                                      {x = 60, y = 95})
                 end},
                {name = 'kt.PhysicsWorld:queryRect', expect = 'kt.PhysicsWorld kt.PhysicsShapeBox',
                 run = function(out)
                     world:queryRect(function(w, shape) out[#out + 1] = shown(w, shape) return true end,
                                     {x = 55, y = 92, width = 10, height = 5})
                 end},
                {name = 'kt.EventListenerPhysicsContact', expect = 'kt.PhysicsContact',
                 run = function(out, tag)
                     local listener = kt.EventListenerPhysicsContact:create()
                     local falling = kt.Node:create()
                     local body = kt.PhysicsBody:createBox({width = 10, height = 10})
                     falling:setPhysicsBody(body)
                     falling:setPosition(100, 112)
                     listener:registerScriptHandler(function(contact)
                         local a = contact:getShapeA():getBody()
                         local b = contact:getShapeB():getBody()
                         if (a == body or b == body) and #out == 0 then out[#out + 1] = shown(contact) end
                         return false
                     end, 53)
                     body:setContactTestBitmask(0xFFFFFFFF)
                     groundBody:setContactTestBitmask(0xFFFFFFFF)
                     dispatcher:addEventListenerWithSceneGraphPriority(listener, falling)
                     scene:addChild(falling)
                 end},
                {name = 'kt.EventListenerCustom', expect = 'kt.EventCustom',
                 run = function(out, tag)
                     local listener = kt.EventListenerCustom:create(tag, function(event)
                         out[#out + 1] = shown(event)
                     end)
                     dispatcher:addEventListenerWithFixedPriority(listener, 1)
                     dispatcher:dispatchEvent(kt.EventCustom:new(tag))
                     dispatcher:removeEventListener(listener)
                 end},
                {name = 'kt.CallFunc', expect = 'kt.Node caller',
                 run = function(out)
                     local node = named('caller')
                     scene:addChild(node)
                     node:runAction(kt.CallFunc:create(function(target) out[#out + 1] = shown(target) end))
                 end},
                {name = 'kt.Scheduler:scheduleScriptFunc', expect = 'number',
                 run = function(out)
                     local scheduler = kt.Director:getInstance():getScheduler()
                     local entry
                     entry = scheduler:scheduleScriptFunc(function(dt)
                         out[#out + 1] = type(dt)
                         scheduler:unscheduleScriptEntry(entry)
                     end, 0, false)
                 end},
                {name = 'kt.GLNode:registerScriptDrawHandler', expect = 'table number',
                 run = function(out)
                     local node = kt.GLNode:create()
                     scene:addChild(node)
                     node:registerScriptDrawHandler(function(transform, flags)
                         if #out == 0 then out[#out + 1] = shown(transform) .. " " .. type(flags) end
                     end)
                 end},
                {name = 'kt.Control:registerControlEventHandler', expect = 'kt.ControlButton 32',
                 run = function(out)
                     local button = kt.ControlButton:create()
                     button:registerControlEventHandler(function(control, event)
                         out[#out + 1] = shown(control, event)
                     end, 0x20)
                     button:sendActionsForControlEvents(0x20)
                 end},
                -- The data source's answers are read back from the main state.
                {name = 'kt.TableView:registerScriptHandler', expect = '2 cells 120 high',
                 run = function(out)
                     local view = kt.TableView:create({width = 100, height = 50})
                     view:setDataSource()
                     view:registerScriptHandler(function() return 3 end, 8)
                     view:registerScriptHandler(function() return 40, 100 end, 6)
                     view:registerScriptHandler(function(t) return t:dequeueCell() or kt.TableViewCell:new() end, 7)
                     view:reloadData()
                     out[#out + 1] = view:getContainer():getChildrenCount() .. ' cells '
                         .. view:getContainer():getContentSize().height .. ' high'
                 end},
                {name = 'kt.MenuItem:registerScriptTapHandler', expect = '7 kt.MenuItemFont',
                 run = function(out)
                     local item = kt.MenuItemFont:create('seven')
                     item:setTag(7)
                     item:registerScriptTapHandler(function(tag, sender) out[#out + 1] = shown(tag, sender) end)
                     item:activate()
                 end},
                {name = 'ScriptHandlerMgr:registerScriptHandler', expect = '3 kt.MenuItemFont',
                 run = function(out)
                     local item = kt.MenuItemFont:create('three')
                     item:setTag(3)
                     ScriptHandlerMgr:getInstance():registerScriptHandler(item, function(tag, sender)
                         out[#out + 1] = shown(tag, sender)
                     end, 1)
                     item:activate()
                 end},
                {name = 'kt.TextureCache:addImageAsync', expect = 'kt.Texture2D',
                 run = function(out)
                     local cache = kt.Director:getInstance():getTextureCache()
                     cache:addImage(models .. 'red.png')
                     cache:addImageAsync(models .. 'red.png', function(texture) out[#out + 1] = shown(texture) end)
                 end},
                {name = 'kt.Sprite3D:createAsync', expect = 'kt.Sprite3D',
                 run = function(out)
                     kt.Sprite3D:create(models .. 'red-cube.k3b')
                     kt.Sprite3D:createAsync(models .. 'red-cube.k3b', function(sprite) out[#out + 1] = shown(sprite) end)
                 end},
            }
            local ways = {
                main = function(call) call() end,
                resumed = function(call)
                    local co = coroutine.create(function()
                        coroutine.yield()
                        call()
                        coroutine.yield()
                    end)
                    while coroutine.status(co) ~= 'dead' do assert(coroutine.resume(co)) end
                end,
                wrapped = function(call)
                    local co = coroutine.wrap(function()
                        coroutine.yield()
                        call()
                        coroutine.yield()
                        return 'done'
                    end)
                    repeat until co() == 'done'
                end,
            }
            function runAll()
            results = {}
            for way, runs in pairs(ways) do
                results[way] = {}
                for _, case in ipairs(cases) do
                    local out = {}
                    results[way][case.name] = out
                    -- An error is what the run heard.
                    runs(function()
                        local ok, message = pcall(case.run, out, case.name .. ' ' .. way)
                        if not ok then out[#out + 1] = 'error: ' .. tostring(message) end
                    end)
                end
            end
            end
            -- True once every way of every case has heard its callbacks.
            function allHeard()
                for _, case in ipairs(cases) do
                    for _, heard in pairs(results) do
                        if #heard[case.name] == 0 then return false end
                    end
                end
                return true
            end
            -- The case's list of one way.
            function heard(way, index)
                return table.concat(results[way][cases[index].name], '; ')
            end
        )");
    }

    void TearDown() override
    {
        // The kt.Sprite3D case fills this cache, a singleton that does not belong to the scene. It
        // is dropped while the base class's set-up is still in place.
        Sprite3DCache::destroyInstance();
        ManualBindingTest::TearDown();
    }
};

// Of the three ways, main calls the case directly. The way resumed takes three resumes: to the
// first yield, through the case to the second, and to the end, where the status turns 'dead'. The
// way wrapped also takes three calls; the first two return nothing and the third returns 'done'.
// The loop has to stop there, since a finished wrapped coroutine raises an error when it is called
// again.
TEST_F(ScriptCallbacksInCoroutinesTest, EveryCallbackHearsTheSameFromACoroutineAsFromTheMainChunk)
{
    // The scene runs from the first frame on.
    stepFrames(1);
    // All three ways run within this one call, with no frame between them. Each case runs under
    // pcall, and an error goes into its list as 'error: ...'; the case then counts as heard, and
    // the comparison below shows the message. By the time the frames bring the later callbacks,
    // the coroutines that registered them have finished, so a handler that needed its coroutine
    // alive would fail here.
    run("runAll()");
    // The later callbacks come with the frames: actions, updates, timers and contacts.
    EXPECT_TRUE(test::stepFramesUntil([&] { return eval("return allHeard()") == "true"; },
                                      test::Frames{60}));
    // The wait ended once each list had one entry. That is enough for the longer lists too: the
    // two children and the five node moments are written inside runAll itself, the scene being in
    // its run already. The count comes from Lua, so a case added to the table is checked without a
    // change here.
    const int count = std::stoi(eval("return #cases"));
    // From 1, as Lua counts; the index is pasted into the chunks below as text.
    for (int index = 1; index <= count; ++index)
    {
        const std::string at = std::to_string(index);
        const std::string name = eval("return cases[" + at + "].name");
        const std::string expected = eval("return cases[" + at + "].expect");
        // The entries are joined with '; ', so their order and number count as well as their text.
        // Each way is held against expect and not against another way, so a failure shows which of
        // them went astray.
        EXPECT_EQ(eval("return heard('main', " + at + ")"), expected) << name;
        EXPECT_EQ(eval("return heard('resumed', " + at + ")"), expected) << name << " (resumed)";
        EXPECT_EQ(eval("return heard('wrapped', " + at + ")"), expected) << name << " (wrapped)";
    }
}

} // namespace
} // namespace kite
