/*
 * Checks the script class of labels by creating them in Lua and comparing what Lua reads back,
 * what the engine object holds and what reaches the screen. The fixture first puts a running scene
 * and a font path into Lua globals; tests then run statements that leave labels in further
 * globals, which later evaluations or the C++ lookup pick up. Tests that need a character map or a
 * bitmap font write those files themselves before the first label asks for them.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/platform/FileUtils.h"
#include "kite/text/Label.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/text/TextFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace kite {
namespace {

// Labels made by scripts in a running scene over a 64 x 48 headless view; `font` names a
// TrueType file in Lua.
class LabelBindingTest : public test::BindingTest
{
protected:
    // The order matters: the base creates what the later steps use, the view has to be attached
    // before the scene starts running, and the font global is set in the same chunk so that each
    // test can name it.
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        run(std::string("font = '") + test::kDejaVuSans
            + "' "
              "scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene)");
    }

    // Texts are compared whole, so the trailing spaces and line breaks in the expected messages
    // count. A mismatch prints the statements that caused it.
    void expectErrors(const std::vector<std::pair<const char*, const char*>>& cases)
    {
        for (const auto& [statements, message] : cases)
            EXPECT_EQ(errorOf(statements), message) << statements;
    }

    // The engine object behind a script global.
    Label* label(const char* global)
    {
        // The value is pushed, converted and then dropped by clearing the whole stack, so call
        // this only when nothing else on the stack is needed. The cast is unchecked: the global
        // has to hold a label. The pointer is borrowed, and no reference is taken here.
        lua_getglobal(L, global);
        auto* object = static_cast<Label*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return object;
    }

    // In the resource folder: "chars.png", a character map of 8 x 8 cells, and "blocks.fnt", a
    // bitmap font whose letters A and B are blocks of that picture.
    void writeFonts()
    {
        // At 8 x 8 pixels a cell, 64 x 32 gives 8 columns and 4 rows, or 32 cells.
        pictures.writeSolidPng("chars.png", 64, 32, test::kOpaqueRed);
        const std::string picture = FileUtils::getInstance()->fullPathForFilename("chars.png");
        // Keeps the slash: "/tmp/x/chars.png" becomes "/tmp/x/", so a file name can be appended
        // directly. The font has to sit beside the picture it names.
        const std::string folder = picture.substr(0, picture.rfind('/') + 1);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any label loads it.
        std::ofstream(folder + "blocks.fnt")
            << "info face=\"Blocks\" size=8\n"
               "common lineHeight=8 base=8 scaleW=64 scaleH=32 pages=1\n"
               "page id=0 file=\"chars.png\"\n"
               "chars count=2\n"
               "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 "
               "xadvance=8 page=0\n"
               "char id=66 x=8 y=0 width=8 height=8 xoffset=0 yoffset=0 "
               "xadvance=8 page=0\n";
    }

    test::PictureFolder pictures;
};

TEST_F(LabelBindingTest, ATrueTypeLabelIsLaidOutAndDraws)
{
    // With the anchor at its lower left corner the label starts at x = 2. Its width is checked to
    // be under 40, so it ends before x = 42, inside the 45 columns counted below and well short of
    // column 60.
    run("label = kt.Label:createWithTTF('Hi', font, 20) "
        "label:setAnchorPoint({x = 0, y = 0}) label:setPosition(2, 2) scene:addChild(label)");
    EXPECT_EQ(eval("return tolua.type(label)"), "kt.Label");
    const double width = std::stod(eval("return label:getContentSize().width"));
    const double height = std::stod(eval("return label:getContentSize().height"));
    EXPECT_GT(width, 10);
    EXPECT_LT(width, 40);
    EXPECT_GT(height, 15);
    EXPECT_GT(
        std::stod(eval("return kt.Label:createWithTTF('Hi Hi', font, 20):getContentSize().width")),
        width);

    stepFrames(2);
    int lit = 0;
    // Each comparison adds 1 for a pixel that differs from the black background, whatever its
    // shade, so smoothed glyph edges count too.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 45; ++x)
            lit += test::readPixelRGBA(x, y) != test::kOpaqueBlack;
    EXPECT_GT(lit, 20);
    // Nothing right of the text.
    for (int y = 0; y < 48; ++y)
        EXPECT_EQ(test::readPixelRGBA(60, y), test::kOpaqueBlack);
}

TEST_F(LabelBindingTest, TheTwoShapesOfCreateWithTTF)
{
    // The four zeros are width, height, horizontal and vertical alignment, joined without
    // separators.
    EXPECT_EQ(
        eval(
            "local l = kt.Label:createWithTTF('a', font, 12) local d = l:getDimensions() "
            "return d.width .. d.height .. l:getHorizontalAlignment() .. l:getVerticalAlignment()"),
        "0000");
    EXPECT_EQ(
        eval("local l = kt.Label:createWithTTF('a', font, 12, {width = 30, height = 10}, 2, 1) "
             "local d = l:getDimensions() "
             "return d.width .. ',' .. d.height .. ',' .. l:getHorizontalAlignment() .. "
             "l:getVerticalAlignment()"),
        "30,10,21");
    // The font table form starts with horizontal alignment 1, unlike the form taking a font path,
    // which starts with 0.
    EXPECT_EQ(eval("local l = kt.Label:createWithTTF({fontFilePath = font, fontSize = 14}, 'a') "
                   "return l:getHorizontalAlignment() .. ',' .. l:getTTFConfig().fontSize"),
              "1,14");
    // After the text come the alignment, 2, and the maximum line width, 50.
    EXPECT_EQ(eval("return kt.Label:createWithTTF({fontFilePath = font, fontSize = 14}, 'a', 2, 50)"
                   ":getMaxLineWidth()"),
              "50");
    // A font table or text that does not convert gives no results; a missing font gives nil.
    EXPECT_EQ(eval("return select('#', kt.Label:createWithTTF(5, 'a'))"), "0");
    // Here nil is one actual result, whereas select('#') above counted none at all.
    EXPECT_EQ(eval("return kt.Label:createWithTTF('a', '/no/such/font.ttf', 12)"), "nil");
    expectErrors({
        {"kt.Label:createWithTTF('a')",
         "kt.Label:createWithTTF has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.Label:createWithTTF({}, 'a', 1, 2, 3)",
         "kt.Label:createWithTTF has wrong number of arguments: 5, was expecting 2\n "},
    });
}

TEST_F(LabelBindingTest, GeneratedLabelMethods)
{
    run("label = kt.Label:createWithTTF('abc', font, 12)");
    // Setting the width replaces only that half of the dimensions: 50 x 20 becomes 100 x 20.
    EXPECT_EQ(
        eval("label:setDimensions(50, 20) label:setWidth(100) local d = label:getDimensions() "
             "return d.width .. 'x' .. d.height"),
        "100x20");
    // The first call sets the pair to 2 and 1; the second, with one argument, changes the
    // horizontal value to 1 and leaves the vertical one. Both horizontal getters must agree, hence
    // three ones.
    EXPECT_EQ(eval("label:setAlignment(2, 1) label:setAlignment(1) "
                   "return label:getHorizontalAlignment() .. label:getTextAlignment() .. "
                   "label:getVerticalAlignment()"),
              "111");
    EXPECT_EQ(eval("return label:setString('hello'):getString() .. label:getStringLength()"),
              "hello5");
    EXPECT_EQ(eval("return label:getStringNumLines()"), "1");
    EXPECT_EQ(eval("local c = label:setTextColor({r = 1, g = 2, b = 3, a = 4}):getTextColor() "
                   "return c.r .. c.g .. c.b .. c.a"),
              "1234");
    EXPECT_EQ(eval("return tolua.type(label:getLetter(0))"), "kt.Sprite");
    EXPECT_EQ(eval("return label:getFontAtlas()"), "nil");
    // The batch node's methods reach labels through the script base.
    EXPECT_EQ(eval("return label:getBlendFunc().dst"), "771");
    // Read "120false0" as font size 12, glyphs 0, no distance field and outline size 0.
    EXPECT_EQ(
        eval("local c = label:getTTFConfig() "
             "return c.fontSize .. c.glyphs .. tostring(c.distanceFieldEnabled) .. c.outlineSize"),
        "120false0");
    // This setter answers with a boolean rather than the label, so it cannot be chained like
    // setString.
    EXPECT_EQ(eval("return label:setTTFConfig({fontFilePath = font, fontSize = 30})"), "true");
    EXPECT_EQ(eval("return label:getTTFConfig().fontSize"), "30");
    EXPECT_EQ(eval("return tolua.type(kt.Label:create())"), "kt.Label");
    EXPECT_EQ(eval("return kt.Label:createWithCharMap('missing.plist')"), "nil");
    // A wrong type is reported in two ways: enableShadow('dark') gets the invalid arguments text,
    // while setAlignment('x') gets the count text although one argument is an accepted count.
    expectErrors({
        {"label:enableShadow({}, {}, 1, 2)",
         "kt.Label:enableShadow has wrong number of arguments: 4, was expecting 0 \n"},
        {"label:enableShadow('dark')",
         "invalid arguments in function 'lua_kite_Label_enableShadow'"},
        {"label:setAlignment('x')",
         "kt.Label:setAlignment has wrong number of arguments: 1, was expecting 1 \n"},
        {"kt.Label:createWithCharMap('a', 1)",
         "kt.Label:createWithCharMap has wrong number of arguments: 2, was expecting 1"},
        {"kt.Label:createWithBMFont('a')",
         "kt.Label:createWithBMFont has wrong number of arguments: 1, was expecting 2\n "},
        {"kt.Label:createWithSystemFont('a', 'b', 'c')",
         "invalid arguments in function 'lua_kite_Label_createWithSystemFont'"},
    });
}

TEST_F(LabelBindingTest, OmittedArgumentsTakeTheEnginesDefaults)
{
    writeFonts();
    // Shadows: opaque black, offset (2, -2), blur 0 unless given.
    const struct
    {
        const char* arguments;
        Size offset;
    } shadows[] = {
        {"", Size(2, -2)},
        {"{r = 255, g = 0, b = 0, a = 255}", Size(2, -2)},
        {"{r = 255, g = 0, b = 0, a = 255}, {width = 3, height = -1}, 4", Size(3, -1)},
    };
    for (const auto& shadow : shadows)
    {
        // An empty argument string yields a plain enableShadow() call. The label goes into a
        // global, not a local, so that the C++ lookup below can find it; the assert checks that
        // the method returns the label itself.
        run(std::string("shadowed = kt.Label:createWithTTF('a', font, 12) "
                        "assert(shadowed:enableShadow(")
            + shadow.arguments + ") == shadowed)");
        Label* shadowed = label("shadowed");
        EXPECT_TRUE(shadowed->isShadowEnabled()) << shadow.arguments;
        EXPECT_EQ(shadowed->getShadowOffset(), shadow.offset) << shadow.arguments;
    }

    // The font path comes back as it was passed, not as the resolved full path.
    EXPECT_EQ(eval("local l = kt.Label:createWithBMFont('blocks.fnt', 'AB') "
                   "return l:getHorizontalAlignment() .. ',' .. l:getMaxLineWidth() .. ',' .. "
                   "l:getBMFontFilePath()"),
              "0,0,blocks.fnt");
    EXPECT_EQ(
        eval("local l = kt.Label:createWithSystemFont('a', 'Sans', 24) local d = l:getDimensions() "
             "return l:getSystemFontSize() .. ',' .. d.width .. 'x' .. d.height .. ',' "
             ".. l:getHorizontalAlignment() .. l:getVerticalAlignment()"),
        "24,0x0,00");

    // One alignment setter keeps the other alignment.
    run("aligned = kt.Label:createWithTTF('a', font, 12, {width = 40, height = 20}, 2, 1)");
    // The label starts with alignments 2 and 1, so this gives 0 and 1; the next check builds on
    // that state and ends at 0 and 2.
    EXPECT_EQ(eval("aligned:setHorizontalAlignment(0) return aligned:getHorizontalAlignment() .. "
                   "aligned:getVerticalAlignment()"),
              "01");
    EXPECT_EQ(eval("aligned:setVerticalAlignment(2) return aligned:getHorizontalAlignment() .. "
                   "aligned:getVerticalAlignment()"),
              "02");
    EXPECT_EQ(eval("return aligned:setHeight(30):getDimensions().width"), "40");
}

// A texture object takes the texture form, anything else that converts the file form.
TEST_F(LabelBindingTest, CharacterMapsTakeTheFormTheirFirstArgumentFits)
{
    writeFonts();
    // Stays global because the calls listed below name it in separate chunks.
    run("texture = kt.Sprite:create('chars.png'):getTexture()");
    const char* const forms[] = {
        "kt.Label:createWithCharMap(texture, 8, 8, 48)",
        "kt.Label:createWithCharMap('chars.png', 8, 8, 48)",
        "kt.Label:create():setCharMap(texture, 8, 8, 48)",
        "kt.Label:create():setCharMap('chars.png', 8, 8, 48)",
    };
    for (const char* made : forms)
    {
        // Accepts any result except nil and false, so one check serves both the creators and the
        // setters.
        EXPECT_EQ(
            eval(std::string("local made = ") + made + " return made ~= nil and made ~= false"),
            "true")
            << made;
    }
    // "012" is the text "01" followed by its length, 2.
    EXPECT_EQ(eval("local l = kt.Label:createWithCharMap(texture, 8, 8, 48) "
                   "return l:setString('01'):getString() .. l:getStringLength()"),
              "012");
    // The second call has an accepted count, but its last argument is no number, so neither form
    // fits and the count message is raised.
    expectErrors({
        {"kt.Label:create():setCharMap(texture, 8)",
         "kt.Label:setCharMap has wrong number of arguments: 2, was expecting 1 \n"},
        {"kt.Label:createWithCharMap(texture, 8, 8, 'x')",
         "kt.Label:createWithCharMap has wrong number of arguments: 4, was expecting 1"},
    });
}

} // namespace
} // namespace kite
