#include "kite/editor-support/studio/CSLoader.h"
#include "kite/scripting/lua-bindings/manual/LuaConversions.h"
#include "kite/scripting/lua-bindings/manual/register_studio_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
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
        CSLoader::destroyInstance();
        register_studio_module(L);
        register_ui_module(L);
        writeTree("t.csb", "root");
    }

    void TearDown() override
    {
        CSLoader::destroyInstance();
        ManualBindingTest::TearDown();
    }

    void writeTree(const std::string& fileName, const std::string& rootName)
    {
        test::CsbFileWriter writer;
        const auto a = plain(writer, "a");
        const auto b = plain(writer, "b");
        pictures.writeText(fileName, writer.finish(plain(writer, rootName, {a, b})));
    }

    static test::CsbFileWriter::Tree
    plain(test::CsbFileWriter& writer, const std::string& name,
          const std::vector<test::CsbFileWriter::Tree>& children = {})
    {
        return writer.node("Node", writer.options("NodeReader", "<X Name=\"" + name + "\"/>"),
                           children);
    }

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
    run(kTreeOf);
    pictures.writeText("broken.csb", "not a node file at all");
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
    object_to_luaval(L, "kt.Node", handler);
    lua_setglobal(L, "handler");
    run("loader = kt.CSLoader:getInstance() button = ktui.Widget:create()");
    const std::vector<ResultCase> cases = {
        {"return loader:bindCallback('onTap', 'Click', button, handler)", "true"},
        {"return loader:bindCallback('onTap', 'Tap', button, handler)", "false"},
        {"return loader:bindCallback('tap', 'Click', button, handler)", "false"},
        {"return loader:bindCallback('onTap', 'Click', button, kt.Node:create())", "false"},
        {"return loader:bindCallback('onTap', 'Click', button, nil)", "false"},
    };
    expectResults(cases);
    EXPECT_EQ(errorAfterPosition("loader:bindCallback('n', 'Click', nil, handler)"),
              "invalid arguments in function 'lua_kite_csloader_CSLoader_bindCallback'");
}

TEST_F(CSLoaderBindingTest, TheSharedLoaderCachesFilesWhenAskedAndStartsAfreshWhenDestroyed)
{
    run(kTreeOf);
    run("old = kt.CSLoader:getInstance() old:set_used_file_cache(true) "
        "first = treeOf(kt.CSLoader:createNode('t.csb'))");
    writeTree("t.csb", "changed");
    EXPECT_EQ(eval("return first .. ' ' .. treeOf(kt.CSLoader:createNode('t.csb'))"),
              "root(a,b) root(a,b)");

    // A new shared loader reads storage again and records paths; the old handle is refused.
    run("kt.CSLoader:destroyInstance() fresh = kt.CSLoader:getInstance()");
    EXPECT_EQ(eval("return treeOf(kt.CSLoader:createNode('t.csb'))"), "changed(a,b)");
    EXPECT_EQ(eval("return fresh:isRecordJsonPath()"), "true");
    EXPECT_EQ(eval("return rawequal(old, fresh)"), "false");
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
    run("for i = 1, 3 do kt.CSLoader:new():init() end collectgarbage() collectgarbage()");
    stepFrames(1);
    EXPECT_EQ(eval("return kt.CSLoader:getInstance():getJsonPath()"), "");
}

} // namespace
} // namespace kite
