#include "tests/app/AppDelegateFixture.h"

#include "kite/platform/IMEDispatcher.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "tests/platform/SDLInputEvents.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using kite::test::deliverToView;
using kite::test::keyDownEvent;
using kite::test::textInputEvent;

// A launched game whose start script shows a text field on a window-less view and prints its
// input and character count whenever they change; typing arrives as SDL events.
class TextFieldPlayerTest : public kite::test::AppDelegateTest
{
protected:
    void SetUp() override
    {
        launch(R"(
            local scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            field = kt.TextFieldTTF:create("name?", "DejaVu Sans", 20)
            scene:addChild(field)
            field:attachWithIME()
            local shown = field:getString() .. " " .. field:getCharCount()
            scene:scheduleUpdateWithPriorityLua(function()
                local now = field:getString() .. " " .. field:getCharCount()
                if now ~= shown then
                    shown = now
                    release_print(now)
                end
            end, 0)
        )");
    }

    // Launches the game whose start script is given, on a window-less view.
    void launch(const char* startScript)
    {
        AppDelegateTest::SetUp();
        kite::test::attachHeadlessView(kite::Director::getInstance());
        writeStartScript(startScript);
        ASSERT_TRUE(application->applicationDidFinishLaunching());
        // The scene enters in the first frame; its update runs from the next.
        stepFrame();
    }

    void TearDown() override
    {
        kite::KTEAGLViewTextInput::shared().resignFirstResponder();
        AppDelegateTest::TearDown();
    }

    static void stepFrame()
    {
        kite::KTDirectorCaller::sharedDirectorCaller()->stepFrames(1, 1.0 / 60);
    }
};

TEST_F(TextFieldPlayerTest, TypedTextReachesTheScriptUntilReturnEndsTheEditing)
{
    kite::test::LogCapture log;
    EXPECT_TRUE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    deliverToView(textInputEvent("h"));
    deliverToView(textInputEvent("\xC3\xA9"));
    deliverToView(textInputEvent("llo"));
    stepFrame();
    EXPECT_TRUE(log.contains("[LUA-print] h\xC3\xA9llo 5\n")) << log.text();

    deliverToView(keyDownEvent(SDLK_BACKSPACE));
    stepFrame();
    EXPECT_TRUE(log.contains("[LUA-print] h\xC3\xA9ll 4\n")) << log.text();

    deliverToView(keyDownEvent(SDLK_RETURN));
    EXPECT_FALSE(kite::IMEDispatcher::getInstance()->isAnyDelegateAttached());
    EXPECT_FALSE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    deliverToView(textInputEvent("x"));
    stepFrame();
    EXPECT_FALSE(log.contains("h\xC3\xA9llx")) << log.text();
    EXPECT_FALSE(log.contains("[LUA ERROR]")) << log.text();
}

// The same typing into the text field widget, limited to 4 characters; the script prints every
// event the widget reports with what the field then holds. It attaches before the field enters
// the scene, so no attach is reported.
class TextFieldWidgetPlayerTest : public TextFieldPlayerTest
{
protected:
    void SetUp() override
    {
        launch(R"(
            local scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            field = ktui.TextField:create("name?", "DejaVu Sans", 20)
            field:setMaxLengthEnabled(true)
            field:setMaxLength(4)
            field:addEventListener(function(sender, event)
                release_print("event " .. event .. " " .. sender:getString())
            end)
            scene:addChild(field)
            field:attachWithIME()
        )");
    }
};

TEST_F(TextFieldWidgetPlayerTest, TypingStopsAtTheMaximumAndEveryChangeIsReported)
{
    kite::test::LogCapture log;
    EXPECT_TRUE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    for (const char* letter : {"h", "\xC3\xA9", "l", "l", "o"})
    {
        deliverToView(textInputEvent(letter));
        stepFrame();
    }
    deliverToView(keyDownEvent(SDLK_BACKSPACE));
    stepFrame();
    deliverToView(keyDownEvent(SDLK_RETURN));
    stepFrame();
    EXPECT_FALSE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    EXPECT_EQ(log.text().find("[LUA ERROR]"), std::string::npos) << log.text();
    std::string reported;
    for (const char* line : {"event 2 h", "event 2 h\xC3\xA9", "event 2 h\xC3\xA9l",
                             "event 2 h\xC3\xA9ll", "event 3 h\xC3\xA9l", "event 1 h\xC3\xA9l"})
        reported += std::string("[LUA-print] ") + line + "\n";
    EXPECT_TRUE(log.contains(reported)) << log.text();
}

// An edit box with a script handler, opened by the script; typing and Return arrive as SDL events.
// The handler prints each event with whether it came from the box, and the box's text.
class EditBoxPlayerTest : public TextFieldPlayerTest
{
protected:
    void SetUp() override
    {
        launch(R"(
            local scene = kt.Scene:create()
            kt.Director:getInstance():runWithScene(scene)
            box = ktui.EditBox:create({width = 200, height = 40}, ktui.Scale9Sprite:create())
            scene:addChild(box)
            box:registerScriptEditBoxHandler(function(name, sender)
                release_print(name .. " " .. tostring(sender == box) .. " " .. sender:getText())
            end)
        )");
    }
};

TEST_F(EditBoxPlayerTest, TheHandlerFollowsTheEditingInOrder)
{
    kite::test::LogCapture log;
    // The end of a tap opens the editing.
    kite::LuaEngine::getInstance()->executeString("box:touchDownAction(box, 2)");
    EXPECT_TRUE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    deliverToView(textInputEvent("h"));
    deliverToView(textInputEvent("i"));
    stepFrame();
    deliverToView(keyDownEvent(SDLK_RETURN));
    stepFrame();
    EXPECT_FALSE(kite::KTEAGLViewTextInput::shared().isFirstResponder());
    EXPECT_EQ(log.text().find("[LUA ERROR]"), std::string::npos) << log.text();
    std::string reported;
    for (const char* line :
         {"began true ", "changed true h", "changed true hi", "ended true hi", "return true hi"})
        reported += std::string("[LUA-print] ") + line + "\n";
    EXPECT_TRUE(log.contains(reported)) << log.text();
}

} // namespace
