/*
 * Runs the studio module's scene components and its scene and UI readers from Lua, comparing
 * returned text, raised errors and the calls that reach the audio engine. The fixture hangs an
 * observer on the static engine, which fills the members that the audio checks read. The reader
 * tests first write their input files into a folder, then load them by name from scripts. Engine,
 * readers and trigger manager are singletons, so the tests end them explicitly to keep state from
 * leaking.
 */
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/editor-support/studio/LegacyUiFixture.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/SceneFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

using Engine = KiteAudio::SimpleAudioEngine;

// The scene components of the studio module on the real Lua engine; calls reaching the simple
// audio engine are recorded.
class StudioComponentBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        // Ends an engine left from before, so that volumes start at their defaults. It comes ahead
        // of the observer, which therefore does not see this call.
        Engine::end();
        register_studio_module(L);
        Engine::setCallObserver([this](const Engine::Call& call) {
            calls.push_back(call.operation);
            lastResult = call.result;
        });
    }
    void TearDown() override
    {
        // The observer captures this fixture, so it must be removed before the fixture dies, and
        // before end() so that this last call is not recorded.
        Engine::setCallObserver({});
        Engine::end();
        ManualBindingTest::TearDown();
    }

    // Operation names in the order of the calls.
    std::vector<std::string> calls;
    // The result of the latest call as text, ready to compare with what eval returns.
    std::string lastResult;
};

TEST_F(StudioComponentBindingTest, ComponentsAnswerScripts)
{
    run("attribute = kts.ComAttribute:create() audio = kts.ComAudio:create()");
    // The cases share both components and depend on their order: 'k' is unset for the first two,
    // so the default counts, then 1.5 is stored and both reads give it, 1.5 + 1.5 = 3. Stored
    // values convert between types, text '12' to a number and a bool to text. Preloading an effect
    // names the file and turns off the loop flag set just before.
    const std::vector<ResultCase> cases = {
        {"return attribute:getFloat('k')", "0"},
        {"return attribute:getFloat('k', 2.5)", "2.5"},
        {"attribute:setFloat('k', 1.5) return attribute:getFloat('k') + attribute:getFloat('k', "
         "2.5)",
         "3"},
        {"return attribute:getString('missing')", ""},
        {"attribute:setString('n', '12') return attribute:getInt('n')", "12"},
        {"attribute:setBool('b', true) return attribute:getString('b')", "true"},
        {"return tolua.type(kts.ComAttribute:createInstance())", "kts.ComAttribute"},
        {"audio:setLoop(true) audio:preloadEffect('fx.wav') return tostring(audio:isLoop()) .. ' ' "
         ".. audio:getFile()",
         "false fx.wav"},
        {"local r = kts.ComRender:create(nil, 'n') return tostring(r:getNode()) .. ' ' .. "
         "r:getName()",
         "nil n"},
        {"local r = kts.ComRender:create(kt.Node:create(), 'n') r:setNode(nil) "
         "return tostring(r:getNode())",
         "nil"},
        {"return tolua.type(kts.ComController:new())", "kts.ComController"},
        {"return kts.ComController:create():getName()", "KTComController"},
    };
    expectResults(cases);

    // The macro takes lastResult by reference, so it is compared after eval has made the call,
    // whichever argument is evaluated first.
    EXPECT_EQ(eval("return audio:playEffect()"), lastResult);
    // "end" ends the engine: the next call reaches a new one, with its own default volume.
    run("audio:setEffectsVolume(0.25)");
    // "end" is a Lua keyword, so audio:end() would not parse; the method is fetched by its string
    // key and given the object by hand.
    run("audio['end'](audio)");
    // Cleared so that the list below holds just the one call made after the engine ended.
    calls.clear();
    // The answer is the default 1 and not the 0.25 set above, which went with the old engine.
    EXPECT_EQ(eval("return audio:getEffectsVolume()"), "1");
    EXPECT_EQ(calls, std::vector<std::string>{"getEffectsVolume"});
}

TEST_F(StudioComponentBindingTest, WrongCallsRaise)
{
    run("attribute = kts.ComAttribute:create() audio = kts.ComAudio:create()");
    // shownError leaves out the position and writes a newline as a backslash and an n, hence the
    // doubled backslashes in the expected texts.
    EXPECT_EQ(shownError("attribute:getInt('a', 1, 2)"),
              "kts.ComAttribute:getInt has wrong number of arguments: 3, was expecting 1 \\n");
    // errorOf keeps the position in front of the message, so the text is searched for instead of
    // compared whole.
    EXPECT_NE(errorOf("attribute:getFloat('a', 'x')")
                  .find("invalid arguments in function 'lua_kite_studio_ComAttribute_getFloat'"),
              std::string::npos);
    // One argument of the wrong type ends in the count error too, which is why it reports 1 while
    // expecting 1.
    EXPECT_EQ(
        shownError("audio:stopBackgroundMusic('x')"),
        "kts.ComAudio:stopBackgroundMusic has wrong number of arguments: 1, was expecting 1 \\n");
    EXPECT_EQ(shownError("kts.ComRender:create(1, 2, 3)"),
              "kts.ComRender:create has wrong number of arguments: 3, was expecting 0");
    EXPECT_NE(errorOf("kts.ComAudio.isLoop(nil)"), "(no error)");
}

// The two readers as scripts see them: the scene reader as plain user data of the one reader,
// the UI reader as the engine's object.
TEST_F(StudioComponentBindingTest, ReadersAnswerScripts)
{
    test::PictureFolder folder;
    test::SceneFileWriter::GameObject tagged;
    // This tag is the number by which getNodeByTag(7) finds the node below.
    tagged.attributes = {{"objecttag", "7"}};
    test::SceneFileWriter::Component attributes{"KTComAttribute", "a", true, "v.json"};
    tagged.components = {attributes};
    test::SceneFileWriter::GameObject root;
    // The braces copy the object, so it must have its attributes and components by now; later
    // changes to tagged would not reach the file.
    root.children = {tagged};
    folder.writeText("s.json", test::SceneFileWriter::json(root));
    folder.writeText("v.json", "{}");

    // A target set by native code is dropped by any script argument.
    int targetCalls = 0;
    studio::SceneReader::getInstance()->setTarget([&](Ref*, void*) { ++targetCalls; });
    run("reader = kts.SceneReader:getInstance()");
    const std::vector<ResultCase> cases = {
        {"return tolua.type(reader)", "kts.SceneReader"},
        {"return kts.SceneReader:sceneReaderVersion()", "1.0.0.0"},
        {"reader:setTarget(function() end) reader:setTarget(5) reader:setTarget(nil) return 1",
         "1"},
        {"return tolua.type(reader:createNodeWithSceneFile('s.json'))", "kt.Node"},
        {"return reader:getNodeByTag(7):getTag()", "7"},
        {"return tostring(reader:createNodeWithSceneFile('s.png'))", "nil"},
        {"reader:createNodeWithSceneFile('s.json', 1) return reader:getAttachComponentType()", "0"},
        {"return kts.GUIReader:getInstance():getVersionInteger('1.2.3')", "0"},
        {"return kts.GUIReader:getInstance():getVersionInteger('1.2.3.4')", "1234"},
        {"kts.GUIReader:getInstance():setFilePath('ui/') "
         "return kts.GUIReader:getInstance():getFilePath()",
         "ui/"},
        {"return tostring(kts.GUIReader:getInstance():widgetFromJsonFile('absent.json'))", "nil"},
    };
    expectResults(cases);
    EXPECT_EQ(targetCalls, 0);

    // After destroyInstance a new reader answers, and the old handles fail their self check.
    run("oldScene = reader kts.SceneReader:destroyInstance() "
        "oldUi = kts.GUIReader:getInstance() kts.GUIReader:destroyInstance()");
    EXPECT_EQ(eval("return tostring(rawequal(kts.SceneReader:getInstance(), oldScene))"), "false");
    EXPECT_NE(errorOf("oldScene:getNodeByTag(7)"), "(no error)");
    EXPECT_NE(errorOf("oldUi:getFilePath()"), "(no error)");
    EXPECT_EQ(eval("return kts.GUIReader:getInstance():getFilePath()"), "");
    // The trigger manager is a singleton as well and is not touched by destroying the readers, so
    // it is dropped separately.
    studio::TriggerMng::destroyInstance();
}

TEST_F(StudioComponentBindingTest, EarlyEditorFilesGiveScriptWidgets)
{
    register_ui_module(L);
    test::PictureFolder folder;
    // The root is not retained, so the lookups follow without a stepped frame between.
    run("root = kts.GUIReader:getInstance():widgetFromJsonFile('"
        + std::string(test::writeLegacyTextsAndViews(folder)) + "')");
    expectResults({
        {"return tolua.type(ktui.Helper:seekWidgetByName(root, 'TextButton'))", "ktui.Button"},
        {"return tolua.type(ktui.Helper:seekWidgetByName(root, 'DragPanel'))", "ktui.ScrollView"},
        {"return ktui.Helper:seekWidgetByName(root, 'field'):getString()", "ab"},
    });
}

TEST_F(StudioComponentBindingTest, ReaderWrongCallsRaise)
{
    // Scripts may pass setTarget any value, even nil, but leaving the argument out is an error.
    EXPECT_EQ(shownError("kts.SceneReader:getInstance():createNodeWithSceneFile()"),
              "kts.SceneReader:createNodeWithSceneFile has wrong number of arguments: 0, was "
              "expecting 1 \\n");
    EXPECT_EQ(shownError("kts.SceneReader:getInstance():setTarget()"),
              "kts.SceneReader:setTarget has wrong number of arguments: 0, was expecting 1 \\n");
}

} // namespace
} // namespace kite
