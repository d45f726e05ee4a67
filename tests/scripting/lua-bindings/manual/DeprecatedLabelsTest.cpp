/*
 * Checks kt.LabelTTF and kt.LabelBMFont as older scripts call them: default alignments, setters
 * that fail without an error, exact error texts and class names. Labels are made by the real
 * engine from Lua and read back through their own getters. The last test also looks at the C++ map
 * of class names, which must agree with the type names scripts see.
 */
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

// The older label classes as scripts written against them use them: created through the real
// engine, with their quieter failures and their own wrong-count texts.
class DeprecatedLabelsTest : public test::ManualBindingTest
{};

TEST_F(DeprecatedLabelsTest, CreatorsAndInitialisersPassTheirOwnDefaultAlignments)
{
    run("ttf = kt.LabelTTF:create('a', 'DejaVu Sans', 12)");
    EXPECT_EQ(eval("return tolua.type(ttf)"), "kt.LabelTTF");
    EXPECT_EQ(eval("return ttf:getString()"), "a");
    // The creator defaults to alignment 1 while initWithString, just below, defaults to 0, so the
    // two must not share one default.
    EXPECT_EQ(eval("return ttf:getHorizontalAlignment()"), "1");
    EXPECT_EQ(eval("local l = kt.LabelTTF:new() return tostring(l:initWithString('a', "
                   "'DejaVu Sans', 12)) .. ' ' .. l:getHorizontalAlignment()"),
              "true 0");
    // Without arguments the result is a real label with empty text, unlike the nil for a missing
    // font below.
    EXPECT_EQ(eval("return tolua.type(kt.LabelBMFont:create())"), "kt.LabelBMFont");
    EXPECT_EQ(eval("return kt.LabelBMFont:create():getString()"), "");
    // A font that does not load gives no label.
    EXPECT_EQ(eval("return tostring(kt.LabelBMFont:create('a', 'missing.fnt'))"), "nil");
}

TEST_F(DeprecatedLabelsTest, FailedConversionsEndQuietlyAndSettersReturnNothing)
{
    run("ttf = kt.LabelTTF:create('a', 'DejaVu Sans', 12)");
    // A table cannot become a string. The setter then returns without an error and leaves the old
    // text in place.
    EXPECT_EQ(errorOf("ttf:setString({})"), "(no error)");
    EXPECT_EQ(eval("return ttf:getString()"), "a");
    // select('#', ...) counts the returned values, so 0 means nothing at all was returned, which a
    // comparison with nil could not tell apart.
    EXPECT_EQ(eval("return select('#', ttf:setString('b'))"), "0");
    EXPECT_EQ(eval("return ttf:getString()"), "b");
    EXPECT_EQ(eval("return select('#', kt.LabelBMFont:create():setString({}))"), "0");
}

TEST_F(DeprecatedLabelsTest, ErrorsKeepTheirOlderTexts)
{
    run("ttf = kt.LabelTTF:create('a', 'DejaVu Sans', 12)");
    // A count error does not always mean a wrong count: a table as font size gives "3, was
    // expecting 3". The newlines and spaces at the end belong to the texts, since the comparison
    // is of the whole string.
    const struct
    {
        const char* call;
        const char* error;
    } cases[] = {
        {"kt.LabelBMFont:create('a')",
         "kt.LabelBMFont:create has wrong number of arguments: 1, was expecting 2"},
        {"kt.LabelTTF:create('a')",
         "kt.LabelTTF:create has wrong number of arguments: 1, was expecting 3"},
        {"kt.LabelTTF:create('a', 'DejaVu Sans', {})",
         "kt.LabelTTF:create has wrong number of arguments: 3, was expecting 3"},
        {"ttf:setBlendFunc(5)", "invalid arguments in function 'lua_kite_LabelTTF_setBlendFunc'"},
        {"kt.LabelBMFont:create():setBlendFunc(5)",
         "invalid arguments in function 'lua_kite_LabelBMFont_setBlendFunc'"},
        {"kt.LabelTTF:createWithFontDefinition('a')",
         "kt.LabelTTF:createWithFontDefinition has wrong number of arguments: 1, was expecting "
         "2\n "},
        {"ttf:enableShadow({width = 2, height = -2}, 0.5)",
         "kt.LabelTTF:enableShadow has wrong number of arguments: 2, was expecting 3 \n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorOf(c.call), c.error) << c.call;
}

TEST_F(DeprecatedLabelsTest, TextDefinitionRoundTripsAndBothMapsNameTheClasses)
{
    run("ttf = kt.LabelTTF:createWithFontDefinition('d', {fontName = 'DejaVu Sans', fontSize = "
        "17})");
    // Both fields given to the creator must come back from the label's own definition, in a table
    // with the same field names.
    EXPECT_EQ(eval("local d = ttf:getTextDefinition() return d.fontName .. ' ' .. d.fontSize"),
              "DejaVu Sans 17");
    // The map's keys are bare class names, and its values carry the kt prefix that scripts see.
    EXPECT_EQ(luaTypeByClassName["LabelTTF"], "kt.LabelTTF");
    EXPECT_EQ(luaTypeByClassName["LabelBMFont"], "kt.LabelBMFont");
    // The cast takes the bare name as well and reports the prefixed type. The object is still a
    // plain node, so the test asks only for its type and calls no label method on it.
    EXPECT_EQ(eval("return tolua.type(tolua.cast(kt.Node:create(), 'LabelTTF'))"), "kt.LabelTTF");
    // A label reached through its parent's children comes back under its own class.
    EXPECT_EQ(
        eval("local n = kt.Node:create() n:addChild(ttf) return tolua.type(n:getChildren()[1])"),
        "kt.LabelTTF");
}

} // namespace
} // namespace kite
