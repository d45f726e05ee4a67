/*
 * Runs short Lua scripts against the "ktui" widget classes and checks what comes back: results,
 * exact error texts, and the state of the engine objects behind them. The fixture prepares a view,
 * a scene, a picture and a sprite frame; a test body then registers the module, sets up Lua
 * globals with run, and reads them through expectResults, expectShownErrors or native pointers.
 * Rows in one table share those globals, so an earlier row can set the state a later one reads.
 * Objects that scripts make live on the engine's frame-bound ownership, which is why the places
 * where stepFrames is called matter. Several tests also pin the exact names a class table holds,
 * so adding or renaming a binding means updating them here.
 */
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_ui.h"
#include "kite/scripting/lua-bindings/manual/LuaTypeNameMaps.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/text/Label.h"
#include "kite/scene/Sprite.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/EditBox.h"
#include "kite/ui/EditBoxFieldLinux.h"
#include "kite/ui/ListView.h"
#include "kite/ui/EditBoxImplLinux.h"
#include "kite/ui/RichElementText.h"
#include "kite/ui/RichText.h"
#include "tests/support/LogCapture.h"
#include "kite/ui/Text.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// The "ktui" module registered into the real Lua engine, a running scene on the shared view, and
// a resource folder holding "n.png" (8 x 6) and the sprite frame "frame" (its left 4 x 3).
class UiBindingTest : public test::ManualBindingTest
{
protected:
    // The order matters: the base SetUp comes before anything that uses L, and "n.png" must be on
    // disk before the script builds a sprite frame from it. The ktui module is deliberately left
    // unregistered here, because some tests register it another way, prepare a ktui table first,
    // or use the core classes without it.
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        pictures.writeSolidPng("n.png", 8, 6, test::kOpaqueRed);
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            kt.SpriteFrameCache:getInstance():addSpriteFrame(
                kt.SpriteFrame:create('n.png', {x = 0, y = 0, width = 4, height = 3}), 'frame')
        )");
        // Lets one frame pass after runWithScene, so that a test body begins with the scene
        // already taken up by the director.
        stepFrames(1);
    }

    // Uses the hand-written entry point, whose class tables also carry hand-written names such as
    // ListView's addScrollViewEventListener. The test of the generated names calls
    // register_all_kite_ui instead.
    void registerUi() { register_ui_module(L); }

    // The engine object a script global holds.
    template <class T>
    T* global(const char* name)
    {
        // The value is pushed, read and popped, so the Lua stack ends as it began. The userdata
        // holds an untyped pointer that is read as a Ref first and then cast down to T. Neither
        // cast is checked at run time, so the caller must name the class the global really has.
        // The pointer is borrowed: nothing here retains the object, and it is good for as long as
        // something else holds it.
        lua_getglobal(L, name);
        auto* object = static_cast<T*>(static_cast<Ref*>(tolua_tousertype(L, -1, nullptr)));
        lua_pop(L, 1);
        return object;
    }

    // Belongs to the fixture object, and GoogleTest builds a new one for each test, so a test can
    // write further files, as the bitmap font test does, without handing them to the next.
    test::PictureFolder pictures;
};

// Checks two rules of the bindings: a setter without a result returns the object it was called on,
// so calls can be chained, and an argument is converted by what the parameter needs rather than by
// its Lua type alone.
TEST_F(UiBindingTest, VoidResultsChainAndArgumentsConvertByRole)
{
    registerUi();
    // Integers drop their fraction towards zero, so 3.9 gives 3 and -3.9 gives -3, and the string
    // '7' counts as 7. Past the int range, 2147483648 is expected as the lowest int, while 3e9
    // stops at the highest and -3e9 at the lowest. A byte wraps instead: opacity 255.9 gives 255,
    // but 256 gives 0. Nil reads as false for a flag and as an empty string for a text, and a
    // field missing from a table reads as 0, so {x = 0.25} comes back as 0.25 and 0.
    expectResults({
        {"local w = ktui.Widget:create():setEnabled(false):setVisible(true) "
         "return tolua.type(w) .. ' ' .. tostring(w:isEnabled()) .. ' ' .. tostring(w:isVisible())",
         "ktui.Widget false true"},
        {"local w = ktui.Widget:create() w:setEnabled(nil) return w:isEnabled()", "false"},
        {"local w, out = ktui.Widget:create(), {} "
         "for _, v in ipairs({3.9, -3.9, '7', 2147483648, 3e9, -3e9}) do "
         "  out[#out + 1] = w:setActionTag(v):getActionTag() end "
         "return table.concat(out, ' ')",
         "3 -3 7 -2147483648 2147483647 -2147483648"},
        {"local w = ktui.Widget:create() return w:setPositionType(1.7):getPositionType() .. ' ' .. "
         "w:setPositionType(0):setPositionType('1'):getPositionType()",
         "1 1"},
        {"local w = ktui.Widget:create() w:setCallbackType('click') "
         "return w:setCallbackName(12):getCallbackName() .. '/' .. "
         "w:setCallbackName(nil):getCallbackName() .. '/' .. w:getCallbackType()",
         "12//click"},
        {"local p = ktui.Widget:create():setPositionPercent({x = 0.25}):getPositionPercent() "
         "return p.x .. ' ' .. p.y",
         "0.25 0"},
        {"local l = ktui.Layout:create() return l:setBackGroundColorOpacity(255.9)"
         ":getBackGroundColorOpacity() .. ' ' .. "
         "l:setBackGroundColorOpacity(256):getBackGroundColorOpacity()",
         "255 0"},
        {"local t = ktui.Text:create() return t:setString(12):getString() .. '/' .. "
         "t:setString(nil):getString() .. '/' .. t:setFontSize(12.5):getFontSize()",
         "12//12"},
    });
}

// Pins the error texts to the character, since their endings differ between functions, and then
// checks that a refused call left the object as it was.
TEST_F(UiBindingTest, RefusedCallsRaiseTheirExactTextsAndChangeNothing)
{
    registerUi();
    // Gives the widget a position percent that differs from zero and a colour whose green is 0, so
    // that a refused call that still took effect would show up in the values read at the end.
    run("w = ktui.Widget:create() w:setPositionPercent({x = 0.5, y = 0.5}) "
        "layout = ktui.Layout:create() red = {r = 255, g = 0, b = 0}");
    // A wrong type in a function with one form gives "invalid arguments", and a wrong count gives
    // the count text. The count leaves out self, so calling create with a dot and nothing in the
    // brackets gives 0 - 1 = -1. A function with several forms answers with a count even if the
    // type was at fault: updateSizeAndPosition(5) reports 1 although it takes one table. Self is
    // checked by class as well, so a layout parameter is refused where a widget is needed. Line
    // ends are written here as a backslash and an n.
    expectShownErrors({
        {"w:setEnabled(0)", "invalid arguments in function 'lua_kite_ui_Widget_setEnabled'"},
        {"w:setEnabled(true, 1)",
         "ktui.Widget:setEnabled has wrong number of arguments: 2, was expecting 1 \\n"},
        {"w:setPositionPercent('x')",
         "invalid arguments in function 'lua_kite_ui_Widget_setPositionPercent'"},
        {"ktui.Widget:create(1)",
         "ktui.Widget:create has wrong number of arguments: 1, was expecting 0\\n "},
        {"ktui.Widget.create()",
         "ktui.Widget:create has wrong number of arguments: -1, was expecting 0\\n "},
        {"ktui.Widget:new(1)",
         "ktui.Widget:Widget has wrong number of arguments: 1, was expecting 0 \\n"},
        {"ktui.Button:create('a', 'b', 'c', 0, 5)",
         "ktui.Button:create has wrong number of arguments: 5, was expecting 0"},
        {"ktui.Scale9Sprite:create('a', 'b')",
         "ktui.Scale9Sprite:create has wrong number of arguments: 2, was expecting 1"},
        {"ktui.Scale9Sprite:create():init(nil, {}, true, {}, {})",
         "ktui.Scale9Sprite:init has wrong number of arguments: 5, was expecting 6 \\n"},
        {"ktui.Helper:getSubStringOfUTF8String('a', 0)",
         "ktui.Helper:getSubStringOfUTF8String has wrong number of arguments: 2, was expecting "
         "3\\n "},
        {"w:updateSizeAndPosition(5)",
         "ktui.Widget:updateSizeAndPosition has wrong number of arguments: 1, was expecting 0 \\n"},
        {"w:findNextFocusedWidget('left', nil)",
         "invalid arguments in function 'lua_kite_ui_Widget_findNextFocusedWidget'"},
        {"layout:setBackGroundColor(red, 5)",
         "ktui.Layout:setBackGroundColor has wrong number of arguments: 2, was expecting 1 \\n"},
        {"ktui.Widget.setEnabled(5, true)",
         "invalid 'self' in function 'lua_kite_ui_Widget_setEnabled'"},
        {"ktui.Widget.setEnabled(ktui.LinearLayoutParameter:create(), true)",
         "invalid 'self' in function 'lua_kite_ui_Widget_setEnabled'"},
    });
    // The widget is still enabled and its percent is still 0.5. The layout's green is still 255,
    // its starting value; had the refused call applied red, it would read 0.
    expectResults({
        {"return tostring(w:isEnabled()) .. ' ' .. w:getPositionPercent().x", "true 0.5"},
        {"return layout:getBackGroundColor().g", "255"},
    });
}

// Builds the chunk by hand rather than through run, because the test needs control of the chunk
// name and of the line breaks that the reported position depends on.
TEST_F(UiBindingTest, ErrorsCarryThePositionOfTheCallingScriptLine)
{
    registerUi();
    // The faulty call stands on the third line of the chunk. The inner pcall catches the error and
    // the chunk returns the message as a plain value, so the outer call succeeds with one result.
    const char* chunk = "local ok, message = pcall(function()\n"
                        "    local w = ktui.Widget:create()\n"
                        "    w:setEnabled(0)\n"
                        "end)\n"
                        "return message";
    // A chunk name that starts with '=' is used by Lua as it stands without the sign, so positions
    // read "game:3:" and not a quoted piece of the source.
    ASSERT_EQ(luaL_loadbuffer(L, chunk, std::string(chunk).size(), "=game"), 0);
    // Asks for one result, which leaves the message on top of the stack. The assertion stops the
    // test if the chunk itself fails, since the value on top would then be a different error.
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    // The text is compared while the string is still on the stack, because Lua may collect it once
    // it is popped.
    EXPECT_STREQ(lua_tostring(L, -1),
                 "game:3: invalid arguments in function 'lua_kite_ui_Widget_setEnabled'");
    // Empties the stack so the message does not stay behind for the code that runs after the test
    // body.
    lua_settop(L, 0);
}

// A Lua variable alone does not own a widget. What new returns is let go at the end of the frame,
// unless the script calls retain or the widget is given to something that holds it.
TEST_F(UiBindingTest, AWidgetMadeByNewDiesWithTheFrameUnlessKept)
{
    registerUi();
    // Two widgets made the same way, differing just in the retain, so what happens after the frame
    // can be put down to that call.
    run("fresh = ktui.Widget:new() kept = ktui.Widget:new() kept:retain()");
    // Also tells the two ways of making a widget apart: one from new still has the content-size
    // flag off, while create turns it on. No frame may pass before this check, or the first widget
    // would be gone.
    expectResults({
        {"return tolua.type(fresh) .. ' ' .. tostring(fresh:isIgnoreContentAdaptWithSize())",
         "ktui.Widget false"},
        {"return ktui.Widget:create():isIgnoreContentAdaptWithSize()", "true"},
    });
    // Ends the frame in which both widgets were made, which drops the one that nobody retained.
    stepFrames(1);
    // The global still holds a value after the object has died. Its method is still found, and it
    // is the binding's check of self that refuses the call; a nil global would have failed earlier
    // with Lua's own indexing error.
    expectShownErrors({
        {"fresh:setEnabled(true)", "invalid 'self' in function 'lua_kite_ui_Widget_setEnabled'"},
    });
    EXPECT_EQ(eval("return kept:setEnabled(false):isEnabled()"), "false");
    // Pairs with the retain above; without it the widget would keep a reference that no one gives
    // back.
    run("kept:release()");
}

// Covers one function with two forms, chosen by whether an argument is given, and then the results
// of class-level calls and of focus lookups on a widget without a parent.
TEST_F(UiBindingTest, UpdateSizeAndPositionTakesAParentSizeOrThePartsOwn)
{
    registerUi();
    // With a size percent of 0.5 by 0.5, a given parent size of 200 x 100 yields 100 x 50. The
    // content-size flag is switched off first because create leaves it on. Without an argument, a
    // widget that has no parent keeps its 3 x 4 size and its place at 5,6. In the line reading s,
    // x and y, getPosition stands last so that both of its results are kept. A setter called on
    // the class returns the class table itself.
    expectResults({
        {"local w = ktui.Widget:create() w:ignoreContentAdaptWithSize(false) w:setSizeType(1) "
         "w:setSizePercent({x = 0.5, y = 0.5}) "
         "w:updateSizeAndPosition({width = 200, height = 100}) "
         "local s = w:getContentSize() return s.width .. 'x' .. s.height",
         "100x50"},
        {"local w = ktui.Widget:create() w:setContentSize({width = 3, height = 4}) "
         "w:setPosition(5, 6) local same = rawequal(w:updateSizeAndPosition(), w) "
         "local s, x, y = w:getContentSize(), w:getPosition() "
         "return tostring(same) .. ' ' .. s.width .. 'x' .. s.height .. ' ' .. x .. ',' .. y",
         "true 3x4 5,6"},
        {"return rawequal(ktui.Widget:enableDpadNavigation(false), ktui.Widget)", "true"},
        {"local w = ktui.Widget:create() "
         "return tostring(w:findNextFocusedWidget(0, nil)) .. ' ' .. "
         "tostring(rawequal(w:findNextFocusedWidget(1, w), w))",
         "nil true"},
    });
}

// Two things are checked together: an object handed to Lua is typed by its real class rather than
// by the declared return type, and a base class function called on a derived object runs the
// derived behaviour.
TEST_F(UiBindingTest, ObjectsComeBackUnderTheirOwnClassesAndVirtualsReachOverrides)
{
    registerUi();
    // The title gives the button a label and something to recognise a copy by; several of the rows
    // below read this one button.
    run("button = ktui.Button:create('n.png') button:setTitleText('go')");
    // The functions are taken from the base table and called with a dot so that the base binding
    // is the one that runs. Widget's getVirtualRenderer returns the widget itself for a plain
    // widget but a Scale9Sprite for the button, and clone returns a Button that kept its title.
    // The rawequal checks show that an object already known to Lua comes back as the same
    // userdata, so scripts may compare objects directly.
    expectResults({
        {"local p = ktui.LinearLayoutParameter:create():setGravity(5) "
         "local c = ktui.LayoutParameter.clone(p) return tolua.type(c) .. ' ' .. c:getGravity()",
         "ktui.LinearLayoutParameter 5"},
        {"local w, p = ktui.Widget:create(), ktui.RelativeLayoutParameter:create() "
         "local before = w:getLayoutParameter() w:setLayoutParameter(p) "
         "return tostring(before) .. ' ' .. tostring(rawequal(w:getLayoutParameter(), p))",
         "nil true"},
        {"local w = ktui.Widget:create() return rawequal(w:getVirtualRenderer(), w)", "true"},
        {"return tolua.type(ktui.Widget.getVirtualRenderer(button))", "ktui.Scale9Sprite"},
        {"local c = ktui.Widget.clone(button) return tolua.type(c) .. ' ' .. c:getTitleText()",
         "ktui.Button go"},
        {"return tolua.type(ktui.Layout:createInstance())", "ktui.Layout"},
        {"return tolua.type(button:getTitleRenderer())", "kt.Label"},
    });
}

// These functions pick an engine call by the number, type and order of their arguments. The two
// pictures differ in size, 8 x 6 for the file and 4 x 3 for the frame, so the size read back tells
// which source was used.
TEST_F(UiBindingTest, LayoutButtonAndNineSliceFormsPickTheirEngineCalls)
{
    registerUi();
    run("red, blue = {r = 255, g = 0, b = 0}, {r = 0, g = 0, b = 255}");
    // A name followed by 1 is looked up as a sprite frame, giving 4x3, and the string '1' does the
    // same. One colour sets the solid colour, two set the start and end of a gradient.
    // Button.create with a dot puts the name in self's place, so no argument is counted and an
    // empty 0x0 button results. For Scale9Sprite the order decides: file then rect cuts out 4 x 2,
    // while rect then file keeps the 8 x 6 picture and uses the rect as cap insets. An empty rect
    // with a sprite frame matches leaving it out.
    expectResults({
        {"local l = ktui.Layout:create() l:setBackGroundImage('n.png') "
         "local a = l:getBackGroundImageTextureSize() l:setBackGroundImage('frame', 1) "
         "local b = l:getBackGroundImageTextureSize() "
         "return a.width .. 'x' .. a.height .. ' ' .. b.width .. 'x' .. b.height",
         "8x6 4x3"},
        {"local l = ktui.Layout:create():setBackGroundColor(red) local solid = "
         "l:getBackGroundColor() "
         "l:setBackGroundColor(red, blue) "
         "return solid.r .. ' ' .. l:getBackGroundStartColor().r .. ' ' .. "
         "l:getBackGroundEndColor().b",
         "255 255 255"},
        {"local s = ktui.Button:create('n.png'):getVirtualRendererSize() "
         "return s.width .. 'x' .. s.height",
         "8x6"},
        {"local s = ktui.Button.create('n.png'):getVirtualRendererSize() "
         "return s.width .. 'x' .. s.height",
         "0x0"},
        {"local s = ktui.Button:create():loadTextureNormal('frame', '1'):getVirtualRendererSize() "
         "return s.width .. 'x' .. s.height",
         "4x3"},
        {"local a = ktui.Scale9Sprite:create('n.png', {x = 0, y = 0, width = 4, height = 2}) "
         "local b = ktui.Scale9Sprite:create({x = 1, y = 1, width = 2, height = 2}, 'n.png') "
         "local sa, sb, cb = a:getOriginalSize(), b:getOriginalSize(), b:getCapInsets() "
         "return sa.width .. 'x' .. sa.height .. ' ' .. sb.width .. 'x' .. sb.height .. ' ' .. "
         "cb.x .. ',' .. cb.width",
         "4x2 8x6 1,2"},
        {"local frame = kt.SpriteFrameCache:getInstance():getSpriteFrame('frame') "
         "local a, b = ktui.Scale9Sprite:create(), ktui.Scale9Sprite:create() "
         "a:setSpriteFrame(frame) b:setSpriteFrame(frame, {x = 0, y = 0, width = 0, height = 0}) "
         "local ca, cb = a:getCapInsets(), b:getCapInsets() "
         "local sa, sb = a:getOriginalSize(), b:getOriginalSize() "
         "return tostring(ca.width == cb.width and ca.height == cb.height and ca.x == cb.x "
         "and sa.width == sb.width and sa.width == 4)",
         "true"},
    });
}

// The boxes differ from Layout in the layout type they start with. Their own tables hold just
// create and new, and the rest is found through the base class.
TEST_F(UiBindingTest, BoxesArePresetLayoutsWithTwoNamesEach)
{
    registerUi();
    // The name filter skips keys that begin with two underscores or a dot, which are metamethods
    // and tolua++'s own entries. The layout type reads 1 for VBox, 2 for HBox and 3 for
    // RelativeBox, and an HBox from new reads 2 as well, so the type does not depend on create. A
    // size passed to create becomes the content size. The rawequal on setLayoutType proves that
    // the function is inherited and not registered a second time.
    expectResults({
        {"return tolua.type(ktui.HBox:create()) .. ' ' .. "
         "tolua.type(ktui.VBox:create({width = 200, height = 100})) .. ' ' .. "
         "tolua.type(ktui.RelativeBox:new())",
         "ktui.HBox ktui.VBox ktui.RelativeBox"},
        {"local out = {} "
         "for _, class in ipairs({ktui.HBox, ktui.VBox, ktui.RelativeBox}) do "
         "  local found = {} "
         "  for key, value in pairs(class) do "
         "    if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' "
         "    then found[#found + 1] = key end "
         "  end "
         "  table.sort(found) out[#out + 1] = table.concat(found, ',') "
         "end return table.concat(out, ' ')",
         "create,new create,new create,new"},
        {"local b = ktui.VBox:create({width = 200, height = 100}) local s = b:getContentSize() "
         "return b:getLayoutType() .. ' ' .. s.width .. 'x' .. s.height .. ' ' .. "
         "tostring(rawequal(b.setLayoutType, ktui.Layout.setLayoutType))",
         "1 200x100 true"},
        {"local b = ktui.HBox:create({width = 30, height = 10}) local s = b:getContentSize() "
         "return b:getLayoutType() .. ' ' .. s.width .. 'x' .. s.height",
         "2 30x10"},
        {"return ktui.RelativeBox:create():getLayoutType() .. ' ' .. "
         "ktui.HBox:new():getLayoutType()",
         "3 2"},
    });
    // The number is neither of the accepted forms, nothing or a size table, so the call ends in
    // the count text even though one argument can be valid.
    expectShownErrors({
        {"ktui.HBox:create(5)",
         "ktui.HBox:create has wrong number of arguments: 1, was expecting 0"},
    });
}

// Uses a view 30 high with content 90 high, so the content can travel 60 units and the expected
// positions follow from that difference.
TEST_F(UiBindingTest, AScrollViewScrollsFromScripts)
{
    registerUi();
    // nameCount applies the same key filter as the other tests that look at class tables. The view
    // is kept in a global and added to the scene, so the rows and the later scroll call act on the
    // same object.
    run(R"(
        function nameCount(class)
            local n = 0
            for key, value in pairs(class) do
                if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' then
                    n = n + 1
                end
            end
            return n
        end
        view = ktui.ScrollView:create()
        view:setContentSize({width = 40, height = 30})
        view:setInnerContainerSize({width = 40, height = 90})
        scene:addChild(view)
    )");
    // The rows build on one another. At 100 percent the content's lower edge sits at 0; at the top
    // its y is 30 - 90 = -60. The last row switches to direction 3 and widens the content to 100,
    // so x can travel 40 - 100 = -60. Half of that is -30, and 0 percent vertically puts y back at
    // -60.
    expectResults({
        {"return nameCount(ktui.ScrollView)", "35"},
        {"return tolua.type(view:getInnerContainer()) .. ' ' .. "
         "tolua.type(ktui.ScrollView:createInstance()) .. ' ' .. view:getDirection()",
         "ktui.Layout ktui.ScrollView 1"},
        {"local s = view:getInnerContainerSize() return s.width .. 'x' .. s.height", "40x90"},
        {"view:jumpToPercentVertical(100) return view:getInnerContainer():getPositionY()", "0"},
        // nil attenuates nothing; a time of 0 lands at once.
        {"view:scrollToTop(0, nil) return view:getInnerContainer():getPositionY()", "-60"},
        {"view:setDirection(3):setInnerContainerSize({width = 100, height = 90}) "
         "view:jumpToPercentBothDirection({x = 50, y = 0}) "
         "local p = view:getInnerContainer() return p:getPositionX() .. ' ' .. p:getPositionY()",
         "-30 -60"},
    });
    // The time and the flag after it must both be given: leaving out the last argument is an
    // error, while passing nil for it is accepted, as the scroll call below does.
    expectShownErrors({
        {"view:scrollToTop(1)",
         "ktui.ScrollView:scrollToTop has wrong number of arguments: 1, was expecting 2 \\n"},
        {"view:scrollToPercentVertical(50, 1)",
         "ktui.ScrollView:scrollToPercentVertical has wrong number of arguments: 2, was "
         "expecting 3 \\n"},
    });
    run("view:scrollToTop(1, nil)");
    stepFrames(6);
    EXPECT_EQ(eval("return view:getInnerContainer():getPositionY() < -30"), "true");
}

// Covers what scripts get from containers: tables of widgets, lookups with indices out of range,
// and inserts that the container turns down without an error.
TEST_F(UiBindingTest, ListsAndPagesHandTheirWidgetsToScripts)
{
    registerUi();
    // A widget of a class scripts have no type for.
    class Unnamed : public ui::Widget
    {};
    // Made in C++ because no script can create this class. Autorelease gives up the reference from
    // new, so the object depends on the current frame until the list takes it, and no frame is
    // stepped in between.
    auto* unnamed = new Unnamed();
    unnamed->init();
    unnamed->autorelease();
    run(R"(
        list = ktui.ListView:create()
        list:setContentSize({width = 64, height = 48})
        pages = ktui.PageView:create()
        pages:setContentSize({width = 64, height = 48})
    )");
    // The empty list is read before anything is pushed, and it gives an empty table rather than
    // nil.
    expectResults({
        {"return #list:getItems()", "0"},
        {"local n = 0 for key, value in pairs(ktui.ListView) do "
         "  if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' "
         "  then n = n + 1 end end "
         "local m = 0 for key, value in pairs(ktui.PageView) do "
         "  if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' "
         "  then m = m + 1 end end return n .. ' ' .. m",
         // The 22 generated names and the hand-written addScrollViewEventListener.
         "23 18"},
    });
    // The native pointer is needed to push the widget that scripts have no type for; the list
    // itself was made by the script and belongs to it.
    auto* list = global<ui::ListView>("list");
    ASSERT_NE(list, nullptr);
    // The unnamed widget goes between a Button and a Text on purpose. At the end it would not show
    // whether leaving it out opens a hole in the Lua table.
    run("list:pushBackCustomItem(ktui.Button:create())");
    list->pushBackCustomItem(unnamed);
    run("list:pushBackCustomItem(ktui.Text:create())");
    // The table from getItems closes up over the unnamed widget: it has 2 entries, although the
    // Text still has native index 2 in a list of 3. Native indices count from 0, while the Lua
    // table counts from 1. An unknown or nil item has index -1, an index outside the list gives
    // nil, and a nil insert changes nothing. A page inserted twice counts once. Adding to the
    // missing page 3 does nothing with false; with true it appends one page, at index 1 and not 3,
    // with the view's width of 64.
    expectResults({
        {"local items = list:getItems() return #items .. ' ' .. tolua.type(items[1]) .. ' ' .. "
         "tolua.type(items[2]) .. ' ' .. tostring(items[3])",
         "2 ktui.Button ktui.Text nil"},
        {"return list:getIndex(nil) .. ' ' .. list:getIndex(ktui.Widget:create()) .. ' ' .. "
         "tostring(list:getItem(-1)) .. ' ' .. tostring(list:getItem(3)) .. ' ' .. "
         "list:getIndex(list:getItem(2))",
         "-1 -1 nil nil 2"},
        {"list:insertCustomItem(nil, 0) return #list:getItems()", "2"},
        {"local p = ktui.Layout:create() pages:insertPage(p, 5) pages:insertPage(p, 0) "
         "return #pages:getPages()",
         "1"},
        {"pages:addWidgetToPage(ktui.Widget:create(), 3, false) local before = #pages:getPages() "
         "pages:addWidgetToPage(ktui.Widget:create(), 3, true) local last = pages:getPage(1) "
         "return before .. ' ' .. #pages:getPages() .. ' ' .. last:getContentSize().width .. ' ' "
         ".. tostring(pages:getPage(2))",
         "1 2 64 nil"},
        // Each base answers for the names it defines.
        {"local L = ktui.ListView return tostring(rawequal(L.scrollToTop, "
         "ktui.ScrollView.scrollToTop) "
         "and rawequal(L.setBackGroundColor, ktui.Layout.setBackGroundColor) "
         "and rawequal(L.setTouchEnabled, ktui.Widget.setTouchEnabled) "
         "and rawequal(L.addProtectedChild, kt.ProtectedNode.addProtectedChild) "
         "and rawequal(L.setPosition, kt.Node.setPosition) and rawequal(L.retain, kt.Ref.retain))",
         "true"},
    });
    // The index has no default, so an insert without one is refused.
    expectShownErrors({
        {"list:insertCustomItem(ktui.Widget:create())",
         "ktui.ListView:insertCustomItem has wrong number of arguments: 1, was expecting 2 \\n"},
    });
}

// Follows one key event from the dispatcher through the focus change and back into a Lua handler,
// which must receive both widgets as their own classes.
TEST_F(UiBindingTest, ADirectionPadKeyMovesTheFocusBetweenScriptWidgets)
{
    registerUi();
    // The handler looks up the global heard each time it runs, so the test can swap in a new table
    // later and read just what came after. The two buttons carry names so that the report shows
    // which one lost the focus and which one gained it.
    run(R"(
        heard = {}
        row = ktui.HBox:create({width = 64, height = 48})
        for _, name in ipairs({'a', 'b'}) do
            local button = ktui.Button:create()
            button:setName(name)
            row:addChild(button)
        end
        scene:addChild(row)
        listener = kt.EventListenerFocus:create()
        listener:registerScriptHandler(function(losing, gaining)
            heard[#heard + 1] = tolua.type(losing) .. ' ' .. losing:getName() .. ' > '
                .. tolua.type(gaining) .. ' ' .. gaining:getName()
        end)
        kt.Director:getInstance():getEventDispatcher():addEventListenerWithFixedPriority(listener, 1)
    )");
    // Gives the scene one frame with the row in it before the focus is asked for.
    stepFrames(1);
    // The order is part of the test. Button a takes the focus first, then heard is emptied to drop
    // whatever that request reported, and only after that is key navigation turned on and the key
    // sent. The handler's table therefore holds the effect of the key alone.
    run(R"(
        row:getChildByName('a'):requestFocus()
        heard = {}
        ktui.Widget:enableDpadNavigation(true)
        kt.Director:getInstance():getEventDispatcher():dispatchEvent(kt.EventKeyboard:new(160, false))
    )");
    // Exactly one report is expected, from a to b. Called directly on b, direction 1 with no
    // starting widget finds nothing, while direction 0 starting from b leads back to a.
    expectResults({
        {"return table.concat(heard, ', ')", "ktui.Button a > ktui.Button b"},
        {"local b = row:getChildByName('b') "
         "return tostring(b:findNextFocusedWidget(1, nil)) .. ' ' .. "
         "b:findNextFocusedWidget(0, b):getName()",
         "nil a"},
    });
    // Key navigation is switched on for the class, not for one widget, and the listener was added
    // by priority with no node attached. Neither ends with the row, so both are undone here.
    run("ktui.Widget:enableDpadNavigation(false) "
        "kt.Director:getInstance():getEventDispatcher():removeEventListener(listener)");
}

// Checks the defaults on the label underneath, since the Text bindings offer no getters for shadow
// or outline.
TEST_F(UiBindingTest, TextEffectsTakeTheirDefaults)
{
    registerUi();
    // The three texts differ in how the effect is asked for: a shadow with no arguments, a shadow
    // whose colour has no alpha field, and an outline whose colour gives its alpha in full. They
    // are neither retained nor put in a scene, and the test steps no frame before it reads them.
    run("shadowed = ktui.Text:create('a', 'DejaVu Sans', 12):enableShadow() "
        "faint = ktui.Text:create('a', 'DejaVu Sans', 12):enableShadow({r = 255, g = 0, b = 0}) "
        "outlined = ktui.Text:create('a', 'DejaVu Sans', 12):enableOutline({r = 0, g = 0, b = 255, "
        "a = 255})");
    // Reads the text behind a Lua global and clears the stack, so calls can follow one another.
    // The cast to Label relies on the renderer of a Text being a label, so this helper suits no
    // other widget.
    auto labelOf = [this](const char* global) {
        lua_getglobal(L, global);
        auto* text = static_cast<ui::Text*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return static_cast<Label*>(text->getVirtualRenderer());
    };
    Label* shadowed = labelOf("shadowed");
    EXPECT_TRUE(shadowed->isShadowEnabled());
    // With no arguments the shadow falls 2 to the right and 2 down, at full opacity.
    EXPECT_EQ(shadowed->getShadowOffset(), Size(2, -2));
    EXPECT_FLOAT_EQ(shadowed->getShadowOpacity(), 1.0f);
    // A colour table without an alpha field has alpha 0, and that value is used instead of the
    // default. Scripts that pass a shadow colour must include a = 255 to see a full shadow.
    EXPECT_FLOAT_EQ(labelOf("faint")->getShadowOpacity(), 0.0f);
    EXPECT_EQ(labelOf("outlined")->getLabelEffect(), LabelEffect::OUTLINE);
}

// These helpers are called on the class, without a widget of their own, and the rows include the
// nil inputs they accept.
TEST_F(UiBindingTest, HelpersSearchTreesAndCutTextsAndInsets)
{
    registerUi();
    // Cap insets are limited for each axis by itself. A width of 50 does not fit in 40, so x and
    // width become 0, while a height of 10 fits in 20 and keeps y at 3; in the second row both fit
    // and nothing changes. The substring counts characters, not bytes: from index 1, two
    // characters take the 2-byte and the 3-byte one, five bytes in total. The tag search looks at
    // the root before its children, so the root wins when both have tag 7. Binding a layout
    // component twice returns the first one.
    expectResults({
        {"local r = ktui.Helper:restrictCapInsetRect({x = 2, y = 3, width = 50, height = 10}, "
         "{width = 40, height = 20}) return r.x .. ',' .. r.y .. ',' .. r.width .. ',' .. r.height",
         "0,3,0,10"},
        {"local r = ktui.Helper:restrictCapInsetRect({x = 2, y = 0, width = 50, height = 0}, "
         "{width = 60, height = 5}) return r.x .. ',' .. r.y .. ',' .. r.width .. ',' .. r.height",
         "2,0,50,0"},
        {"return ktui.Helper:getSubStringOfUTF8String('a\\195\\169\\226\\130\\172b', 1, 2)",
         "\xC3\xA9\xE2\x82\xAC"},
        {"local root = ktui.Layout:create() root:setTag(7) root:addChild(ktui.Widget:create(), 0, "
         "7) "
         "return rawequal(ktui.Helper:seekWidgetByTag(root, 7), root)",
         "true"},
        {"local root, child = ktui.Layout:create(), ktui.Button:create() child:setName('ok') "
         "child:setActionTag(9) root:addChild(child) "
         "return tolua.type(ktui.Helper:seekWidgetByName(root, 'ok')) .. ' ' .. "
         "tostring(rawequal(ktui.Helper:seekActionWidgetByActionTag(root, 9), child))",
         "ktui.Button true"},
        {"return tostring(ktui.Helper:seekWidgetByName(nil, 'x'))", "nil"},
        {"return rawequal(ktui.Helper:doLayout(nil), ktui.Helper)", "true"},
        {"local n = kt.Node:create() local a = ktui.LayoutComponent:bindLayoutComponent(n) "
         "return tostring(rawequal(a, ktui.LayoutComponent:bindLayoutComponent(n))) .. ' ' .. "
         "a:setPercentWidth(0.5):getPercentWidth() .. ' ' .. tostring(rawequal(a:getOwner(), n))",
         "true 0.5 true"},
    });
}

// Covers the widgets that show a value or a text, in particular calls in which the same number
// means something else depending on how many arguments follow.
TEST_F(UiBindingTest, ValueWidgetsTakeTheirScriptForms)
{
    registerUi();
    // The page picture for the font below; its 16 x 16 size matches the scaleW and scaleH given
    // there.
    pictures.writeSolidPng("glyphs.png", 16, 16, test::kOpaqueRed);
    // Describes just the two characters 104 and 105, 'h' and 'i', and each advances by 4. The text
    // 'hi' is therefore 4 + 4 = 8 wide, which is the content width expected below.
    pictures.writeText(
        "pixel.fnt",
        "info face=\"Pixel\" size=8\n"
        "common lineHeight=8 base=8 scaleW=16 scaleH=16 pages=1\n"
        "page id=0 file=\"glyphs.png\"\n"
        "chars count=2\n"
        "char id=104 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n"
        "char id=105 x=0 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=4 page=0\n");
    // Kept in a global because both the results and the errors below use the same field.
    run("field = ktui.TextField:create()");
    // Builds the script text for a size check. It returns a std::string, and the c_str pointers
    // taken from it in the table stay valid because the temporaries last until the whole
    // expectResults call has finished.
    const auto sizeOf = [](const char* expression) {
        return std::string("local s = ") + expression
               + ":getVirtualRendererSize() return s.width .. 'x' .. s.height";
    };
    // For LoadingBar, a second argument of 1 is the percent when it stands last, so the file's 8 x
    // 6 picture is used. With a third argument, 1 selects a sprite frame and 50 becomes the
    // percent, giving 4 x 3. Slider takes the same 1 after its two names. A placeholder colour
    // without an alpha field reads back with alpha 0. The length limit is switched on and set to 3
    // before the string arrives, so 'abcdef' is cut to 'abc'.
    expectResults({
        {"return tolua.type(ktui.CheckBox:create('n.png', 'n.png'))", "ktui.CheckBox"},
        {"local b = ktui.LoadingBar:create('n.png', 1) local s = b:getVirtualRendererSize() "
         "return b:getPercent() .. ' ' .. s.width .. 'x' .. s.height",
         "1 8x6"},
        {"local b = ktui.LoadingBar:create('frame', 1, 50) local s = b:getVirtualRendererSize() "
         "return b:getPercent() .. ' ' .. s.width .. 'x' .. s.height",
         "50 4x3"},
        {"return ktui.LoadingBar:create('n.png'):setPercent('30'):getPercent()", "30"},
        {sizeOf("ktui.Slider:create('n.png', 'n.png')").c_str(), "8x6"},
        {sizeOf("ktui.Slider:create('frame', 'frame', 1)").c_str(), "4x3"},
        {"local s = ktui.Slider:create() return rawequal(s:loadSlidBallTextures('n.png'), s)",
         "true"},
        {"local t = ktui.TextBMFont:create('hi', 'pixel.fnt') "
         "return tolua.type(t) .. ' ' .. t:getString() .. ' ' .. t:getContentSize().width",
         "ktui.TextBMFont hi 8"},
        {"local t = ktui.TextAtlas:create('12', 'n.png', 4, 3, '1') "
         "return t:getString() .. ' ' .. t:getStringLength()",
         "12 2"},
        {"local c = field:setPlaceHolderColor({r = 255, g = 0, b = 0}):getPlaceHolderColor() "
         "return c.r .. ' ' .. c.g .. ' ' .. c.b .. ' ' .. c.a",
         "255 0 0 0"},
        {"return field:setMaxLengthEnabled(true):setMaxLength(3):setString('abcdef'):getString()",
         "abc"},
    });
    // Two of these texts quote the same number twice: "2, was expecting 2" for a table given as
    // percent and "1, was expecting 1" for a string given as colour. The count was right and the
    // type was not, so a test or script must not read the numbers as the cause.
    expectShownErrors({
        {"ktui.CheckBox:create('a', 'b', 'c', 'd')",
         "ktui.CheckBox:create has wrong number of arguments: 4, was expecting 2"},
        {"ktui.LoadingBar:create('n.png', {})",
         "ktui.LoadingBar:create has wrong number of arguments: 2, was expecting 2"},
        {"ktui.TextAtlas:create():setProperty('1', 'n.png', 4, 3)",
         "ktui.TextAtlas:setProperty has wrong number of arguments: 4, was expecting 5 \\n"},
        {"ktui.Slider:create():loadBarTexture()",
         "ktui.Slider:loadBarTexture has wrong number of arguments: 0, was expecting 1 \\n"},
        {"ktui.TextBMFont:create('hi')",
         "ktui.TextBMFont:create has wrong number of arguments: 1, was expecting 0"},
        {"field:setPlaceHolderColor('red')", "ktui.TextField:setPlaceHolderColor has wrong number "
                                             "of arguments: 1, was expecting 1 \\n"},
        {"ktui.TextField:create('a', 'b')",
         "ktui.TextField:create has wrong number of arguments: 2, was expecting 0"},
    });
    // Five frame names and 1: every image is a sprite frame.
    run("box = ktui.CheckBox:create():loadTextures('frame', 'frame', 'frame', 'frame', 'frame', "
        "1)");
    auto* box = native<ui::CheckBox>("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(4, 3));
    // Looks at the remaining renderers one by one, because the box's own size would not reveal an
    // image that was loaded as a file name instead of a frame.
    for (Sprite* image :
         {box->getBackGroundSelectedRenderer(), box->getFrontCrossRenderer(),
          box->getBackGroundDisabledRenderer(), box->getFrontCrossDisabledRenderer()})
        EXPECT_EQ(image->getContentSize(), Size(4, 3));
}

// Fixes the names that scripts can call. A binding that is added, dropped or spelled another way
// changes the joined list and fails the test, and so does a function moved between a class and its
// base.
TEST_F(UiBindingTest, RegisteredClassesHoldTheirNamesAndReachTheirBases)
{
    // Registers the generated bindings alone, so the lists below hold no names that the
    // hand-written module adds on top.
    register_all_kite_ui(L);
    // Function-valued keys of each class table, leaving out metamethods and tolua++'s own.
    run(R"(
        function names(class)
            local found = {}
            for key, value in pairs(class) do
                if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' then
                    found[#found + 1] = key
                end
            end
            table.sort(found)
            return table.concat(found, ' ')
        end
    )");
    // The names of each class, in sorted order: the counts and spellings scripts are written to.
    const std::vector<std::pair<const char*, const char*>> classes = {
        {"Widget",
         "clone create enableDpadNavigation findNextFocusedWidget getActionTag "
         "getBottomBoundary getCallbackName getCallbackType getCurrentFocusedWidget "
         "getCustomSize getLayoutParameter getLayoutSize getLeftBoundary getPositionPercent "
         "getPositionType getRightBoundary getSizePercent getSizeType getTopBoundary "
         "getTouchBeganPosition getTouchEndPosition getTouchMovePosition getVirtualRenderer "
         "getVirtualRendererSize getWorldPosition hitTest ignoreContentAdaptWithSize isBright "
         "isClippingParentContainsPoint isEnabled isFlippedX isFlippedY isFocusEnabled "
         "isFocused isHighlighted isIgnoreContentAdaptWithSize isLayoutComponentEnabled "
         "isPropagateTouchEvents isSwallowTouches isTouchEnabled isUnifySizeEnabled new "
         "requestFocus setActionTag setBright setBrightStyle setCallbackName setCallbackType "
         "setEnabled setFlippedX setFlippedY setFocusEnabled setFocused setHighlighted "
         "setLayoutComponentEnabled setLayoutParameter setPositionPercent setPositionType "
         "setPropagateTouchEvents setSizePercent setSizeType setSwallowTouches setTouchEnabled "
         "setUnifySizeEnabled updateSizeAndPosition"},
        {"Layout",
         "create createInstance forceDoLayout getBackGroundColor getBackGroundColorOpacity "
         "getBackGroundColorType getBackGroundColorVector getBackGroundEndColor "
         "getBackGroundImageCapInsets getBackGroundImageColor getBackGroundImageOpacity "
         "getBackGroundImageTextureSize getBackGroundStartColor getClippingType getLayoutType "
         "isBackGroundImageScale9Enabled isClippingEnabled isLoopFocus isPassFocusToChild new "
         "removeBackGroundImage requestDoLayout setBackGroundColor setBackGroundColorOpacity "
         "setBackGroundColorType setBackGroundColorVector setBackGroundImage "
         "setBackGroundImageCapInsets setBackGroundImageColor setBackGroundImageOpacity "
         "setBackGroundImageScale9Enabled setClippingEnabled setClippingType setLayoutType "
         "setLoopFocus setPassFocusToChild"},
        {"Scale9Sprite",
         "create createWithSpriteFrame createWithSpriteFrameName disableCascadeColor "
         "disableCascadeOpacity getBlendFunc getCapInsets getInsetBottom getInsetLeft "
         "getInsetRight getInsetTop getOriginalSize getPreferredSize getSprite init "
         "initWithFile initWithSpriteFrame initWithSpriteFrameName isFlippedX isFlippedY "
         "isScale9Enabled new resizableSpriteWithCapInsets setBlendFunc setCapInsets "
         "setFlippedX setFlippedY setInsetBottom setInsetLeft setInsetRight setInsetTop "
         "setPreferredSize setScale9Enabled setSpriteFrame setState updateWithSprite"},
        {"LayoutComponent",
         "bindLayoutComponent create getAnchorPosition getBottomMargin getHorizontalEdge "
         "getLeftMargin getPercentContentSize getPercentHeight getPercentWidth getPosition "
         "getPositionPercentX getPositionPercentY getRightMargin getSize getSizeHeight "
         "getSizeWidth getTopMargin getUsingPercentContentSize getVerticalEdge "
         "isPercentHeightEnabled isPercentWidthEnabled isPositionPercentXEnabled "
         "isPositionPercentYEnabled isStretchHeightEnabled isStretchWidthEnabled new "
         "refreshLayout setActiveEnabled setAnchorPosition setBottomMargin setHorizontalEdge "
         "setLeftMargin setPercentContentSize setPercentHeight setPercentHeightEnabled "
         "setPercentOnlyEnabled setPercentWidth setPercentWidthEnabled setPosition "
         "setPositionPercentX setPositionPercentXEnabled setPositionPercentY "
         "setPositionPercentYEnabled setRightMargin setSize setSizeHeight setSizeWidth "
         "setStretchHeightEnabled setStretchWidthEnabled setTopMargin "
         "setUsingPercentContentSize setVerticalEdge"},
        {"Button",
         "create createInstance getCapInsetsDisabledRenderer getCapInsetsNormalRenderer "
         "getCapInsetsPressedRenderer getTitleColor getTitleFontName getTitleFontSize "
         "getTitleRenderer getTitleText getZoomScale isScale9Enabled loadTextureDisabled "
         "loadTextureNormal loadTexturePressed loadTextures new setCapInsets "
         "setCapInsetsDisabledRenderer setCapInsetsNormalRenderer setCapInsetsPressedRenderer "
         "setPressedActionEnabled setScale9Enabled setTitleColor setTitleFontName "
         "setTitleFontSize setTitleText setZoomScale"},
        {"LayoutParameter", "clone copyProperties create createCloneInstance getLayoutType new"},
        {"LinearLayoutParameter", "create getGravity new setGravity"},
        {"ImageView",
         "create createInstance getCapInsets isScale9Enabled loadTexture new setCapInsets "
         "setScale9Enabled setTextureRect"},
        {"Helper",
         "changeLayoutSystemActiveState doLayout getSubStringOfUTF8String restrictCapInsetRect "
         "seekActionWidgetByActionTag seekWidgetByName seekWidgetByTag"},
        {"Text",
         "create createInstance disableEffect enableGlow enableOutline enableShadow "
         "getAutoRenderSize getFontName getFontSize getString getStringLength getTextAreaSize "
         "getTextColor getTextHorizontalAlignment getTextVerticalAlignment getType "
         "isTouchScaleChangeEnabled new setFontName setFontSize setString setTextAreaSize "
         "setTextColor setTextHorizontalAlignment setTextVerticalAlignment "
         "setTouchScaleChangeEnabled"},
        {"RelativeLayoutParameter",
         "create getAlign getRelativeName getRelativeToWidgetName new setAlign setRelativeName "
         "setRelativeToWidgetName"},
        {"CheckBox",
         "addEventListener create createInstance getZoomScale isSelected loadTextureBackGround "
         "loadTextureBackGroundDisabled loadTextureBackGroundSelected loadTextureFrontCross "
         "loadTextureFrontCrossDisabled loadTextures new setSelected setZoomScale"},
        {"TextAtlas", "adaptRenderers create createInstance getString getStringLength new "
                      "setProperty setString"},
        {"LoadingBar",
         "create createInstance getCapInsets getDirection getPercent isScale9Enabled loadTexture "
         "new setCapInsets setDirection setPercent setScale9Enabled"},
        {"Slider",
         "addEventListener create createInstance getCapInsetsBarRenderer "
         "getCapInsetsProgressBarRebderer getPercent getZoomScale isScale9Enabled loadBarTexture "
         "loadProgressBarTexture loadSlidBallTextureDisabled loadSlidBallTextureNormal "
         "loadSlidBallTexturePressed loadSlidBallTextures new setCapInsetProgressBarRebderer "
         "setCapInsets setCapInsetsBarRenderer setPercent setScale9Enabled setZoomScale"},
        {"TextField",
         "addEventListener attachWithIME create createInstance didNotSelectSelf getAttachWithIME "
         "getAutoRenderSize getDeleteBackward getDetachWithIME getFontName getFontSize "
         "getInsertText getMaxLength getPasswordStyleText getPlaceHolder getPlaceHolderColor "
         "getString getStringLength getTouchSize isMaxLengthEnabled isPasswordEnabled new "
         "setAttachWithIME setDeleteBackward setDetachWithIME setFontName setFontSize "
         "setInsertText setMaxLength setMaxLengthEnabled setPasswordEnabled setPasswordStyleText "
         "setPlaceHolder setPlaceHolderColor setString setTextAreaSize setTextColor "
         "setTextHorizontalAlignment setTextVerticalAlignment setTouchAreaEnabled setTouchSize"},
        {"TextBMFont", "create createInstance getString getStringLength new setFntFile setString"},
    };
    // Names are compared letter for letter in the order table.sort gives, so a new entry has to go
    // in its sorted place. The class name is attached to the check to show which table differs.
    for (const auto& [name, names] : classes)
        EXPECT_EQ(eval(std::string("return names(ktui.") + name + ")"), names) << name;
    // The first two rows pin the core classes that the widgets build on. Helper has no new, since
    // it offers just class-level functions. The rawequal rows follow the base chain: a button
    // finds setEnabled in Widget, addProtectedChild in ProtectedNode, setVisible in Node and
    // getReferenceCount in Ref, as the very same functions and not as copies.
    expectResults({
        {"return names(kt.ProtectedNode)",
         "addProtectedChild create disableCascadeColor disableCascadeOpacity "
         "getProtectedChildByTag "
         "removeAllProtectedChildren removeAllProtectedChildrenWithCleanup removeProtectedChild "
         "removeProtectedChildByTag reorderProtectedChild sortAllProtectedChildren"},
        {"return names(kt.Component)",
         "create getName getOwner init isEnabled setEnabled setName setOwner update"},
        {"return type(ktui.ScrollView) .. ' ' .. "
         "tostring(ktui.Helper.new) .. ' ' .. type(ktui.Helper.seekWidgetByName)",
         "table nil function"},
        {"return tostring(rawequal(ktui.CheckBox:create().setEnabled, ktui.Widget.setEnabled))",
         "true"},
        {"local b = ktui.Button:create() "
         "return tostring(rawequal(b.setEnabled, ktui.Widget.setEnabled) "
         "and rawequal(b.addProtectedChild, kt.ProtectedNode.addProtectedChild) "
         "and rawequal(b.setVisible, kt.Node.setVisible) "
         "and rawequal(b.getReferenceCount, kt.Ref.getReferenceCount))",
         "true"},
        {"return tostring(rawequal(ktui.RelativeLayoutParameter:create().clone, "
         "ktui.LayoutParameter.clone) and rawequal(ktui.LayoutComponent:create().getOwner, "
         "kt.Component.getOwner))",
         "true"},
    });
    // The key is the name typeid gives with GCC and Clang on Linux: each part is preceded by its
    // length, so 4kite, 2ui and 6Widget stand for kite::ui::Widget. The other map uses the bare
    // class name. Registration must fill both, and Helper has an entry too although it cannot be
    // created from scripts.
    EXPECT_EQ(luaTypeByTypeidName["N4kite2ui6WidgetE"], "ktui.Widget");
    EXPECT_EQ(luaTypeByClassName["Widget"], "ktui.Widget");
    EXPECT_EQ(luaTypeByTypeidName["N4kite2ui6HelperE"], "ktui.Helper");
}

// The widgets' two bases from the core module.
TEST_F(UiBindingTest, ProtectedChildrenAndComponentsFromScripts)
{
    // No UI module is registered in this test: both classes are already there from the fixture's
    // engine, so it also shows that they do not depend on ktui.
    run("node = kt.ProtectedNode:create() child = kt.Node:create()");
    // The count is right and the string tag is at fault, yet the count text is what comes back.
    // errorOf gives the raw message, so the line end here is a real newline, unlike in the
    // expectShownErrors tables.
    EXPECT_EQ(errorOf("node:addProtectedChild(child, 2, 'x')"),
              "kt.ProtectedNode:addProtectedChild has wrong number of arguments: 3, was expecting "
              "3 \n");
    // The child is found by tag 7 as the same userdata and has the z-order 2 it was added with.
    // Removing it by tag clears both directions: the lookup gives nil, and so does the child's
    // parent.
    expectResults({
        {"node:addProtectedChild(child, 2, 7) local c = node:getProtectedChildByTag(7) "
         "return tostring(rawequal(c, child)) .. ' ' .. c:getLocalZOrder()",
         "true 2"},
        {"node:removeProtectedChildByTag(7) return tostring(node:getProtectedChildByTag(7)) .. ' ' "
         ".. tostring(child:getParent())",
         "nil nil"},
    });
    // A component's owner is the node holding it: a script cannot point it at another node,
    // which would leave it pointing at that node once freed.
    run("component = kt.Component:create() component:retain() "
        "component:setOwner(kt.Node:create())");
    // The node passed to setOwner is held by nothing else, so this frame lets it go. The component
    // survives through its retain, and its owner can be read afterwards.
    stepFrames(1);
    // The owner is nil because the script's setOwner had no effect. addComponent sets it, a
    // setOwner naming the present holder leaves it alone, and removeComponent clears it again. The
    // update binding returns the component, like other calls without a result.
    expectResults({
        {"return tostring(component:getOwner())", "nil"},
        {"local holder = kt.Node:create() holder:addComponent(component) "
         "local held = rawequal(component:getOwner(), holder) component:setOwner(holder) "
         "local kept = rawequal(component:getOwner(), holder) holder:removeComponent(component) "
         "return tostring(held) .. ' ' .. tostring(kept) .. ' ' .. tostring(component:getOwner())",
         "true true nil"},
        {"return rawequal(component:update(0.5), component)", "true"},
    });
    // Gives back the reference taken when the component was made.
    run("component:release()");
}

// Registration may run in a state where a script already filled ktui, and it is called from C++
// code that has its own values on the stack. Both must come through unchanged.
TEST_F(UiBindingTest, RegistrationReusesAnExistingModuleTableAndLeavesTheStack)
{
    run("ktui = {marker = 'kept'}");
    // A marker below whatever registration pushes; if it popped too much, this value would be
    // missing or replaced.
    lua_pushinteger(L, 42);
    register_ui_module(L);
    // A height of 1 means that registration removed as many values as it pushed, and the 42 shows
    // that the one left is the marker.
    EXPECT_EQ(lua_gettop(L), 1);
    EXPECT_EQ(lua_tointeger(L, 1), 42);
    lua_settop(L, 0);
    // The marker is still there next to the new class, so the module was added to the existing
    // table instead of replacing it.
    EXPECT_EQ(eval("return ktui.marker .. ' ' .. type(ktui.Widget)"), "kept table");
}

// A widget from new has not gone through the set-up that create performs, so it has no label or
// sprite to draw with. Its bindings must still accept calls, as scripts can reach this state by an
// ordinary call.
TEST_F(UiBindingTest, WidgetsMadeByNewHaveNoRenderersYetNeverCrash)
{
    registerUi();
    // Setters on such a widget have nothing to write to, so the getters go on giving empty values:
    // an empty string, length 0, width 0, nil renderers and a nine-slice flag still false. The
    // setters still return the widget, which is why the chained calls run to the end.
    expectResults({
        {"local t = ktui.Text:new() t:setString('a'):setFontSize(20):enableShadow() "
         "return '[' .. t:getString() .. '] ' .. t:getStringLength() .. ' ' .. "
         "t:getAutoRenderSize().width",
         "[] 0 0"},
        {"local b = ktui.Button:new() b:setTitleText('go'):loadTextureNormal('n.png') "
         "b:setScale9Enabled(true):setTitleColor({r = 1, g = 2, b = 3}) "
         "return '[' .. b:getTitleText() .. '] ' .. tostring(b:getTitleRenderer()) .. ' ' .. "
         "tostring(b:getVirtualRenderer())",
         "[] nil nil"},
        {"local i = ktui.ImageView:new() i:loadTexture('n.png'):setScale9Enabled(true) "
         "i:setTextureRect({x = 0, y = 0, width = 1, height = 1}) "
         "return tostring(i:isScale9Enabled()) .. ' ' .. i:getVirtualRendererSize().width",
         "false 0"},
    });
    // Unready widgets in a running scene: drawn, touched and disabled without their renderers.
    run(R"(
        unready = {}
        for _, class in ipairs({ktui.Button, ktui.Text, ktui.ImageView, ktui.Layout}) do
            local w = class:new()
            w:ignoreContentAdaptWithSize(false)
            w:setContentSize({width = 64, height = 48})
            w:setPosition(32, 24)
            w:setTouchEnabled(true)
            scene:addChild(w)
            unready[#unready + 1] = w
        end
    )");
    // The first frame draws the widgets without renderers. They outlive it because the scene holds
    // them as children; the Lua table that lists them would not keep them.
    stepFrames(1);
    // A touch that begins and ends goes to the stacked widgets, which have touch enabled, so their
    // press and release handling runs without renderers as well.
    touch(test::Phase::Began, 1);
    touch(test::Phase::Ended, 1);
    // Disabling and dimming are changes of look that a finished widget would pass on to its
    // renderers. The frame after this draws the widgets in that state.
    run("for _, w in ipairs(unready) do w:setEnabled(false) w:setBright(false) end");
    stepFrames(1);
}

// Follows rich text elements from script arguments to the native list, then checks which calls are
// refused and whether the list stays intact.
TEST_F(UiBindingTest, RichTextElementsConvertOpacityAndRefuseBadIndices)
{
    registerUi();
    // The two opacities lie outside a byte on purpose, one above 255 and one below 0. Returning
    // the rich text from pushBackElement allows the second push to be chained.
    run(R"(
        red = {r = 255, g = 0, b = 0}
        rich = ktui.RichText:create()
        first = ktui.RichElementText:create(1, red, 511, 'hi', 'font', 12)
        second = ktui.RichElementText:create(2, red, -1, 'yo', 'font', 12)
        rich:pushBackElement(first):pushBackElement(second)
    )");
    auto* rich = global<ui::RichText>("rich");
    ASSERT_EQ(rich->getElements().size(), 2u);
    // Opacity keeps its low eight bits: 511 is 256 + 255 and gives 255, and -1 also gives 255. The
    // values wrap and are not held at the nearest limit, since -1 would then give 0.
    EXPECT_EQ(rich->getElements().at(0)->getOpacity(), 255);
    EXPECT_EQ(rich->getElements().at(1)->getOpacity(), 255);
    // The font size has no default, so five arguments are refused. removeElement takes one
    // argument, and a string does not fit it, hence the "1, was expecting 1".
    expectShownErrors({
        {"ktui.RichElementText:create(1, red, 255, 'hi', 'font')",
         "ktui.RichElementText:create has wrong number of arguments: 5, was expecting 6\\n "},
        {"rich:removeElement('x')",
         "ktui.RichText:removeElement has wrong number of arguments: 1, was expecting 1 \\n"},
    });
    // A nil element, and an index past the two elements present. Both calls run without a Lua
    // error, so the log and the unchanged element count are the signs that they were refused.
    for (const char* refused : {"rich:insertElement(nil, 0)", "rich:insertElement(first, 5)"})
    {
        // Made anew in each round, so the text that is checked comes from this call and not from
        // the one before.
        test::LogCapture log;
        run(refused);
        EXPECT_NE(log.text(), "") << refused;
        EXPECT_EQ(rich->getElements().size(), 2u) << refused;
    }
    // Removes by position, counted from 0, so the first element goes and 'yo' is the one left.
    run("rich:removeElement(0)");
    ASSERT_EQ(rich->getElements().size(), 1u);
    // The cast holds because both elements pushed in this test are RichElementText objects.
    EXPECT_EQ(static_cast<ui::RichElementText*>(rich->getElements().at(0))->getText(), "yo");
    // A custom element needs a node: with nil, create returns nil to the script instead of an
    // element without content.
    expectResults({
        {"return tolua.type(ktui.RichElementImage:create(0, red, 255, 'n.png')) .. ' ' .. "
         "tolua.type(ktui.RichElementCustomNode:create(0, red, 255, kt.Node:create())) .. ' ' .. "
         "tostring(ktui.RichElementCustomNode:create(0, red, 255, nil))",
         "ktui.RichElementImage ktui.RichElementCustomNode nil"},
    });
    // The number in front of the name is its length, 15 letters for RichElementText, so a renamed
    // class needs a new key here.
    EXPECT_EQ(luaTypeByTypeidName["N4kite2ui15RichElementTextE"], "ktui.RichElementText");
    // The class tables hold exactly the names scripts are written to.
    expectResults({
        {"local counts = {} "
         "for _, name in ipairs({'RichElement', 'RichElementText', 'RichElementImage', "
         "    'RichElementCustomNode', 'RichText', 'EditBox'}) do "
         "  local n = 0 "
         "  for key, value in pairs(ktui[name]) do "
         "    if type(value) == 'function' and key:sub(1, 2) ~= '__' and key:sub(1, 1) ~= '.' "
         "    then n = n + 1 end "
         "  end "
         "  counts[#counts + 1] = n "
         "end "
         "return table.concat(counts, ' ')",
         "2 3 3 3 7 28"},
    });
}

// Goes from the script-facing box down to the Linux field behind it, and then back up from typed
// text to the Lua handler.
TEST_F(UiBindingTest, EditBoxEntriesReachThePlatformPartAndTheHandler)
{
    registerUi();
    // Size stays a global because later rows make more boxes with it. The font colour leaves out
    // alpha so that the native value shows how the missing field is filled.
    run(R"(
        size = {width = 200, height = 40}
        box = ktui.EditBox:create(size, ktui.Scale9Sprite:create('n.png'))
        box:setFontColor({r = 255, g = 0, b = 0})
        box:setInputMode(7)
        scene:addChild(box)
    )");
    auto* box = global<ui::EditBox>("box");
    ASSERT_NE(box, nullptr);
    // The missing alpha arrives as 0, the same rule that holds for other colour tables passed from
    // scripts.
    EXPECT_EQ(box->getFontColor(), Color4B(255, 0, 0, 0));
    // The cast is unchecked and ties this test to Linux, where the box's platform part is an
    // EditBoxImplLinux.
    auto* impl = static_cast<ui::EditBoxImplLinux*>(box->getImpl());
    // Input mode 7 is expected to give keyboard type 0 on the platform field.
    EXPECT_EQ(impl->getField()->keyboardType, 0);
    // An empty table does not pass as keyboard information. In the handler's error text, the two
    // spaces before "has" are part of the message and must be kept for the comparison to match.
    expectShownErrors({
        {"box:keyboardDidShow({})",
         "invalid arguments in function 'lua_kite_ui_EditBox_keyboardDidShow'"},
        {"box:keyboardWillHide({})",
         "invalid arguments in function 'lua_kite_ui_EditBox_keyboardWillHide'"},
        {"box:keyboardDidShow()",
         "ktui.EditBox:keyboardDidShow has wrong number of arguments: 0, was expecting 1 \\n"},
        {"ktui.EditBox:create(size)",
         "ktui.EditBox:create has wrong number of arguments: 1, was expecting 2"},
        {"box:registerScriptEditBoxHandler(print, 2)",
         "ktui.EditBox:registerScriptEditBoxHandler function of EditBox  has wrong number of "
         "arguments: 2, was expecting 1\\n"},
    });
    // A file name gives true. With 1 added, the same name is looked up as a sprite frame, and as
    // the one frame added is called 'frame', the result is false. When the background is missing
    // or nil, create returns nil, so a script has to check the result before using the box.
    expectResults({
        {"local b = ktui.EditBox:new() "
         "return tostring(b:initWithSizeAndBackgroundSprite(size, 'n.png')) .. ' ' .. "
         "tostring(ktui.EditBox:new():initWithSizeAndBackgroundSprite(size, 'n.png', 1)) .. ' ' .. "
         "tostring(ktui.EditBox:create(size, 'missing.png')) .. ' ' .. "
         "tostring(ktui.EditBox:create(size, nil))",
         "true false nil nil"},
    });

    // The handler notes the event name, the sender's class and whether the sender is the very same
    // userdata as box. It is registered before touchDownAction so that the event that opens the
    // editing is recorded too.
    run(R"(
        got = {}
        box:registerScriptEditBoxHandler(function(name, sender)
            got[#got + 1] = name .. ':' .. tolua.type(sender) .. ':' .. tostring(sender == box)
        end)
        box:touchDownAction(box, 2)
    )");
    // Plays the part of the keyboard. The letter changes the text, and the newline ends the
    // editing without becoming part of it.
    KTEAGLViewTextInput::shared().insertText("a\n");
    // One touch and two characters give four events in this order: began, changed, ended, return.
    // The text is just 'a'. The handler is stored as a number above 0 while registered, and 0
    // means that there is none.
    expectResults({
        {"return table.concat(got, ' ')",
         "began:ktui.EditBox:true changed:ktui.EditBox:true ended:ktui.EditBox:true "
         "return:ktui.EditBox:true"},
        {"return box:getText() .. ' ' .. tostring(box:getScriptEditBoxHandler() > 0)", "a true"},
        {"box:unregisterScriptEditBoxHandler() return box:getScriptEditBoxHandler()", "0"},
    });
}

} // namespace
} // namespace kite
