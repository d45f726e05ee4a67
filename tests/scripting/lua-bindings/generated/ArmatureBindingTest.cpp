/*
 * Drives a loaded armature from Lua: its bones, displays and animations, and the class tables
 * behind them. The set-up loads the hero file, adds one hero to the running scene and steps
 * frames, so the tests start with a posed figure they can hit by point and animate. Each test
 * sends Lua chunks through the fixture's helpers, and some then look at the native objects to
 * confirm what the script did. State left by one chunk, such as the movement being played, carries
 * over to the next within a test.
 */
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "tests/scripting/lua-bindings/ClassShapeScript.h"
#include "tests/scripting/lua-bindings/manual/ArmatureScriptFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

// The armature runtime classes, with the hero file loaded and one hero at (40, 24) in the scene.
class ArmatureBindingTest : public test::ArmatureScriptTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the script uses its manager global and the running
        // scene. The hero is retained so that it lasts until TearDown even if a test takes it out
        // of the scene.
        ArmatureScriptTest::SetUp();
        run(R"(
            manager:addArmatureFileInfo('hero.ExportJson')
            hero = kts.Armature:create('hero')
            hero:retain()
            hero:setPosition(40, 24)
            kt.Director:getInstance():getRunningScene():addChild(hero)
            function sortedKeys(t)
                local keys = {}
                for k in pairs(t) do keys[#keys + 1] = k end
                table.sort(keys)
                return table.concat(keys, ' ')
            end
        )");
        // Bones get their place in the scene only as frames run; without these steps a query such
        // as getBoneAtPoint(40, 24) could meet a hero that is not posed yet.
        stepFrames(2);
    }

    void TearDown() override
    {
        // Has to run before the base tear-down, while the Lua state can still execute it.
        run("hero:release()");
        ArmatureScriptTest::TearDown();
    }
};

TEST_F(ArmatureBindingTest, ClassesHaveTheirBasesAndMethods)
{
    // Defines baseOf() in the Lua state, so it must run before the loop below.
    run(test::classShapeScript());
    const struct
    {
        const char* luaType;
        const char* base;
    } classes[] = {
        {"kts.Tween", "?"},
        {"kts.ArmatureAnimation", "?"},
        {"kts.ArmatureDataManager", "kt.Ref"},
        {"kts.BatchNode", "kt.Node"},
        {"kts.Skin", "kt.Sprite"},
        {"kts.DisplayManager", "kt.Ref"},
        {"kts.Armature", "kt.Node"},
        {"kts.Bone", "kt.Node"},
    };
    // The class table is taken from the Lua registry by its full name. A "?" means that the class
    // has a base which is not a registered kt or kts class.
    for (const auto& c : classes)
        EXPECT_EQ(eval(std::string("return baseOf(debug.getregistry()['") + c.luaType + "'])"),
                  c.base)
            << c.luaType;
    // A base no module registers leaves the class on its own.
    EXPECT_EQ(eval("return kts.Tween.retain"), "nil");
    EXPECT_EQ(eval("return kts.ArmatureAnimation.retain"), "nil");
    EXPECT_EQ(eval("return type(kts.ArmatureAnimation.setMovementEventCallFunc)"), "function");
    // The lookup key is the bare native class name; the module prefix appears only in the value.
    EXPECT_EQ(luaTypeByClassName["Skin"], "kts.Skin");
}

TEST_F(ArmatureBindingTest, ScriptsBuildPoseAndPlayArmatures)
{
    test::LogCapture log;
    // The cases share one hero and manager and run in order, so play('walk') and addArmatureData
    // leave their effects for what follows. A missing bone, detector or sprite frame gives nil,
    // not an error, and a transform arrives as a flat table of 16 numbers, one for each cell of a
    // 4 by 4 matrix.
    const std::vector<ResultCase> cases = {
        {"return tolua.type(hero:getBone('arm'):getDisplayRenderNode())", "kts.Skin"},
        {"return sortedKeys(hero:getBoneDic())", "arm body"},
        {"return tolua.type(hero:getBoneDic().arm)", "kts.Bone"},
        {"return #hero:getBone('body'):getDisplayManager():getDecorativeDisplayList()", "0"},
        {"return #hero:getBone('body'):getNodeToArmatureTransform()", "16"},
        {"return #hero:getBone('body'):getDisplayRenderNode():getNodeToWorldTransformAR()", "16"},
        {"return hero:getBone('body'):getColliderDetector()", "nil"},
        {"return hero:getBoneAtPoint(40, 24):getName()", "arm"},
        {"return hero:getBoneAtPoint(1, 1)", "nil"},
        {"local m = hero:getBone('body'):getDisplayManager() "
         "return tostring(m:containPoint({x = 40, y = 24})) .. tostring(m:containPoint(40, 24))",
         "truetrue"},
        {"local a = hero:getAnimation() a:play('walk') return a:getCurrentMovementID()", "walk"},
        {"return hero:getAnimation():getMovementCount()", "2"},
        {"local b = kts.Bone:create('b') local p = kts.Bone:create('p') b:setParentBone(p) "
         "b:setParentBone(nil) return b:getParentBone()",
         "nil"},
        {"local d = kts.ArmatureData:create() manager:addArmatureData('id', d) "
         "return rawequal(manager:getArmatureData('id'), d)",
         "true"},
        {"return tolua.type(manager:getArmatureDatas().hero)", "kts.ArmatureData"},
        {"return tolua.type(kts.Skin:createWithSpriteFrameName('red.png'))", "kts.Skin"},
        {"return kts.Skin:createWithSpriteFrameName('missing.png')", "nil"},
        {"return tolua.type(kts.Armature:new())", "kts.Armature"},
    };
    expectResults(cases);
    // Data that a script adds directly has no file to belong to and is listed in an entry of its
    // own. That entry names just id; the hero came from a file and must not appear in it.
    const studio::RelativeData* filed =
        studio::ArmatureDataManager::getInstance()->getRelativeData("");
    EXPECT_EQ(filed->armatures, std::vector<std::string>{"id"});
}

TEST_F(ArmatureBindingTest, MovementListsPlayInTurnAndLoop)
{
    run("hero:getAnimation():playWithNames({'rest', 'walk'})");
    EXPECT_EQ(eval("return hero:getAnimation():getCurrentMovementID()"), "rest");
    // Four frames are enough for rest to finish and the list to move on to walk.
    stepFrames(4);
    EXPECT_EQ(eval("return hero:getAnimation():getCurrentMovementID()"), "walk");
    // Walked once, the list starts over.
    int frames = 0;
    // The limit of 30 frames makes a list that never moves on fail at the next check instead of
    // hanging the test.
    while (frames < 30 && eval("return hero:getAnimation():getCurrentMovementID()") == "walk")
    {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(eval("return hero:getAnimation():getCurrentMovementID()"), "rest");
    // A list that skipped through walk would also be back at rest, so the count makes sure that
    // walk was played for a while.
    EXPECT_GE(frames, 8);
}

TEST_F(ArmatureBindingTest, NilAndWrongCallsAreRefused)
{
    // The objects used in later chunks are retained. child is held by bone, and managed belongs to
    // managerBone, so keeping the owners keeps both alive.
    run("bone = kts.Bone:create('b') child = kts.Bone:create('c') bone:addChildBone(child) "
        "bone:retain() manager2 = kts.DisplayManager:new() manager2:retain() "
        "managerBone = kts.Bone:create('m') managerBone:retain() "
        "managed = managerBone:getDisplayManager() managed:addDisplay(nil, 0)");
    // In these texts the backslash and the n are two plain characters, not a line break.
    // containPoint(1) reports 1 argument where 1 was expected: the count fits a form, but a number
    // is no point.
    const std::vector<ErrorCase> cases = {
        {"hero:getBoneAtPoint({x = 1, y = 2})",
         "kts.Armature:getBoneAtPoint has wrong number of arguments: 1, was expecting 2 \\n"},
        {"bone:removeFromParent()",
         "kts.Bone:removeFromParent has wrong number of arguments: 0, was expecting 1 \\n"},
        {"hero:getAnimation():play()",
         "kts.ArmatureAnimation:play has wrong number of arguments: 0, was expecting 1 \\n"},
        {"hero:getAnimation():play('walk', 'x')",
         "invalid arguments in function 'lua_kite_studio_ArmatureAnimation_play'"},
        {"bone:addChildBone(nil)",
         "invalid arguments in function 'lua_kite_studio_Bone_addChildBone' (argument 1 is nil)"},
        {"managed:containPoint(1)",
         "kts.DisplayManager:containPoint has wrong number of arguments: 1, was expecting 1 \\n"},
        {"kts.Skin:create(1, 2)",
         "kts.Skin:create has wrong number of arguments: 2, was expecting 0"},
    };
    expectShownErrors(cases);
    // The refused addChildBone(nil) must not disturb the existing link between child and bone.
    EXPECT_EQ(eval("return rawequal(child:getParentBone(), bone)"), "true");
    // The node form with no node: a plain entry, shown as nothing.
    auto* manager = native<studio::DisplayManager>("managed");
    // Stops the test on failure, because the lines below use the pointer and the first entry.
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDecorativeDisplayList().size(), 1);
    EXPECT_EQ(manager->getDecorativeDisplayByIndex(0)->getDisplayData()->displayType, 3);
    run("bone:release() manager2:release() managerBone:release()");
}

} // namespace
} // namespace kite
