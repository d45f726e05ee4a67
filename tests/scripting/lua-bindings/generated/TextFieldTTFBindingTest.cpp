/*
 * Tests the text field binding from Lua: creation, placeholder, secure entry, typed text and the
 * errors of bad calls. The fixture puts a script-made field, kept in a Lua global, into a running
 * scene, and typing is simulated by sending text through the input dispatcher while the field is
 * attached.
 */
#include "tests/scripting/lua-bindings/generated/BindingFixture.h"

#include "kite/platform/IMEDispatcher.h"

#include <string>

namespace kite {
namespace {

// A text field made by a script in a running scene over the headless view.
class TextFieldTTFBindingTest : public test::BindingTest
{
protected:
    void SetUp() override
    {
        BindingTest::SetUp();
        test::attachHeadlessView(director);
        run("scene = kt.Scene:create() kt.Director:getInstance():runWithScene(scene) "
            "field = kt.TextFieldTTF:create('name?', 'DejaVu Sans', 20) scene:addChild(field)");
    }
};

TEST_F(TextFieldTTFBindingTest, ScriptsMakeAndReadAField)
{
    EXPECT_EQ(eval("return tolua.type(field)"), "kt.TextFieldTTF");
    EXPECT_EQ(eval("local c = scene:getChildren() return tolua.type(c[#c])"), "kt.TextFieldTTF");
    EXPECT_EQ(eval("local c = field:getPlaceHolderColor() "
                   "return c.r .. ' ' .. c.g .. ' ' .. c.b .. ' ' .. c.a"),
              "127 127 127 255");
    EXPECT_EQ(eval("return field:getPlaceHolder() .. ' ' .. tostring(field:isSecureTextEntry())"),
              "name? false");

    // Attaching comes first, so that the dispatcher has this field to send the text to.
    EXPECT_EQ(eval("return tostring(field:attachWithIME())"), "true");
    // The length is in bytes: the accented letter takes two in UTF-8, so 3 bytes make the 2
    // characters counted below.
    IMEDispatcher::getInstance()->dispatchInsertText("h\xC3\xA9", 3);
    EXPECT_EQ(eval("return kt.Label.getString(field) .. ' ' .. field:getCharCount()"),
              "h\xC3\xA9 2");
    // Setters hand the field back, so they chain.
    EXPECT_EQ(eval("return field:setPlaceHolder('who?'):setSecureTextEntry(true)"
                   ":setPlaceHolderColor({r = 1, g = 2, b = 3}):getPlaceHolder()"),
              "who?");
    // A colour table without an alpha gets 255.
    EXPECT_EQ(eval("local c = field:getPlaceHolderColor() return c.b .. ' ' .. c.a"), "3 255");
    EXPECT_EQ(eval("return tostring(field:detachWithIME())"), "true");
}

TEST_F(TextFieldTTFBindingTest, BadCallsRaiseTheBindingErrors)
{
    EXPECT_EQ(errorOf("kt.TextFieldTTF:create('a', 'b')"),
              "kt.TextFieldTTF:create has wrong number of arguments: 2, was expecting 3\n ");
    // The count is right here, so the wrong type has its own message.
    EXPECT_EQ(errorOf("field:setPlaceHolderColor('x')"),
              "invalid arguments in function 'lua_kite_TextFieldTTF_setPlaceHolderColor'");
}

} // namespace
} // namespace kite
