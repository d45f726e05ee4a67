/*
 * Checks that scripts can load JSON node files and editor documents through CSLoader, and that a
 * widget class defined in Lua is used for a matching node. Each test writes its input into the
 * fixture's picture folder, loads it by name and compares tags, names and child counts, read
 * either in Lua or from the C++ nodes. The loader and the document converter are singletons, so
 * the state they gather has to be undone between tests.
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/timeline/ActionTimelineData.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/ui/Layout.h"
#include "tests/scripting/lua-bindings/manual/ArmatureScriptFixture.h"
#include "tests/support/CsdDocumentWriter.h"
#include "tests/support/JsonNodeFileWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// JSON node files loaded from scripts, with widget classes the scripts define.
class StudioJsonNodeScriptTest : public test::ArmatureScriptTest
{
protected:
    void SetUp() override
    {
        ArmatureScriptTest::SetUp();
        register_ui_module(L);
    }
    void TearDown() override
    {
        // The loader remembers things between loads, such as the folder of the last JSON file, so
        // it is dropped after each test.
        CSLoader::destroyInstance();
        ArmatureScriptTest::TearDown();
    }
};

TEST_F(StudioJsonNodeScriptTest, ScriptsLoadTreesAndTheirFolder)
{
    pictures.writeText("ui/a.json", test::JsonNodeFileWriter().finish(
                                        {"Node", R"("tag": 4)", {{"Node", R"("tag": 5)"}}}));
    // The result joins the root's tag, its child count and the folder part of 'ui/a.json', which
    // keeps its trailing slash.
    EXPECT_EQ(eval(R"(
        local root = kt.CSLoader:getInstance():createNodeFromJson('ui/a.json')
        return root:getTag() .. ' ' .. root:getChildrenCount() .. ' '
            .. kt.CSLoader:getInstance():getJsonPath())"),
              "4 1 ui/");
    // A file that does not exist gives the script nil and raises no error.
    EXPECT_EQ(eval("return kt.CSLoader:getInstance():createNodeFromJson('none.json')"), "nil");
}

TEST_F(StudioJsonNodeScriptTest, ScriptsPreviewEditorDocuments)
{
    pictures.writeText("a.csd", test::CsdDocumentWriter().finish(
                                    {"", "<X Tag=\"4\"/>", {{"", "<X Name=\"child\"/>"}}}));
    EXPECT_EQ(eval(R"(
        local root = kt.CSLoader:getInstance():createNodeWithFlatBuffersForSimulator('a.csd')
        return root:getTag() .. ' ' .. root:getChildren()[1]:getName())"),
              "4 child");
    EXPECT_EQ(eval("return kt.CSLoader:getInstance():createNodeWithFlatBuffersForSimulator("
                   "'none.csd')"),
              "nil");
    // The converter is shared by the whole run, so simulator mode must not stay on for later
    // tests.
    studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
}

// The script's class makes the widget (a name of its own: the factory keeps a class's first
// registration for the whole run), its handler hears the custom properties, and the node
// options the widget readers leave alone are applied after it.
TEST_F(StudioJsonNodeScriptTest, ScriptWidgetClassesAreBuiltFromNodeFiles)
{
    run(R"(
        made = nil
        reader = kts.CustomGUIReader:create('MyNodePanel', function()
            made = ktui.Layout:create()
            return made
        end, function(className, widget, json)
            note(className, rawequal(widget, made), json)
        end)
    )");
    // The skew and the action tag are not part of the custom properties. They show that the common
    // node options still reach a widget made by a script.
    pictures.writeText("p.json", test::JsonNodeFileWriter().finish(
                                     {"Node", "", {{"Panel", R"("classname": "MyNodePanel",
                                          "customProperty": "{\"speed\": 3}",
                                          "rotationSkewX": 12, "actionTag": 6)"}}}));
    Node* root = CSLoader::getInstance()->createNodeFromJson("p.json");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    Node* panel = root->getChildren().at(0);
    EXPECT_NE(dynamic_cast<ui::Layout*>(panel), nullptr);
    EXPECT_EQ(notes(), "MyNodePanel true {\"speed\":3}");
    EXPECT_FLOAT_EQ(panel->getRotationSkewX(), 12);
    // The action tag is not stored on the node itself but in the timeline data attached as its
    // user object.
    auto* data = dynamic_cast<studio::timeline::ActionTimelineData*>(panel->getUserObject());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionTag(), 6);
}

} // namespace
} // namespace kite
