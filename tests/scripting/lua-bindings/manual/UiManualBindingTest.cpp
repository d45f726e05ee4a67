/*
 * Checks the hand-written UI bindings by giving widgets Lua listeners, sending touches or focus
 * events and comparing what the listeners noted. The base fixture sets up a scene whose button
 * fills the view; the derived ones add value widgets or helpers for focus events. Reading the
 * notes also empties them, so each check covers only what happened since the last one. Whether a
 * binding lets go of a function is seen through the weak table, after a frame step where a widget
 * has to die first.
 */
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventFocus.h"
#include "kite/scene/Scene.h"
#include "kite/scripting/lua-bindings/manual/register_ui_module.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/ui/Widget.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"

#include <string>

namespace kite {
namespace {

// The UI module in the real Lua engine, and a running scene on the shared 64 x 48 view holding
// `button`, a button over the whole view that scripts give their listeners. `weak` holds, weakly,
// the functions a test wants to see released.
class UiManualBindingTest : public test::ManualBindingTest
{
protected:
    void SetUp() override
    {
        // The steps build on each other: the view must exist before the scene runs in it, and the
        // UI module before the script can create a button.
        ManualBindingTest::SetUp();
        attachView();
        register_ui_module(L);
        // The weak table has the functions as keys, so released is true only when every function
        // put there has been collected. One function still held is enough to make it false.
        run(R"(
            scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            button = ktui.Button:create()
            button:ignoreContentAdaptWithSize(false)
            button:setContentSize({width = 64, height = 48})
            button:setPosition(32, 24)
            scene:addChild(button)
            weak = setmetatable({}, {__mode = 'k'})
            function released()
                collectgarbage()
                return next(weak) == nil
            end
        )");
        // The scene passed to runWithScene is taken up when a frame runs, so touches sent before
        // this step would find no button.
        stepFrames(1);
    }

    void tap()
    {
        // No position is given, which works because the widget under test covers the whole view.
        touch(test::Phase::Began, 1);
        touch(test::Phase::Ended, 1);
    }
};

TEST_F(UiManualBindingTest, TouchAndClickListenersHearTheWidget)
{
    // The click listener also counts its arguments: it gets the widget alone, while a touch
    // listener gets the widget and an event number.
    run("button:addTouchEventListener(function(sender, event) "
        "  note(event, tolua.type(sender), rawequal(sender, button)) end) "
        "button:addClickEventListener(function(...) note('click', select('#', ...), "
        "  rawequal(..., button)) end)");
    tap();
    // Press is event 0 and release is event 2. The release reaches the touch listener before the
    // click listener is called.
    EXPECT_EQ(notes(), "0 ktui.Button true\n2 ktui.Button true\nclick 1 true");
}

TEST_F(UiManualBindingTest, ANewListenerReplacesTheOldAndBothGoWithTheWidget)
{
    run(R"(
        local first = function() note('first') end
        local second = function(_, event) note('second', event) end
        weak[first], weak[second] = true, true
        button:addTouchEventListener(first)
        button:addTouchEventListener(second)
    )");
    tap();
    EXPECT_EQ(notes(), "second 0\nsecond 2");
    // The second function is still in use by the button, so the table cannot be empty yet.
    EXPECT_EQ(eval("return released()"), "false");
    // The button has to lose both its parent and the script's global, and a frame has to pass,
    // before its listeners' functions can be collected.
    run("button:removeFromParent() button = nil");
    stepFrames(1);
    EXPECT_EQ(eval("return released()"), "true");
}

TEST_F(UiManualBindingTest, AScrollViewHandlerHearsTheScroll)
{
    // The button fills the view and would compete for the touches, so it is taken out. The content
    // is 200 high in a view of 48, which leaves room to scroll.
    run(R"(
        button:removeFromParent()
        view = ktui.ScrollView:create()
        view:setContentSize({width = 64, height = 48})
        view:setInnerContainerSize({width = 64, height = 200})
        scene:addChild(view)
        view:addEventListener(function(sender, event)
            note(tolua.type(sender), rawequal(sender, view), event)
        end)
    )");
    stepFrames(1);
    // A drag of 10 points with a single move, so the handler is called once, with event 4.
    touch(test::Phase::Began, 1, 32, 40);
    touch(test::Phase::Moved, 1, 32, 30);
    touch(test::Phase::Ended, 1, 32, 30);
    EXPECT_EQ(notes(), "ktui.ScrollView true 4");
    EXPECT_EQ(errorOf("view:addEventListener()"),
              "'addEventListener' function of ScrollView has wrong number of arguments: 0, was "
              "expecting 1\n");
}

TEST_F(UiManualBindingTest, ListAndPageHandlersHearTheirOwnEvents)
{
    // Six items of height 20 make 120 in a view of 48, so the list can both be tapped and
    // scrolled. The two listeners use different tags because one hears item selection and the
    // other the scrolling.
    run(R"(
        button:removeFromParent()
        list = ktui.ListView:create()
        list:setContentSize({width = 64, height = 48})
        for i = 1, 6 do
            local item = ktui.Button:create()
            item:ignoreContentAdaptWithSize(false)
            item:setContentSize({width = 64, height = 20})
            list:pushBackCustomItem(item)
        end
        scene:addChild(list)
        list:addEventListener(function(sender, event) note('f', tolua.type(sender), event) end)
        list:addScrollViewEventListener(function(sender, event) note('g', event) end)
    )");
    stepFrames(1);
    // The first layout fits the content to the items, which scrolls it.
    notes();
    // A tap 10 points from the edge lands within the first item, 20 high, and gives selection
    // start (0) and end (1) for index 0.
    touch(test::Phase::Began, 1, 32, 10);
    touch(test::Phase::Ended, 1, 32, 10);
    EXPECT_EQ(notes(), "f ktui.ListView 0\nf ktui.ListView 1");
    EXPECT_EQ(eval("return list:getCurSelectedIndex()"), "0");
    // The drag starts on an item, so the selection start is heard, but the move turns it into a
    // scroll (4) and no selection end follows.
    touch(test::Phase::Began, 2, 32, 40);
    touch(test::Phase::Moved, 2, 32, 20);
    touch(test::Phase::Ended, 2, 32, 20);
    EXPECT_EQ(notes(), "f ktui.ListView 0\ng 4");
    EXPECT_EQ(errorOf("list:addScrollViewEventListener()"),
              "'addScrollViewEventListener' function of ListView has wrong number of arguments: "
              "0, was expecting 1\n");

    run(R"(
        list:removeFromParent()
        pages = ktui.PageView:create()
        pages:setContentSize({width = 64, height = 48})
        pages:addPage(ktui.Layout:create())
        pages:addPage(ktui.Layout:create())
        scene:addChild(pages)
        pages:addEventListener(function(sender, event) note(tolua.type(sender), event) end)
    )");
    stepFrames(1);
    // The finger goes 40 points to the left on a page 64 wide, which is far enough to turn from
    // page 0 to page 1.
    touch(test::Phase::Began, 3, 50, 24);
    touch(test::Phase::Moved, 3, 10, 24);
    touch(test::Phase::Ended, 3, 10, 24);
    // The turn is animated, so the event and the new index are checked only after enough frames
    // have passed.
    stepFrames(14);
    EXPECT_EQ(notes(), "ktui.PageView 0");
    EXPECT_EQ(eval("return pages:getCurPageIndex()"), "1");
}

TEST_F(UiManualBindingTest, AListenerThatIsNoFunctionCallsNothing)
{
    // A value that is not a function raises no error; the taps that follow simply reach no script.
    // Only a wrong number of arguments is reported, as the checks below show.
    run("button:addTouchEventListener(5)");
    tap();
    EXPECT_EQ(notes(), "");
    EXPECT_EQ(errorOf("button:addTouchEventListener(print, print)"),
              "'addTouchEventListener' function of Widget has wrong number of arguments: 2, was "
              "expecting 1\n");
    EXPECT_EQ(errorOf("button:addClickEventListener()"),
              "'addClickEventListener' function of Widget has wrong number of arguments: 0, was "
              "expecting 1\n");
}

TEST_F(UiManualBindingTest, MarginsCrossAsTables)
{
    // Missing fields and text that is not a number become 0, while numeric text is converted: left
    // 1, top 'x', right '3' and bottom 4 read back as 1, 0, 3 and 4.
    expectResults({
        {"local m = ktui.LayoutParameter:create():getMargin() "
         "return m.left .. m.top .. m.right .. m.bottom",
         "0000"},
        {"local p = ktui.LinearLayoutParameter:create() p:setMargin({left = 5}) "
         "local m = p:getMargin() return m.left .. ' ' .. m.top .. ' ' .. m.right .. ' ' .. "
         "m.bottom",
         "5 0 0 0"},
        {"local p = ktui.LayoutParameter:create() p:setMargin({left = 1, top = 'x', right = '3', "
         "bottom = 4}) local m = p:getMargin() return m.left .. m.top .. m.right .. m.bottom",
         "1034"},
    });
    // The last case calls the method with a dot so that a widget can be passed in place of the
    // layout parameter, which must fail on the type of argument 1.
    expectErrors({
        {"ktui.LayoutParameter:create():setMargin()",
         "'setMargin' function of LayoutParameter has wrong number of arguments: 0, was "
         "expecting 1\n"},
        {"ktui.LayoutParameter:create():getMargin(1)",
         "'getMargin' function of LayoutParameter has wrong number of arguments: 1, was "
         "expecting 0\n"},
        {"ktui.LayoutParameter.getMargin(ktui.Widget:create())",
         "error in function 'getMargin'.\n     argument #1 is 'ktui.Widget'; "
         "'ktui.LayoutParameter' expected.\n"},
    });
}

// The value widgets' listeners, over the fixture's button: `box`, a check box over the whole view,
// and images for a slider whose 20 x 20 ball starts at the view's point (2, 24).
class ValueWidgetListenerTest : public UiManualBindingTest
{
protected:
    void SetUp() override
    {
        UiManualBindingTest::SetUp();
        pictures.writeSolidPng("bar.png", 60, 8, test::kOpaqueRed);
        pictures.writeSolidPng("ball.png", 20, 20, test::kOpaqueRed);
        run(R"(
            box = ktui.CheckBox:create()
            box:ignoreContentAdaptWithSize(false)
            box:setContentSize({width = 64, height = 48})
            box:setPosition(32, 24)
            scene:addChild(box)
        )");
        stepFrames(1);
    }

    void TearDown() override
    {
        // The text input object is shared by the whole run, so focus taken by a text field must
        // not last into the next test.
        KTEAGLViewTextInput::shared().resignFirstResponder();
        UiManualBindingTest::TearDown();
    }

    test::PictureFolder pictures;
};

TEST_F(ValueWidgetListenerTest, ACheckBoxHandlerHearsEachToggleUntilReplaced)
{
    run(R"(
        local first = function(sender, event)
            note('f', tolua.type(sender), rawequal(sender, box), event)
        end
        weak[first] = true
        box:addEventListener(first)
    )");
    // Each tap flips the box: the first selects it (event 0), the second clears it (event 1). The
    // tap after the listener is replaced selects it again, hence "g 0".
    tap();
    tap();
    EXPECT_EQ(notes(), "f ktui.CheckBox true 0\nf ktui.CheckBox true 1");
    run(R"(
        local second = function(_, event) note('g', event) end
        weak[second] = true
        box:addEventListener(second)
    )");
    tap();
    EXPECT_EQ(notes(), "g 0");
    EXPECT_EQ(eval("return released()"), "false");
    run("box:removeFromParent() box = nil");
    stepFrames(1);
    EXPECT_EQ(eval("return released()"), "true");
    EXPECT_EQ(errorOf("ktui.CheckBox:create():addEventListener(print, print)"),
              "'addEventListener' function of CheckBox has wrong number of arguments: 2, was "
              "expecting 1\n");
}

TEST_F(ValueWidgetListenerTest, SliderAndTextFieldHandlersHearTheirEvents)
{
    // The check box covers the view and would catch the touches meant for the slider, so it is
    // removed first.
    run(R"(
        box:removeFromParent()
        slider = ktui.Slider:create('bar.png', 'ball.png')
        slider:setPosition(32, 24)
        scene:addChild(slider)
        slider:addEventListener(function(sender, event)
            note('slider', tolua.type(sender), event, sender:getPercent())
        end)
        field = ktui.TextField:create()
        scene:addChild(field)
        field:addEventListener(function(sender, event) note('field', tolua.type(sender), event) end)
    )");
    stepFrames(1);
    // The bar is 60 wide and centred at 32, so it runs from x = 2 to 62. Touching 5 gives 3/60 = 5
    // percent, 20 gives 18/60 = 30, and 80 lies past the end and is held at 100. Lifting the
    // finger there adds no further event.
    touch(test::Phase::Began, 1, 5, 24);
    touch(test::Phase::Moved, 1, 20, 24);
    touch(test::Phase::Moved, 1, 80, 24);
    touch(test::Phase::Ended, 1, 80, 24);
    EXPECT_EQ(notes(), "slider ktui.Slider 0 5\nslider ktui.Slider 0 30\nslider ktui.Slider 0 100");
    run("field:attachWithIME()");
    stepFrames(1);
    EXPECT_EQ(notes(), "field ktui.TextField 0");
    EXPECT_EQ(errorOf("slider:addEventListener()"),
              "'addEventListener' function of Slider has wrong number of arguments: 0, was "
              "expecting 1\n");
    EXPECT_EQ(errorOf("field:addEventListener(print, 2)"),
              "'addEventListener' function of TextField has wrong number of arguments: 2, was "
              "expecting 1\n");
    run("field:didNotSelectSelf()");
}

// Focus listeners made by scripts, their handlers called when the engine dispatches a focus
// change from `losing` to `gaining` (either may be null).
class FocusListenerScriptTest : public UiManualBindingTest
{
protected:
    void dispatchFocus(ui::Widget* losing, ui::Widget* gaining)
    {
        // The event lives on the stack, so it must be handled before this method returns.
        // Listeners run during the dispatch, and their notes can be read right after it.
        EventFocus event(losing, gaining);
        director->getEventDispatcher()->dispatchEvent(&event);
    }

    ui::Widget* global(const char* name)
    {
        lua_getglobal(L, name);
        // The pointer is read without checking the class, so the global must really hold a widget.
        // It is not retained either: the script has to keep the widget alive, as the test below
        // does with retain.
        auto* widget = static_cast<ui::Widget*>(tolua_tousertype(L, -1, nullptr));
        lua_settop(L, 0);
        return widget;
    }
};

TEST_F(FocusListenerScriptTest, TheHandlerGetsBothWidgetsOrNil)
{
    // The widget has no parent to hold it, so the script retains it until the event has been
    // dispatched and releases it at the end.
    run(R"(
        gaining = ktui.Widget:create()
        gaining:retain()
        listener = kt.EventListenerFocus:create()
        listener:registerScriptHandler(function(losing, got)
            note(tostring(losing), tolua.type(got), rawequal(got, gaining))
        end)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    dispatchFocus(nullptr, global("gaining"));
    EXPECT_EQ(notes(), "nil ktui.Widget true");
    run("gaining:release()");
    EXPECT_EQ(errorOf("kt.EventListenerFocus:create(1)"),
              "kt.EventListenerFocus:create has wrong number of arguments: 1, was expecting 0\n");
}

TEST_F(FocusListenerScriptTest, ASecondHandlerReplacesTheFirst)
{
    run(R"(
        local first = function() note('first') end
        weak[first] = true
        listener = kt.EventListenerFocus:create()
        listener:registerScriptHandler(first)
        listener:registerScriptHandler(function() note('second') end)
        dispatcher:addEventListenerWithFixedPriority(listener, 1)
    )");
    // Both widgets may be null; the handler is still called.
    dispatchFocus(nullptr, nullptr);
    EXPECT_EQ(notes(), "second");
    // Unlike in the button test, the listener is still registered here. The first function can be
    // collected because replacing it already dropped its reference.
    EXPECT_EQ(eval("return released()"), "true");
}

TEST_F(FocusListenerScriptTest, ACloneKeepsItsHandlerAfterTheSourceDies)
{
    // The copy must hold the handler on its own account, not through the source. The bare one
    // covers cloning a listener that has no handler at all.
    run(R"(
        local source = kt.EventListenerFocus:create()
        source:registerScriptHandler(function() note('heard') end)
        copy = source:clone()
        bare = kt.EventListenerFocus:create():clone()
        dispatcher:addEventListenerWithFixedPriority(copy, 1)
    )");
    // The source was never retained: the frame's pool takes it.
    stepFrames(1);
    dispatchFocus(nullptr, nullptr);
    EXPECT_EQ(notes(), "heard");
    EXPECT_EQ(eval("return tolua.type(bare)"), "kt.EventListenerFocus");
}

} // namespace
} // namespace kite
