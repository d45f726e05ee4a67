/*
 * Registers the extension's control classes into a live Lua engine and drives them from scripts,
 * checking results, shown errors, log lines and event callbacks. The fixture prepares the view,
 * pictures, "ktui" and a running scene, but leaves the extension itself to each test. Handlers
 * report through the Lua function `note`; a test reads the records either inside Lua from the
 * table `notes` or from C++ with notes(), which also empties them.
 */
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/generated/register_all_kite_extension.h"
#include "kite/scripting/lua-bindings/manual/register_extension_module.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/LuaStackFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/ui/controls/ColourPickerSheet.h"

#include <string>
#include <vector>

namespace kite {
namespace {

// The extension's control classes registered into the real Lua engine after "ktui", as the player
// does, on a running scene over the shared view, with a picture folder holding "n.png" (8 x 8)
// and the colour picker's sheet.
class ControlBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        pictures.writeSolidPng("n.png", 8, 8, test::kOpaqueRed);
        test::installColourPickerSheet(pictures);
        // Comes before any extension registration, since controls hand out classes of this module:
        // a button's background is a ktui.Scale9Sprite.
        register_ui_module(L);
        // `scene` and `sprite` are globals, so later chunks can use them. sprite() makes a new
        // sprite on each call, which gives a control built from three or four parts a separate
        // node for each.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            function sprite() return kt.Sprite:create('n.png') end
        )");
        stepFrames(1);
    }

    // SetUp does not call this, so that a test can also look at the generated classes without the
    // hand-written additions. Tests that use controls call it before their first script.
    void registerExtension() { register_extension_module(L); }

    // A member rather than a local of SetUp, because tests load 'n.png' by name and build the
    // colour picker after SetUp has returned.
    test::PictureFolder pictures;
};

TEST_F(ControlBindingTest, RegistrationAddsTheControlClassesBesideTheCore)
{
    // The generated registration runs with the globals table on top of the stack; lua_settop(L, 0)
    // then drops whatever is left there before scripts run.
    lua_getglobal(L, "_G");
    register_all_kite_extension(L);
    lua_settop(L, 0);
    // The long row counts the functions stored in each class's own table, because pairs does not
    // follow inheritance, and skips keys that begin with "__" or ".". The numbers stand in the
    // order of the names, 13 for Control and 7 for ControlSwitch, so a method bound or removed in
    // one class means changing that one number.
    expectResults({
        {"return tolua.type(kt.Node:create()) .. ' ' .. tolua.type(kt.Sprite:create())",
         "kt.Node kt.Sprite"},
        {"return tostring(kt.ControlButton.new) .. ' ' .. type(kt.ControlHuePicker.new)",
         "nil function"},
        {"local counts = {} "
         "for _, name in ipairs({'Control', 'ControlButton', 'ControlHuePicker', "
         "    'ControlSaturationBrightnessPicker', 'ControlColourPicker', 'ControlPotentiometer', "
         "    'ControlSlider', 'ControlStepper', 'ControlSwitch'}) do "
         "  local n = 0 "
         "  for key, value in pairs(kt[name]) do "
         "    if type(value) == 'function' and not key:find('^__') and not key:find('^%.') then n "
         "= n + 1 end "
         "  end "
         "  counts[#counts + 1] = n "
         "end "
         "return table.concat(counts, ' ')",
         "13 36 12 10 11 20 22 22 7"},
        // The hand-written handlers come with the module, not with the generated classes.
        {"return tostring(kt.Control.registerControlEventHandler)", "nil"},
        // Lua owns no helper: a class of statics has no collector.
        {"return tostring(ktui.Helper['.collector'])", "nil"},
    });
}

TEST_F(ControlBindingTest, ButtonsAreMadeAndAskedFromScripts)
{
    registerExtension();
    // A button made without arguments has an empty title but already a background. In the chained
    // row the setters return the button itself, as rawequal shows, and the state reads 1 before
    // and 4 after. A nil touch raises nothing: it counts as outside and its location is 0, 0.
    expectResults({
        {"return kt.ControlButton:create('Go', 'DejaVu Sans', 20):getCurrentTitle()", "Go"},
        {"local b = kt.ControlButton:create() "
         "return b:getCurrentTitle() .. '|' .. tolua.type(b:getBackgroundSprite())",
         "|ktui.Scale9Sprite"},
        {"local b = kt.ControlButton:create() b:setTitleForState('T', 2) return "
         "b:getTitleForState(2)",
         "T"},
        {"local b = kt.ControlButton:create() local before = b:getState() "
         "local chained = b:setEnabled(false):setVisible(true) "
         "return before .. ' ' .. b:getState() .. ' ' .. tostring(rawequal(chained, b))",
         "1 4 true"},
        {"local s = kt.ControlButton:create():getPreferredSize() "
         "return tostring(s.width) .. ' ' .. tostring(s.height)",
         "0 0"},
        {"local b = kt.ControlButton:create() local p = b:getTouchLocation(nil) "
         "return tostring(b:isTouchInside(nil)) .. ' ' .. p.x .. ' ' .. p.y",
         "false 0 0"},
        {"return tolua.type(kt.ControlButton:create('Go', 'DejaVu Sans', 20):getTitleLabel())",
         "kt.Label"},
    });
    // The doubled backslash stands for two characters, a backslash and an n, because the shown
    // text has its newline escaped. The first message names 3 arguments although create() with
    // none is accepted as well.
    expectShownErrors({
        {"kt.ControlButton:create('a', 'b')",
         "kt.ControlButton:create has wrong number of arguments: 2, was expecting 3"},
        {"kt.Control:create(1)",
         "kt.Control:create has wrong number of arguments: 1, was expecting 0\\n "},
    });
}

TEST_F(ControlBindingTest, NilObjectArgumentLogsTheConversionNotice)
{
    registerExtension();
    // Has to exist before the script runs, so that it catches the lines the call writes.
    test::LogRecorder log;
    // A nil label does not raise; the trace it leaves is in the log.
    run("kt.ControlButton:create():setTitleLabel(nil)");
    // The whole list is compared, so one extra line fails too. The notice contains a source line
    // number, and the expected text has to change whenever that number does.
    EXPECT_EQ(
        log.lines,
        (std::vector<std::string>{
            "lua: ERROR: File kite/scripting/lua-bindings/manual/LuaBasicConversions: Line: 796, "
            "Function: luaval_to_object",
            "Invalid Native Object"}));
}

TEST_F(ControlBindingTest, EventHandlersRunOncePerEventTheyAreFor)
{
    registerExtension();
    // 0x21 is 0x01 + 0x20, so a single registration covers touch-down and touch-up.
    run(R"(
        button = kt.ControlButton:create()
        button:registerControlEventHandler(function(control, event)
            note(tostring(rawequal(control, button)), event)
        end, 0x21)
    )");
    // 0x20 arrives in the handler as the plain number 32.
    expectResults({
        {"button:sendActionsForControlEvents(0x20) return table.concat(notes, ',')", "true 32"},
    });
    // Called for its side effect: it empties the records, or the "true 32" above would show up
    // again in the next comparison.
    notes();
    // Each event holds its own reference: dropping touch-down leaves touch-up working.
    run("button:unregisterControlEventHandler(0x01) button:sendActionsForControlEvents(0x21)");
    EXPECT_EQ(notes(), "true 32");
    // A mask of several events calls each handler once, with its own event.
    run(R"(
        button:registerControlEventHandler(function(_, event) note('down', event) end, 0x01)
        button:sendActionsForControlEvents(0x21)
    )");
    // 0x21 is sent as event 1 and then event 32, so the new touch-down handler notes first and the
    // older one, left with touch-up, second.
    EXPECT_EQ(notes(), "down 1\ntrue 32");
    run(R"(
        slider = kt.ControlSlider:create(sprite(), sprite(), sprite())
        slider:registerControlEventHandler(function(_, event) note('value', event) end, 256)
        slider:sendActionsForControlEvents(256)
        slider:sendActionsForControlEvents(0)
    )");
    // The second send, with mask 0, contains no event and adds no note.
    EXPECT_EQ(notes(), "value 256");
    expectShownErrors({
        {"button:registerControlEventHandler(function() end)",
         "kt.Control:registerControlEventHandler function of Control has wrong number of "
         "arguments: 1, was "
         "expecting 2\\n"},
        {"button:unregisterControlEventHandler()",
         "kt.Control:unregisterControlEventHandler function of Control  has wrong number of "
         "arguments: 0, was "
         "expecting 1\\n"},
    });
}

TEST_F(ControlBindingTest, ColourPickerPartsAndHandlersFromScripts)
{
    registerExtension();
    // A point without y is read with y = 0. In the last row hue 120 turns pure red into pure
    // green, 0 255 0. Across setColor, setHue and both slider calls a single event is noted,
    // before the colour, so the last call, whose sender is a sprite and no hue picker, sends
    // nothing.
    expectResults({
        {"local p = kt.ControlColourPicker:create() "
         "return tolua.type(p:getHuePicker()) .. ' ' .. tolua.type(p:getcolourPicker())",
         "kt.ControlHuePicker kt.ControlSaturationBrightnessPicker"},
        {"local p = kt.ControlHuePicker:new() p:initWithTargetAndPos(kt.Node:create(), {x = 10}) "
         "local s = p:getStartPos() return s.x .. ' ' .. s.y",
         "10 0"},
        {"return kt.ControlHuePicker:new():setHue(90):getHue()", "90"},
        {"local p = kt.ControlColourPicker:create() "
         "p:registerControlEventHandler(function(_, event) note('colour', event) end, 256) "
         "p:setColor({r = 255, g = 0, b = 0}) local ring = p:getHuePicker() ring:setHue(120) "
         "p:hueSliderValueChanged(ring, 256) "
         "local c = p:getColor() note(c.r, c.g, c.b) "
         "p:hueSliderValueChanged(kt.Sprite:create(), 256) "
         "return table.concat(notes, ',')",
         "colour 256,0 255 0"},
    });
    expectShownErrors({
        {"kt.ControlHuePicker:create(kt.Node:create())",
         "kt.ControlHuePicker:create has wrong number of arguments: 1, was expecting 2\\n "},
    });
}

TEST_F(ControlBindingTest, ValueControlsPickTheirOverloads)
{
    registerExtension();
    // The slider takes three file names or three or four sprites, and nils give nil rather than an
    // error. The stepper stores 5 while its handler stays silent, because false turns the sending
    // off. The distance is that of a 3-4-5 triangle.
    expectResults({
        {"return tolua.type(kt.ControlSlider:create('n.png', 'n.png', 'n.png'))",
         "kt.ControlSlider"},
        {"return tolua.type(kt.ControlSlider:create(sprite(), sprite(), sprite(), sprite()))",
         "kt.ControlSlider"},
        {"return tostring(kt.ControlSlider:create(nil, nil, nil))", "nil"},
        // One boolean switches at once, two choose the animation; the strip's tween is the
        // engine's own test.
        {"local s = kt.ControlSwitch:create(sprite(), sprite(), sprite(), sprite()) "
         "local first = tostring(s:setOn(false):isOn()) "
         "return first .. ' ' .. tostring(s:setOn(true, true):isOn())",
         "false true"},
        {"local s = kt.ControlStepper:create(sprite(), sprite()) "
         "s:registerControlEventHandler(function() note('sent') end, 256) "
         "s:setValueWithSendingEvent(5, false) return s:getValue() .. ' ' .. #notes",
         "5 0"},
        {"return kt.ControlPotentiometer:new():distanceBetweenPointAndPoint({x = 0, y = 0}, {x = "
         "3, y = 4})",
         "5"},
    });
    // These calls fail on their count. The switch accepts four sprites, as used above, but with
    // five arguments the message asks for 6. The angle is taken between two lines, which needs
    // four points, and three are given.
    expectShownErrors({
        {"kt.ControlSlider:new():initWithSprites(sprite(), sprite())",
         "kt.ControlSlider:initWithSprites has wrong number of arguments: 2, was expecting 3 \\n"},
        {"kt.ControlSwitch:create(sprite(), sprite(), sprite(), sprite(), kt.Label:create())",
         "kt.ControlSwitch:create has wrong number of arguments: 5, was expecting 6"},
        {"kt.ControlPotentiometer:new():angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_"
         "toPoint("
         "{x = 0, y = 0}, {x = 1, y = 0}, {x = 0, y = 1})",
         "kt.ControlPotentiometer:angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_"
         "toPoint has wrong "
         "number of arguments: 3, was expecting 4 \\n"},
    });
}

} // namespace
} // namespace kite
