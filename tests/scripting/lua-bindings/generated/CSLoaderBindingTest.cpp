/*
 * Runs Lua scripts against the bindings of kt.CSLoader and kts.ActionTimelineCache, using small
 * binary node files built by the fixture. Scripts load these files by name, and the Lua function
 * treeOf turns the resulting nodes into a string that can be compared. The shared loader keeps its
 * settings, its cached files and the timeline cache until it is destroyed, so SetUp and TearDown
 * both destroy it. Tests that play or cache timelines first call writeAnimatedTree for a file with
 * an animation.
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/scene/Scene.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/support/CsbActionWriter.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// The node loader from scripts, on the real Lua engine, with a resource folder holding "t.csb": a
// node "root" with the children "a" and "b".
class CSLoaderBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::registerTestNodeReaders();
        // Drops a shared loader left by earlier code, so every test starts with file caching off
        // and path recording on.
        CSLoader::destroyInstance();
        register_studio_module(L);
        register_ui_module(L);
        // Only t.csb is written for every test; any other file has to be written by the test that
        // loads it.
        writeTree("t.csb", "root");
    }

    void TearDown() override
    {
        CSLoader::destroyInstance();
        ManualBindingTest::TearDown();
    }

    // Writing to a name already in use replaces the file, which the caching test relies on to tell
    // cached content from stored content.
    void writeTree(const std::string& fileName, const std::string& rootName)
    {
        test::CsbFileWriter writer;
        // The children are built first because the parent node takes their finished handles.
        const auto a = plain(writer, "a");
        const auto b = plain(writer, "b");
        pictures.writeText(fileName, writer.finish(plain(writer, rootName, {a, b})));
    }

    // "anim.csb": a node "root" whose child "hero" (action tag 7) moves from x 0 to x 100 over 10
    // frames and meets the event "hit" at frame 5; the range "walk" spans the frames.
    void writeAnimatedTree()
    {
        test::CsbFileWriter writer;
        // The action writer works on the node writer's own builder, so the timelines end up in the
        // same buffer as the tree that finish closes.
        test::CsbActionWriter action(writer.builder());
        // Both timelines carry tag 7, the ActionTag given to hero below. The tag is what ties them
        // to that node, so the two numbers must change together.
        const auto timelines = std::vector<test::CsbActionWriter::TimelineOffset>{
            action.timeline("Position", 7, {action.point(0, 0, 0), action.point(10, 100, 0)}),
            action.timeline("FrameEvent", 7, {action.event(5, "hit")}),
        };
        // The animation has to be handed over before finish produces the file's content. The
        // timeline cache test reads these numbers back as "0-10 10": the start and end of walk,
        // then the duration.
        writer.setAnimation(action.action(10, 1.0f, timelines), {action.range("walk", 0, 10)});
        const auto hero =
            writer.node("Node", writer.options("NodeReader", "<X Name=\"hero\" ActionTag=\"7\"/>"));
        pictures.writeText("anim.csb", writer.finish(plain(writer, "root", {hero})));
    }

    // Builds a node that has a name but no action tag, so no timeline addresses it.
    static test::CsbFileWriter::Tree
    plain(test::CsbFileWriter& writer, const std::string& name,
          const std::vector<test::CsbFileWriter::Tree>& children = {})
    {
        return writer.node("Node", writer.options("NodeReader", "<X Name=\"" + name + "\"/>"),
                           children);
    }

    // Holds the files that scripts open by their bare names.
    test::PictureFolder pictures;
};

// The names of a node and its children, as scripts see them: "root(a,b)".
const char* const kTreeOf = R"(
    function treeOf(node)
        if node == nil then return 'nil' end
        local names = {}
        for _, child in ipairs(node:getChildren()) do names[#names + 1] = child:getName() end
        return node:getName() .. '(' .. table.concat(names, ',') .. ')'
    end
)";

TEST_F(CSLoaderBindingTest, CreateNodeBuildsNodeFilesOnlyAndNeverCallsItsCallback)
{
    // Defines treeOf as a Lua global, so this must run before any case calls it. It returns 'nil'
    // for a missing node, which lets failed loads be compared like the others.
    run(kTreeOf);
    // The name ends in .csb, so the file is taken for a node file and it is the content that must
    // be turned down, giving nil instead of an error.
    pictures.writeText("broken.csb", "not a node file at all");
    // The extension decides what createNode does: only .csb names give a tree here. Callbacks are
    // accepted as a second argument for both .json and .csb names, and the empty notes below show
    // that neither was called.
    const std::vector<ResultCase> cases = {
        {"return treeOf(kt.CSLoader:createNode('t.csb'))", "root(a,b)"},
        {"return tolua.type(kt.CSLoader:createNode('t.csb'))", "kt.Node"},
        {"return treeOf(kt.CSLoader:createNode('t.png'))", "nil"},
        {"return treeOf(kt.CSLoader:createNode('t.json', function() note('called') end))", "nil"},
        {"return treeOf(kt.CSLoader:createNode('t.csb', function() note('called') end))",
         "root(a,b)"},
        {"return treeOf(kt.CSLoader:createNode('broken.csb'))", "nil"},
        {"return treeOf(kt.CSLoader:getInstance():createNodeWithFlatBuffersFile('t.csb'))",
         "root(a,b)"},
        {"return treeOf(kt.CSLoader:new():createNodeWithFlatBuffersForSimulator('t.csd'))", "nil"},
    };
    expectResults(cases);
    EXPECT_EQ(notes(), "");
    // The preview leaves the simulator mode on for the rest of the process.
    studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);

    // A table cannot be converted to a file name, and an overloaded function reports that as a
    // wrong count too. This is why createNode({}) reads "1, was expecting 1".
    const std::vector<ErrorCase> errors = {
        {"kt.CSLoader:createNode('t.csb', 1, 2)",
         "kt.CSLoader:createNode has wrong number of arguments: 3, was expecting 1"},
        {"kt.CSLoader:createNode({})",
         "kt.CSLoader:createNode has wrong number of arguments: 1, was expecting 1"},
        {"kt.CSLoader:getInstance(1)",
         "kt.CSLoader:getInstance has wrong number of arguments: 1, was expecting 0\n "},
        {"kt.CSLoader:new(1)",
         "kt.CSLoader:CSLoader has wrong number of arguments: 1, was expecting 0 \n"},
    };
    expectErrorsAfterPosition(errors);
}

TEST_F(CSLoaderBindingTest, AJsonFileRecordsItsFolderWhileTheLoaderRecordsPaths)
{
    // The cases build on each other through the global loader. Loading 'ui/a.json' gives nil yet
    // records 'ui/', the part of the name up to its last slash. With recording switched off,
    // loading 'ui/b.json' leaves the path empty, while setJsonPath still sets it directly.
    const std::vector<ResultCase> cases = {
        {"loader = kt.CSLoader:new() return loader:isRecordJsonPath()", "true"},
        {"return loader:getJsonPath()", ""},
        {"return loader:createNodeFromJson('ui/a.json')", "nil"},
        {"return loader:getJsonPath()", "ui/"},
        {"loader:setRecordJsonPath(false) loader:createNodeFromJson('ui/b.json') "
         "return loader:getJsonPath()",
         ""},
        {"return loader:isRecordJsonPath()", "false"},
        {"loader:setJsonPath('x/') return loader:getJsonPath()", "x/"},
        // A loader of its own leaves the shared one alone.
        {"return kt.CSLoader:getInstance():isRecordJsonPath()", "true"},
        {"return rawequal(kt.CSLoader:getInstance(), kt.CSLoader:getInstance())", "true"},
        {"return rawequal(loader, kt.CSLoader:getInstance())", "false"},
        {"return rawequal(loader:purge(), loader)", "true"},
    };
    expectResults(cases);
}

TEST_F(CSLoaderBindingTest, CallbacksAreBoundOnlyThroughAHandlerThatKnowsThem)
{
    auto* handler = test::RecordingHandler<Node>::create();
    handler->setName("handler");
    // Pushes the handler as a plain kt.Node, so the binding has to find out from the object itself
    // whether it can supply callbacks. The lua_setglobal call then pops the value and leaves the
    // stack balanced.
    object_to_luaval(L, "kt.Node", handler);
    lua_setglobal(L, "handler");
    run("loader = kt.CSLoader:getInstance() button = ktui.Widget:create()");
    // Binding succeeds only when the callback name and the event kind both match: 'onTap' with
    // 'Click' works, while changing either gives false. A node that supplies no callbacks and a
    // nil handler also give false, not an error.
    const std::vector<ResultCase> cases = {
        {"return loader:bindCallback('onTap', 'Click', button, handler)", "true"},
        {"return loader:bindCallback('onTap', 'Tap', button, handler)", "false"},
        {"return loader:bindCallback('tap', 'Click', button, handler)", "false"},
        {"return loader:bindCallback('onTap', 'Click', button, kt.Node:create())", "false"},
        {"return loader:bindCallback('onTap', 'Click', button, nil)", "false"},
    };
    expectResults(cases);
    // Unlike a nil handler, a nil widget raises an error, and the text names it as argument 3,
    // counted without the loader.
    EXPECT_EQ(errorAfterPosition("loader:bindCallback('n', 'Click', nil, handler)"),
              "invalid arguments in function 'lua_kite_csloader_CSLoader_bindCallback' "
              "(argument 3 is nil)");
}

TEST_F(CSLoaderBindingTest, TheSharedLoaderCachesFilesWhenAskedAndStartsAfreshWhenDestroyed)
{
    run(kTreeOf);
    // Caching is switched on before the first load, so that load is the one that fills the cache.
    run("old = kt.CSLoader:getInstance() old:set_used_file_cache(true) "
        "first = treeOf(kt.CSLoader:createNode('t.csb'))");
    // Replaces the stored file under the same name. The next load must still give the old tree,
    // which shows that it came from the cache.
    writeTree("t.csb", "changed");
    EXPECT_EQ(eval("return first .. ' ' .. treeOf(kt.CSLoader:createNode('t.csb'))"),
              "root(a,b) root(a,b)");

    // A new shared loader reads storage again and records paths; the old handle is refused.
    run("kt.CSLoader:destroyInstance() fresh = kt.CSLoader:getInstance()");
    // The new loader starts with file caching off and without the old one's files, so the replaced
    // tree appears at last.
    EXPECT_EQ(eval("return treeOf(kt.CSLoader:createNode('t.csb'))"), "changed(a,b)");
    EXPECT_EQ(eval("return fresh:isRecordJsonPath()"), "true");
    EXPECT_EQ(eval("return rawequal(old, fresh)"), "false");
    // Both type names in the text are the same because the handle keeps its type after its object
    // has gone. The check fails on the lost object, not on the type.
    EXPECT_EQ(errorAfterPosition("old:getJsonPath()"),
              "error in function 'lua_kite_csloader_CSLoader_getJsonPath'.\n     argument #1 is "
              "'kt.CSLoader'; 'kt.CSLoader' expected.\n");
}

TEST_F(CSLoaderBindingTest, ALoaderMadeByNewBelongsToLua)
{
    // No init ran on it: it builds node files all the same, and goes with the collector.
    run(kTreeOf);
    EXPECT_EQ(eval("return treeOf(kt.CSLoader:new():createNodeWithFlatBuffersFile('t.csb'))"),
              "root(a,b)");
    // None of the three loaders is stored anywhere, so all are garbage when the loop ends. Lua
    // runs the finalizers of user data in one collection and frees their memory in a later one,
    // hence the two calls.
    run("for i = 1, 3 do kt.CSLoader:new():init() end collectgarbage() collectgarbage()");
    stepFrames(1);
    // The shared loader must still answer after the script's own loaders have been collected.
    EXPECT_EQ(eval("return kt.CSLoader:getInstance():getJsonPath()"), "");
}

TEST_F(CSLoaderBindingTest, TheTimelineCacheKeepsOneActionPerFileAndHandsOutCopies)
{
    // The cases below load anim.csb, so it has to exist before they run.
    writeAnimatedTree();
    // The cases run in order on the globals cache and shared. Each create call returns a new
    // action, while the load call returns the cached one itself, so two loads are rawequal and two
    // creates are not. After removeAction the next load builds another action, which therefore
    // differs from the one still held in shared.
    const std::vector<ResultCase> cases = {
        {"cache = kts.ActionTimelineCache:getInstance() "
         "return rawequal(cache, kts.ActionTimelineCache:getInstance())",
         "true"},
        {"return tolua.type(cache)", "kts.ActionTimelineCache"},
        {"return kts.ActionTimelineCache:createAction('a.png')", "nil"},
        {"return tolua.type(kts.ActionTimelineCache:createAction('anim.csb'))",
         "kts.ActionTimeline"},
        {"return rawequal(cache:createActionWithFlatBuffersFile('anim.csb'), "
         "cache:createActionWithFlatBuffersFile('anim.csb'))",
         "false"},
        {"shared = cache:loadAnimationActionWithFlatBuffersFile('anim.csb') "
         "return rawequal(shared, cache:loadAnimationActionWithFlatBuffersFile('anim.csb'))",
         "true"},
        {"local info = shared:getAnimationInfo('walk') "
         "return info.startIndex .. '-' .. info.endIndex .. ' ' .. shared:getDuration()",
         "0-10 10"},
        {"return cache:createActionWithFlatBuffersFile('missing.csb')", "nil"},
        {"cache:removeAction('anim.csb') "
         "return rawequal(shared, cache:loadAnimationActionWithFlatBuffersFile('anim.csb'))",
         "false"},
    };
    expectResults(cases);
    expectErrorsAfterPosition({
        {"kts.ActionTimelineCache:getInstance(1)", "kts.ActionTimelineCache:getInstance has wrong "
                                                   "number of arguments: 1, was expecting 0\n "},
        {"kt.CSLoader:createTimeline()",
         "kt.CSLoader:createTimeline has wrong number of arguments: 0, was expecting 1\n "},
    });

    // Destroying the loader takes the cache with it: both old handles are refused.
    run("loader = kt.CSLoader:getInstance() kt.CSLoader:destroyInstance()");
    // Asking for the instance again makes a new cache, so the old handle in the Lua global no
    // longer equals it.
    EXPECT_EQ(eval("return rawequal(cache, kts.ActionTimelineCache:getInstance())"), "false");
    EXPECT_EQ(errorAfterPosition("cache:purge()"),
              "error in function 'lua_kite_studio_ActionTimelineCache_purge'.\n     argument #1 "
              "is 'kts.ActionTimelineCache'; 'kts.ActionTimelineCache' expected.\n");
    // The destroyed loader's handle is refused in the same way as the cache's, although the script
    // still holds both.
    EXPECT_EQ(errorAfterPosition("loader:purge()"),
              "error in function 'lua_kite_csloader_CSLoader_purge'.\n     argument #1 is "
              "'kt.CSLoader'; 'kt.CSLoader' expected.\n");
}

TEST_F(CSLoaderBindingTest, ATimelineOfANodeFilePlaysOnItsTreeAndReportsItsEvents)
{
    writeAnimatedTree();
    attachView();
    // The script below adds its tree to the running scene, so the scene must be running before
    // that script starts.
    director->runWithScene(Scene::create());
    stepFrames(1);
    EXPECT_EQ(eval("return kt.CSLoader:createTimeline('anim.png')"), "nil");
    // The event function is set before playback begins, so the event at frame 5 cannot be missed.
    // The action runs on root and moves hero, the child whose tag it carries. Passing false to
    // gotoFrameAndPlay turns looping off.
    run(R"(
        local root = kt.CSLoader:createNode('anim.csb')
        kt.Director:getInstance():getRunningScene():addChild(root)
        hero = root:getChildByName('hero')
        action = kt.CSLoader:createTimeline('anim.csb')
        action:setFrameEventCallFunc(function(frame) note(tolua.type(frame), frame:getEvent()) end)
        root:runAction(action)
        action:gotoFrameAndPlay(0, false)
    )");
    // Four steps fall short of the ten-frame movement, so x must lie strictly between its end
    // values. Testing a range avoids depending on the exact time each step takes.
    stepFrames(4);
    EXPECT_EQ(eval("return hero:getPositionX() > 0 and hero:getPositionX() < 100"), "true");
    // These steps carry playback well past frame 10. Without looping, hero stays at x 100 instead
    // of starting again from 0.
    stepFrames(20);
    EXPECT_EQ(eval("return hero:getPositionX()"), "100");
    // A single line shows that the event was reported once in the whole run; a looping action
    // would have passed frame 5 again.
    EXPECT_EQ(notes(), "kts.EventFrame hit");
}

} // namespace
} // namespace kite
