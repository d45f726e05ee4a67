/*
 * Runs short Lua chunks against the real bindings and checks the values, nil results and error
 * texts that scripts get back. SetUp attaches a headless view to the fixture's Director and starts
 * a scene, leaving the globals white and scene for the tests. Objects that several chunks of one
 * test share are Lua globals, since a local ends with its chunk.
 */
#include "tests/platform/FileUtilsFixture.h"
#include "tests/support/TextureContainers.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

#include <string>

namespace kite {
namespace {

// What scripts see of clipping nodes, motion streaks, images, render textures and parallax nodes.
class ClippingScriptTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        test::attachHeadlessView(director);
        run("white = {r = 255, g = 255, b = 255} "
            "scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
    }
};

TEST_F(ClippingScriptTest, CreatorsCountTheirArguments)
{
    test::LogCapture log;
    // Each error names the calling line first.
    expectErrorsWithPosition({
        {"kt.ClippingNode:create(kt.Node:create(), 1)",
         "kt.ClippingNode:create has wrong number of arguments: 2, was expecting 0"},
        {"kt.ClippingNode:create('x')",
         "kt.ClippingNode:create has wrong number of arguments: 1, was expecting 0"},
        {"kt.ClippingRectangleNode:create(1, 2)",
         "kt.ClippingRectangleNode:create has wrong number of arguments: 2, was expecting 1"},
        {"kt.MotionStreak:create(1, 1, 10, white)",
         "kt.MotionStreak:create has wrong number of arguments: 4, was expecting 5"},
        {"kt.ParallaxNode:create(1)",
         "kt.ParallaxNode:create has wrong number of arguments: 1, was expecting 0\n "},
        {"kt.ParallaxNode:create():addChild(kt.Node:create(), 1)",
         "kt.ParallaxNode:addChild has wrong number of arguments: 2, was expecting 4 \n"},
        {"kt.ParallaxNode:create():addChild(kt.Node:create(), 1, 2)",
         "kt.ParallaxNode:addChild has wrong number of arguments: 3, was expecting 4 \n"},
    });
    // Nil is a valid stencil and a valid texture here, so neither call may raise an error.
    EXPECT_EQ(errorOf("kt.ClippingNode:create():setStencil(nil)"), "(no error)");
    EXPECT_EQ(errorOf("kt.MotionStreak:create(1, 1, 10, white, nil):setTexture(nil)"),
              "(no error)");
    // Values that creation refuses come back as nil and raise nothing: here a first argument of -1
    // with a file name, and 1e12 with no texture.
    EXPECT_EQ(eval("return kt.MotionStreak:create(-1, 1, 10, white, 'none.png')"), "nil");
    EXPECT_EQ(eval("return kt.MotionStreak:create(1e12, 1, 10, white, nil)"), "nil");
    // A single node is accepted although the errors above say "expecting 0". That text covers both
    // two arguments and one argument that is not a node.
    EXPECT_EQ(eval("return tolua.type(kt.ClippingNode:create(kt.Sprite:create()))"),
              "kt.ClippingNode");
}

TEST_F(ClippingScriptTest, MotionStreakTakesTheBlendFactorsAsTwoNumbersOrATable)
{
    EXPECT_EQ(eval("streak = kt.MotionStreak:create(1, 1, 10, white, nil) "
                   "streak:setBlendFunc(1, 0) local f = streak:getBlendFunc() "
                   "return f.src .. ' ' .. f.dst"),
              "1 0");
    // The streak from the previous chunk is used again, so this also shows that the table form
    // replaces the factors 1 and 0 set before.
    EXPECT_EQ(eval("streak:setBlendFunc({src = 770, dst = 771}) local f = streak:getBlendFunc() "
                   "return f.src .. ' ' .. f.dst"),
              "770 771");
}

TEST_F(ClippingScriptTest, RenderTexturesWithoutATextureAndImagesOwnedByTheScript)
{
    test::LogCapture log;
    // An object from new() has not been through create and its size arguments. Drawing calls on it
    // must pass quietly, and the reads below must answer nil and false.
    run("bare = kt.RenderTexture:new() bare:begin() bare:endToLua() bare:clearStencil(1)");
    EXPECT_EQ(eval("return bare:newImage()"), "nil");
    EXPECT_EQ(eval("return bare:saveToFile('x.png')"), "false");
    // The sprite is removed before any frame is stepped, so both frames below visit a render
    // texture in the scene that has none.
    run("rt = kt.RenderTexture:create(8, 8) scene:addChild(rt) rt:setSprite(nil)");
    stepFrames(2);
    // The script owns the new image and has to release it. The width is read first because the
    // image may be gone after the release.
    EXPECT_EQ(eval("local image = rt:newImage() local w = image:getWidth() image:release() "
                   "return w"),
              "8");
    // A name that climbs out of its folder with '..' is answered with false, not with an error.
    EXPECT_EQ(eval("return rt:saveToFile('../x.png')"), "false");
}

TEST_F(ClippingScriptTest, ImagesReadCompressedTexturesAsTheyAre)
{
    test::TempFolder folder;
    test::DdsFields fields;
    fields.width = fields.height = 64;
    fields.mipmapCount = 7;
    fields.fourCC = "DXT5";
    // A DXT5 block covers 4 by 4 pixels in 16 bytes, so 64 by 64 needs 16 * 16 * 16 = 4096 bytes.
    // The next levels need 1024, 256 and 64, and the 4, 2 and 1 pixel levels still take one whole
    // block each. That makes the seven levels set in mipmapCount.
    const test::ContainerBytes file =
        test::ddsFile(fields, test::randomBlocks(4096 + 1024 + 256 + 64 + 16 * 3));
    test::writeFile(folder.path() + "star.dds", std::string(file.begin(), file.end()));
    EXPECT_EQ(eval("local image = kt.Image:new() image:initWithImageFile('" + folder.path()
                   + "star.dds') return tostring(image:isCompressed()) .. ' ' .. "
                     "image:getNumberOfMipmaps() .. ' ' .. image:getRenderFormat()"),
              "true 7 17");
}

} // namespace
} // namespace kite
