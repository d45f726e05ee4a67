/*
 * Drives the armature and custom widget bindings from Lua snippets and checks in C++ what the
 * script handlers reported. A test passes a chunk to run, makes the engine act by stepping frames,
 * loading a file or draining the autorelease pool, and then compares the text that notes or eval
 * gives back. Script globals such as hero, weakF and made outlive the chunk that set them, so
 * later chunks and checks in the same test build on them.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/ui/Layout.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/scripting/lua-bindings/manual/ArmatureScriptFixture.h"
#include "tests/support/FrameWait.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// The hand-written armature methods and script widget classes.
class StudioArmatureScriptTest : public test::ArmatureScriptTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the module registration and the script chunk below
        // both need the Lua state it prepares.
        ArmatureScriptTest::SetUp();
        register_ui_module(L);
        run(R"(
            -- Whether the function in the weak table has been collected (its reference released).
            function collected(weak)
                collectgarbage('collect')
                return next(weak) == nil
            end
        )");
    }
};

TEST_F(StudioArmatureScriptTest, EventHandlersHearTheLatestFunction)
{
    // Once the do block ends, the first function is reachable only through a weak-valued table and
    // whatever the binding holds. It can be collected only if setting the second handler dropped
    // the binding's reference to it.
    run(R"(
        manager:addArmatureFileInfo('hero.ExportJson')
        hero = kts.Armature:create('hero')
        hero:retain()
        kt.Director:getInstance():getRunningScene():addChild(hero)
        local animation = hero:getAnimation()
        weakF = setmetatable({}, {__mode = 'v'})
        do
            local f = function(armature, kind, id) note('f', kind, id) end
            weakF[1] = f
            animation:setMovementEventCallFunc(f)
        end
        animation:setMovementEventCallFunc(function(armature, kind, id)
            note('g', tolua.type(armature), kind, id)
        end)
        animation:setFrameEventCallFunc(function(bone, name, origin, current)
            note('frame', tolua.type(bone), bone:getName(), name, origin <= current)
        end)
        animation:play('walk', 0, 0)
    )");
    stepFrames(12);
    // The added newline lets a search for "\n" plus a tag match only at the start of a note.
    // Finding "\ng " at position 0 means the movement event was noted first; no "\nf " means the
    // replaced function was not called.
    const std::string heard = "\n" + notes();
    EXPECT_EQ(heard.find("\ng kts.Armature 0 walk"), 0u) << heard;
    EXPECT_NE(heard.find("\nframe kts.Bone arm step true"), std::string::npos) << heard;
    EXPECT_EQ(heard.find("\nf "), std::string::npos) << heard;
    EXPECT_EQ(eval("return collected(weakF)"), "true");

    // The armature goes: its handlers' references go with the wrappers.
    run(R"(
        weakG = setmetatable({}, {__mode = 'v'})
        local g = function() end
        weakG[1] = g
        hero:getAnimation():setMovementEventCallFunc(g)
        g = nil
        hero:removeFromParent()
        hero:release()
        hero = nil
    )");
    // Drops references still waiting in the autorelease pool, so that the armature can die before
    // the collection check.
    PoolManager::getInstance()->getCurrentPool()->clear();
    stepFrames(1);
    EXPECT_EQ(eval("return collected(weakG)"), "true");
}

TEST_F(StudioArmatureScriptTest, AsynchronousLoadingReportsProgress)
{
    // The file is already loaded here, so the callback runs inside the call and its note comes
    // before 'returned'.
    run(R"(
        manager:addArmatureFileInfo('hero.ExportJson')
        manager:addArmatureFileInfoAsync('hero.ExportJson', function(p) note('loaded', p) end)
        note('returned')
    )");
    EXPECT_EQ(notes(), "loaded 1\nreturned");

    // A file not loaded yet: heard in a later frame, after which it builds.
    resetArmatures();
    // The global is fetched again because resetArmatures came between, and the script must work
    // with the current manager.
    run(R"(
        manager = kts.ArmatureDataManager:getInstance()
        manager:addArmatureFileInfoAsync('hero.ExportJson', function(p) note('later', p) end)
        note('returned')
    )");
    EXPECT_EQ(notes(), "returned");
    // Loading may take any number of frames, so the test polls. The notes call above emptied the
    // list, which means a count of 1 is the progress call itself.
    ASSERT_TRUE(test::stepFramesUntil([this] { return eval("return #notes") == "1"; }));
    EXPECT_EQ(notes(), "later 1");
    EXPECT_EQ(eval("return tolua.type(kts.Armature:create('hero'))"), "kts.Armature");

    // The four-argument form loads the sheet it names.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The frame cache was emptied just before, so green.png can only come from the sheet named in
    // this call.
    run(R"(
        manager:addArmatureFileInfoAsync('sheet.png', 'sheet.plist', 'hero.ExportJson',
                                         function(p) note('given', p) end)
    )");
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("green.png"), nullptr);
}

TEST_F(StudioArmatureScriptTest, BonesKeepTheIgnoreFlag)
{
    // The two cases read the flag through the two getter spellings, one after setting it and one
    // after clearing it again.
    const std::vector<ResultCase> cases = {
        {"local b = kts.Bone:create('b') b:setIgnoreMovementBoneData(true) "
         "return b:getIgnoreMovementBoneData()",
         "true"},
        {"local b = kts.Bone:create('b') b:setIgnoreMovementBoneData(true) "
         "b:setIgnoreMovementBoneData(false) return b:isIgnoreMovementBoneData()",
         "false"},
    };
    expectResults(cases);
}

TEST_F(StudioArmatureScriptTest, ScriptWidgetClassesAreBuiltFromUiFiles)
{
    // The property is JSON text held inside a JSON string, hence the inner escapes. The handler
    // gets it rewritten without spaces: {"speed": 3, ...} arrives as {"speed":3,...}.
    const std::string props = R"("{\"speed\": 3, \"tint\": [1, 0.5], \"name\": \"x\"}")";
    const std::string panel = test::uiPanel("\"customProperty\":" + props, "", "MyPanel");
    pictures.writeText("panels.json", test::uiFile(test::uiPanel("", panel + "," + panel)));
    // The handler compares its widget with the newest entry of made. With two panels in the file,
    // both notes say true only if each handler call comes before the next widget is created.
    run(R"(
        made = {}
        reader = kts.CustomGUIReader:create('MyPanel', function()
            local layout = ktui.Layout:create()
            made[#made + 1] = layout
            return layout
        end, function(className, widget, json)
            note(className, rawequal(widget, made[#made]), json)
        end)
    )");
    ui::Widget* root = studio::GUIReader::getInstance()->widgetFromJsonFile("panels.json");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2);
    for (Node* child : root->getChildren())
        EXPECT_NE(dynamic_cast<ui::Layout*>(child), nullptr);
    const std::string expected = "MyPanel true {\"speed\":3,\"tint\":[1,0.5],\"name\":\"x\"}";
    EXPECT_EQ(notes(), expected + "\n" + expected);

    // A create function that gives nothing leaves its entries out.
    run("kts.CustomGUIReader:create('EmptyPanel', function() return nil end, function() end)");
    // A different class name is needed, as MyPanel already has a create function from above.
    const std::string empty = test::uiPanel("", "", "EmptyPanel");
    pictures.writeText("empty.json", test::uiFile(test::uiPanel("", empty)));
    ui::Widget* emptyRoot = studio::GUIReader::getInstance()->widgetFromJsonFile("empty.json");
    ASSERT_NE(emptyRoot, nullptr);
    EXPECT_EQ(emptyRoot->getChildrenCount(), 0);
}

} // namespace
} // namespace kite
