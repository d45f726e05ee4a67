#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/SceneFileWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With the Lua engine installed, a scene's triggers go to the scripts as text.
class StudioTriggerScriptTest : public kite::test::ManualBindingTest
{
protected:
    void TearDown() override
    {
        studio::TriggerMng::destroyInstance();
        ManualBindingTest::TearDown();
    }
};

TEST_F(StudioTriggerScriptTest, SceneTriggersReachTheScriptHookOnceInBothForms)
{
    const std::string triggers =
        R"([{"id":1,"events":[{"id":2}]},{"id":2,"actions":[{"classname":"X"}]},{"id":3}])";
    std::string scene = "{";
    for (int i = 0; i < 13; ++i)
        scene += "\"pad" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    kite::test::JsonTwin twin(scene + "\"Triggers\":" + triggers + "}");

    run("calls = {} function __onParseConfig(kind, text) calls[#calls + 1] = kind .. ' ' .. text "
        "end");
    studio::TriggerMng* manager = studio::TriggerMng::getInstance();
    manager->loadTriggers(twin.document);
    const studio::stExpCsbNode* root = twin.binaryRoot();
    manager->loadTriggers(const_cast<studio::CsbLoader*>(&twin.loader),
                          root->getChildArray(&twin.loader), root->getChildNum());
    EXPECT_EQ(eval("return #calls"), "2");
    EXPECT_EQ(eval("return calls[1]"), "1 " + triggers);
    EXPECT_EQ(eval("return calls[2]"), "1 " + triggers);
    // The scripts build their own triggers; the manager keeps none.
    EXPECT_EQ(manager->getTrigger(1), nullptr);

    // An empty list and a root too short to hold one call nothing.
    kite::test::JsonTwin empty(R"({"Triggers":[]})");
    manager->loadTriggers(empty.document);
    manager->loadTriggers(const_cast<studio::CsbLoader*>(&empty.loader),
                          empty.binaryRoot()->getChildArray(&empty.loader),
                          empty.binaryRoot()->getChildNum());
    EXPECT_EQ(eval("return #calls"), "2");
}

// A scene file read with the Lua engine installed hands its three triggers over once, as the
// compact text of the array, and the manager builds none of them.
TEST_F(StudioTriggerScriptTest, SceneFileTriggersReachTheScriptHook)
{
    const std::string triggers = R"([{"id":1},{"id":2},{"id":3,"events":[{"id":4}]}])";
    kite::test::PictureFolder folder;
    using Writer = kite::test::SceneFileWriter;
    const std::string json = Writer::json(Writer::GameObject(), triggers);
    folder.writeText("triggers.json", json);
    const std::vector<char> binary = Writer::binary(json);
    folder.writeText("triggers.csb", std::string(binary.begin(), binary.end()));

    run("calls = {} function __onParseConfig(kind, text) calls[#calls + 1] = kind .. ' ' .. text "
        "end");
    for (const char* file : {"triggers.json", "triggers.csb"})
    {
        run("calls = {}");
        EXPECT_NE(studio::SceneReader::getInstance()->createNodeWithSceneFile(file), nullptr);
        EXPECT_EQ(eval("return #calls"), "1") << file;
        EXPECT_EQ(eval("return calls[1]"), "1 " + triggers) << file;
        EXPECT_EQ(studio::TriggerMng::getInstance()->getTrigger(1), nullptr);
    }
}

} // namespace
