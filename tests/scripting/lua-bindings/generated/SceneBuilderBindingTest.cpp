/*
 * Lua chunks drive the scene builder's reader, animation manager and proxy, and the results are
 * compared as text. The fixture registers the modules on the Lua state of its base class and
 * writes one small document, which two of the tests load by its name without the extension. Chunks
 * run with run() leave their objects in Lua globals, and the tables of cases that follow read and
 * change those same globals. The order of statements and of cases within a test therefore matters.
 */
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_scenebuilder_module.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/SbiWriter.h"

#include <string>
#include <vector>

namespace kite {
namespace {

using W = test::SbiWriter;

// The reader and animation manager from scripts, on the real Lua engine, with a resource folder
// holding "title.sbi": a script-controlled document whose sequence "intro" calls two functions.
class SceneBuilderBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because both registrations work on its Lua state L.
        ManualBindingTest::SetUp();
        register_scenebuilder_module(L);
        register_extension_module(L);
        // The tag 5 and the member name are what the first test reads back through the manager's
        // document outlets.
        W::Node title{"KTNode", {{6, "tag", W::integer(5)}}};
        title.assignmentType = 1;
        title.member = "titleLabel";
        W::Node root{"KTNode", {}, {title}};
        // The sequence lasts half a second, with one callback at its start and one at 0.3 s.
        // Scripts see each callback as a key made of its number and name, such as "2:onShine".
        W::Sequence intro{0.5f, "intro", 0, -1, {{0.0f, "onStart", 1}, {0.3f, "onShine", 2}}};
        pictures.writeText("title.sbi", W::write(root, {intro}, -1, true));
    }

    test::PictureFolder pictures;
};

TEST_F(SceneBuilderBindingTest, ScriptControlledDocumentCallsScriptFunctionsAtItsKeyframes)
{
    // Each key is registered twice, and the notes checked later hold no 'early' entry: a second
    // registration under the same key replaces the first. The callbacks are in place before the
    // sequence starts, since onStart falls at time 0.
    run(R"(
        proxy = kt.SBProxy:create()
        reader = proxy:createSBReader()
        root = proxy:readSBFromFile("title", reader)
        scene = kt.Scene:create()
        kt.Director:getInstance():runWithScene(scene)
        scene:addChild(root)
        manager = reader:getActionManager()
        for _, key in ipairs(manager:getKeyframeCallbacks()) do
            manager:setCallFuncForLuaCallbackNamed(kt.CallFunc:create(function() note('early', key) end), key)
            manager:setCallFuncForLuaCallbackNamed(kt.CallFunc:create(function() note(key) end), key)
        end
        manager:runAnimationsForSequenceNamed("intro")
    )");
    expectResults({
        {"return table.concat(manager:getDocumentOutletNames(), ',')", "titleLabel"},
        {"return manager:getDocumentOutletNodes()[1]:getTag()", "5"},
        {"return table.concat(manager:getKeyframeCallbacks(), ',')", "1:onStart,2:onShine"},
        {"return manager:getRunningSequenceName()", "intro"},
    });
    // Two steps of 0.1 s stay short of the keyframe at 0.3 s, so just onStart has been noted.
    stepFrames(2, 0.1);
    EXPECT_EQ(notes(), "1:onStart");
    // Eight more steps pass both 0.3 s and the sequence's end at 0.5 s. The second check expects
    // onShine alone, so reading the notes also empties them.
    stepFrames(8, 0.1);
    EXPECT_EQ(notes(), "2:onShine");
    expectResults({{"return manager:getLastCompletedSequenceName()", "intro"}});
}

TEST_F(SceneBuilderBindingTest, FormsAndErrors)
{
    // The table t contains itself, so a conversion that followed nested tables would find no end.
    // The case with setBaseValue below expects an ordinary argument error for it.
    run(R"(
        reader = kt.SBReader:new()
        manager = reader:getActionManager()
        manager:setRootNode(kt.Node:create())
        node = kt.Node:create()
        t = {}
        t.self = t
    )");
    expectErrorsWithPosition({
        {"kt.SBReader:new(1, 2, 3, 4, 5)",
         "kt.SBReader:SBReader has wrong number of arguments: 5, was expecting 0 \n"},
        {"kt.SBReader:new(nil)",
         "kt.SBReader:SBReader has wrong number of arguments: 1, was expecting 0 \n"},
        {"kt.SBReader:setResolutionScale()",
         "kt.SBReader:setResolutionScale has wrong number of arguments: 0, was expecting 1\n "},
        {"manager:actionForSoundChannel(nil)",
         "invalid arguments in function "
         "'lua_kite_scenebuilder_SBAnimationManager_actionForSoundChannel' (argument 1 is nil)"},
        {"manager:actionForCallbackChannel(nil)",
         "invalid arguments in function "
         "'lua_kite_scenebuilder_SBAnimationManager_actionForCallbackChannel' (argument 1 is nil)"},
        {"reader:readSoundKeyframesForSeq(nil)",
         "invalid arguments in function 'lua_kite_scenebuilder_SBReader_readSoundKeyframesForSeq' "
         "(argument 1 is nil)"},
        {"reader:readCallbackKeyframesForSeq(nil)",
         "invalid arguments in function "
         "'lua_kite_scenebuilder_SBReader_readCallbackKeyframesForSeq' (argument 1 is nil)"},
        {"manager:setBaseValue(t, node, 'position')",
         "invalid arguments in function 'lua_kite_scenebuilder_SBAnimationManager_setBaseValue'"},
    });
    // The doubled backslash puts a backslash and the letter n into the expected text, not a line
    // break. The odd spaces, such as the two after "SBProxy", are part of the text compared.
    expectShownErrors({
        {"reader:load()", "kt.SBReader:load has wrong number of arguments: 0, was expecting 1\\n"},
        {"kt.SBProxy:create(1)", "kt.SBProxy:create function of SBProxy has wrong number of "
                                 "arguments: 1, was expecting 0\\n"},
        {"kt.SBProxy:create():readSBFromFile('a')",
         "kt.SBProxy:readSBFromFile function of SBProxy  has wrong number of arguments: 1, was "
         "expecting 2\\n"},
        {"kt.SBProxy:create():getNodeTypeName()",
         " kt.SBProxy:getNodeTypeName has wrong number of arguments: 0, was expecting 1\\n"},
    });
    // new() accepts another reader as its one argument, though its error text speaks of 0. A nil
    // node is accepted by getContainerSize, which then gives the root container's size. load()
    // with three arguments and nothing to load returns no value at all, not even nil, hence the
    // count by select.
    expectResults({
        {"return tostring(kt.SBReader:new():getActionManager() ~= nil)", "true"},
        {"return tolua.type(kt.SBReader:new(reader))", "kt.SBReader"},
        {"kt.SBReader:setResolutionScale(2) return 'set'", "set"},
        {"return reader:readUTF8()", ""},
        {"return manager:getRunningSequenceName()", "nil"},
        {"manager:setRootContainerSize({width = 12, height = 34}) return "
         "manager:getContainerSize(nil).height",
         "34"},
        {"return select('#', reader:load('title', nil, 'x'))", "0"},
        {"manager:setBaseValue({1, 2, 0}, node, 'position') return 'stored'", "stored"},
    });
}

TEST_F(SceneBuilderBindingTest, ProxyNamesNodeTypes)
{
    run("proxy = kt.SBProxy:create()");
    // A plain node gives the fixed text "No Support", while nil gives nil and raises no error.
    expectResults({
        {"return proxy:getNodeTypeName(kt.MenuItemImage:create())", "kt.MenuItemImage"},
        {"return proxy:getNodeTypeName(kt.ControlButton:create())", "kt.ControlButton"},
        {"return proxy:getNodeTypeName(kt.Node:create())", "No Support"},
        {"return proxy:getNodeTypeName(nil)", "nil"},
    });
}

TEST_F(SceneBuilderBindingTest, SequencesNeverReachScripts)
{
    run(R"(
        reader = kt.SBProxy:create():createSBReader()
        root = reader:load("title")
        manager = reader:getActionManager()
    )");
    // The id 0 shows that "intro" was read, although the list handed to scripts is empty. The
    // third case passes a list without a single sequence, which leaves the manager with none, so
    // the same lookup then gives -1. It has to come after the lookup that succeeds.
    expectResults({
        {"return #manager:getSequences()", "0"},
        {"return manager:getSequenceId('intro')", "0"},
        {"manager:setSequences({1, 'a', kt.Node:create()}) return manager:getSequenceId('intro')",
         "-1"},
        {"reader:setActionManager(nil) return reader:getActionManager()", "nil"},
    });
}

} // namespace
} // namespace kite
