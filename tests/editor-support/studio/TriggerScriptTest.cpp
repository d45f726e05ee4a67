#include "kite/editor-support/studio/TriggerMng.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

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

} // namespace
