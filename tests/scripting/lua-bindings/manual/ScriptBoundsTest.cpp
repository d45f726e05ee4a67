// Scripts that pass sizes, indices and trees the engine cannot hold, run through the real Lua
// engine: each is refused with one log line (or goes through quietly) and the game goes on.
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SystemFonts.h"

#include <algorithm>
#include <string>

namespace kite {
namespace {

// The fixture leaves a running scene, a red.png and the Lua globals font and scene behind, so a
// case can be a bare line of script.
class ScriptBoundsTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        pictures.writeSolidPng("red.png", 8, 8, test::kOpaqueRed);
        run(std::string("font = '") + test::kDejaVuSans + "' "
            + "scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
        // The scene starts running here, before a case opens its log capture, so nothing this
        // frame logs is counted.
        stepFrames(1);
    }

    test::PictureFolder pictures;
};

TEST_F(ScriptBoundsTest, WhatTheEngineCannotHoldIsRefusedWithOneLogLine)
{
    // The logged text is searched for as a part of the line, so a case may quote just its start.
    // The 16384 is 65536 / 4: a 16-bit index reaches 65536 vertices and a quad takes four.
    const struct
    {
        const char* statements;
        const char* logged;
    } cases[] = {
        {"kt.SpriteBatchNode:create('red.png', 100000)",
         "TextureAtlas: capacity 100000 refused: 16-bit indices address at most 16384 quads"},
        {"kt.SpriteBatchNode:create('red.png', -3)", "TextureAtlas: capacity -3 refused"},
        {"local b = kt.SpriteBatchNode:create('red.png') scene:addChild(b) "
         "b:insertQuadFromSprite(kt.Sprite:create('red.png'), 1e9)",
         "no room for a quad at index 1000000000"},
        {"local b = kt.SpriteBatchNode:create('red.png') scene:addChild(b) "
         "b:insertQuadFromSprite(kt.Sprite:create('red.png'), -1)",
         "no room for a quad at index -1"},
        {"local b = kt.SpriteBatchNode:create('red.png') scene:addChild(b) "
         "local s = kt.Sprite:create('red.png') b:addChild(s) s:setAtlasIndex(1e9)",
         "Sprite: setAtlasIndex: index 1000000000 refused: the atlas has 29 slots"},
        {"local b = kt.SpriteBatchNode:create('red.png') scene:addChild(b) "
         "b:addSpriteWithoutQuad(kt.Sprite:create('red.png'), 100000, 1)",
         "Sprite: setAtlasIndex: index 100000 refused"},
        {"kt.Label:createWithTTF('A', font, 1e9)", "font size 1000000000 refused"},
        {"kt.Label:createWithTTF({fontFilePath = font, fontSize = 12, outlineSize = 1e9}, 'A')",
         "outline size 1000000000 refused"},
        {"kt.Label:createWithTTF('A', font, 12):enableOutline({r = 255, g = 0, b = 0, a = 255}, "
         "1e9)",
         "outline size 1000000000 refused"},
        {"kt.Label:createWithTTF('A', 'no-such-font.ttf', 12)",
         "Label: createWithTTF: no font file \"no-such-font.ttf\""},
        {"local l = kt.Label:createWithTTF(string.rep('A', 100000), font, 12) scene:addChild(l) "
         "l:updateContent()",
         "Label: the text has more letters than a label can draw (16384 a page)"},
        {"local node = scene for i = 1, 2000 do local n = kt.Node:create() node:addChild(n) "
         "node = n end",
         "Node: addChild: the tree would be more than 1024 levels deep"},
        {"kt.Director:getInstance():init()",
         "Director:init: refused, the Director is initialised when it is made"},
        {"kt.Director:getInstance():getConsole():listenOnFileDescriptor(1)",
         "Console: descriptor 1 refused: it is not a listening socket"},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case and left open over the frame below, so a line logged while
        // drawing counts as well.
        test::LogCapture log;
        // A refusal is not a Lua error: the statement has to return normally.
        EXPECT_EQ(errorOf(c.statements), "(no error)") << c.statements;
        stepFrames(1);
        const std::string text = log.text();
        EXPECT_NE(text.find(c.logged), std::string::npos) << c.statements << "\n" << text;
        // A refusal repeated by the frame, or a second message about the same call, fails the
        // case.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.statements << "\n" << text;
        // The text was copied before this, so what the removal logs is not counted. Without it the
        // nodes of one case would still be in the scene during the next.
        run("scene:removeAllChildren()");
    }
}

// A node's exit handler may remove children of the parent that is removing it, itself included;
// the deepest tree allowed enters and leaves with its handlers.
TEST_F(ScriptBoundsTest, ExitHandlersAndDeepTreesLeaveQuietly)
{
    // The first three change the parent's children from a's exit handler, in the middle of a
    // removal: by emptying the parent, by removing the sibling b, and by removing a once more. The
    // last hangs 1020 nodes with handlers under b; with scene, parent and b that is 1023 levels,
    // within the 1024 named in the refusal above.
    const char* cases[] = {
        "a:registerScriptHandler(function(e) if e == 'exit' then parent:removeAllChildren() end "
        "end) parent:removeAllChildren()",
        "a:registerScriptHandler(function(e) if e == 'exit' then b:removeFromParent() end end) "
        "parent:removeAllChildren()",
        "a:registerScriptHandler(function(e) if e == 'exit' then a:removeFromParent() end end) "
        "parent:removeChild(a)",
        "local node = b for i = 1, 1020 do local n = kt.Node:create() "
        "n:registerScriptHandler(function(e) end) node:addChild(n) node = n end "
        "parent:removeFromParent()",
    };
    for (const char* statements : cases)
    {
        // Globals, because the handlers look up parent, a and b when they run.
        run("parent = kt.Node:create() scene:addChild(parent) a = kt.Node:create() "
            "b = kt.Node:create() parent:addChild(a) parent:addChild(b)");
        stepFrames(1);
        test::LogCapture log;
        EXPECT_EQ(errorOf(statements), "(no error)") << statements;
        // Lua's handles are collected while the capture is open, so a message from a node dying
        // late fails the case too.
        run("a = nil b = nil parent = nil collectgarbage()");
        stepFrames(2);
        EXPECT_EQ(log.text(), "") << statements;
    }
}

} // namespace
} // namespace kite
