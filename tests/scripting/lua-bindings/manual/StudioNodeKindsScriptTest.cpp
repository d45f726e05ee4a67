/*
 * Builds a binary node file in memory with an armature and a camera under one root, loads it from
 * Lua and checks the Lua class and state of both children. The script finds them by the names
 * written in the file and keeps them in globals, which the table of cases then queries one by one.
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "tests/scripting/lua-bindings/manual/ArmatureScriptFixture.h"
#include "tests/support/CsbFileWriter.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

// Node files holding armatures and cameras, loaded from scripts.
class StudioNodeKindsScriptTest : public test::ArmatureScriptTest
{
protected:
    void TearDown() override
    {
        CSLoader::destroyInstance();
        ArmatureScriptTest::TearDown();
    }
};

TEST_F(StudioNodeKindsScriptTest, ANodeFileGivesScriptsItsArmatureAndCamera)
{
    CSLoader::getInstance();
    test::CsbFileWriter writer;
    // The children are written before the root, because the root's node call takes their finished
    // offsets.
    const auto armature =
        writer.node("ArmatureNode", writer.options("ArmatureNodeReader",
                                                   R"(<X Name="hero" CurrentAnimationName="walk"
            IsAutoPlay="True" IsLoop="True"><FileData Path="hero.ExportJson"/></X>)"));
    const auto camera =
        writer.node("UserCamera", writer.options("UserCameraReader",
                                                 R"(<X Name="eye" UserCameraFlagMode="USER2"/>)"));
    pictures.writeText("hero.csb",
                       writer.finish(writer.node("Node", writer.options("NodeReader", "<X/>"),
                                                 {armature, camera})));
    run(R"(
        local root = kt.CSLoader:createNode("hero.csb")
        hero = root:getChildByName("hero")
        eye = root:getChildByName("eye")
    )");
    // No script starts the animation, so 'walk' as the current movement shows that the file's
    // auto-play setting took effect. The camera flag named USER2 in the file reads back as the
    // number 4.
    const std::vector<ResultCase> cases = {
        {"return tolua.type(hero)", "kts.Armature"},
        {"return hero:getAnimation():getCurrentMovementID()", "walk"},
        {"return tolua.type(eye)", "kt.Camera"},
        {"return eye:getCameraFlag()", "4"},
    };
    expectResults(cases);
}

} // namespace
} // namespace kite
