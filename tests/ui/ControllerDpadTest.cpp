/*
 * Tests the way from a game controller's direction pad to the widget focus. A virtual SDL joystick
 * is attached and opened through the connection handler; its button changes become SDL events,
 * which the window view turns into key calls on the GL view, and these reach both a keyboard
 * listener and the focus navigation. Events have to be pumped and delivered after each change, as
 * no main loop does it here. The navigation switch and the handler are shared by the whole
 * process, so the fixture resets them afterwards.
 */
#include "kite/platform/linux/GCControllerConnectionEventHandler.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerKeyboard.h"
#include "kite/ui/Button.h"
#include "kite/ui/HBox.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Log = std::vector<std::string>;

// A virtual game controller, opened by the connection handler as a real one would be, whose SDL
// events go through the window view's delivery to the shared GL view.
class ControllerDpadTest : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        // The joystick part of SDL has to be running before a virtual device can be attached; if
        // it fails, the test body is skipped.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }

    // Undoes the set-up backwards: the device and the handler go while the joystick subsystem is
    // still up, and the base fixture comes last.
    void TearDown() override
    {
        Widget::enableDpadNavigation(false);
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        GCControllerConnectionEventHandler::destroyInstance();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        WidgetScreenFixture::TearDown();
    }

    // Every button of the standard layout, so that the controller has a direction pad. As in a
    // frame, the window takes its events before the connection handler polls.
    SDL_Joystick* attachController()
    {
        // Stays at -1 unless the handler reports a connection, which tells an opened controller
        // from one that was merely attached.
        int32_t opened = -1;
        auto* handler = GCControllerConnectionEventHandler::getInstance();
        handler->observerConnection([&opened](const GCController& c) { opened = c.id; }, nullptr);
        // No axes and no hats, only buttons, so the direction pad can work through its buttons
        // alone.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        if (device < 0)
            return nullptr;
        deliverWindowEvents();
        handler->pollEvents();
        // Attaching gives a device index while the handler reports an instance id. SDL numbers
        // these separately, so the joystick is looked up by the id.
        return opened >= 0 ? SDL_JoystickFromInstanceID(opened) : nullptr;
    }

    void deliverWindowEvents()
    {
        // Only the key callback is filled in, as the test deals with no other input.
        KTEAGLViewInput input;
        input.key = [this](EventKeyboard::KeyCode code, bool pressed) {
            view()->handleKey(code, pressed);
        };
        // Moves pending device changes into SDL's queue, from which the next call takes them.
        SDL_PumpEvents();
        SDLWindowView::deliverQueuedEvents(input, 1, 1, 64, 48);
    }

    void setButton(SDL_Joystick* joystick, SDL_GameControllerButton button, bool down)
    {
        // This only stores the new state. The update that follows turns the change into an event,
        // so the order matters.
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
        SDL_JoystickUpdate();
        deliverWindowEvents();
    }

    // Negative means that nothing is attached, and TearDown then has nothing to detach.
    int device = -1;
};

TEST_F(ControllerDpadTest, TheDirectionPadPressesAndReleasesDirectionKeysThatMoveTheFocus)
{
    Log heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&heard](EventKeyboard::KeyCode code, Event*) {
        heard.push_back(std::to_string(static_cast<int>(code)) + " pressed");
    };
    keys->onKeyReleased = [&heard](EventKeyboard::KeyCode code, Event*) {
        heard.push_back(std::to_string(static_cast<int>(code)) + " released");
    };
    eventDispatcher->addEventListenerWithFixedPriority(keys, 2);

    HBox* row = HBox::create(Size(64, 48));
    for (const char* name : {"a", "b"})
    {
        Button* button = Button::create();
        button->setName(name);
        row->addChild(button);
    }
    scene->addChild(row);
    stepFrames(1);
    // Gives the navigation a starting point: moving right from the first button has to end on the
    // second.
    static_cast<Widget*>(row->getChildByName("a"))->requestFocus();
    Widget::enableDpadNavigation(true);

    SDL_Joystick* joystick = attachController();
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    // Buttons that are not on the direction pad say nothing.
    setButton(joystick, SDL_CONTROLLER_BUTTON_A, true);
    setButton(joystick, SDL_CONTROLLER_BUTTON_A, false);
    setButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // A single entry also proves that pressing and releasing the A button before it produced no
    // key.
    EXPECT_EQ(heard, Log{"160 pressed"});
    // The press leaves the focus where it was; it moves to the next button with the release.
    EXPECT_EQ(Widget::getCurrentFocusedWidget()->getName(), "a");
    setButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(heard, (Log{"160 pressed", "160 released"}));
    EXPECT_EQ(Widget::getCurrentFocusedWidget()->getName(), "b");

    // A listener with a fixed priority belongs to no node that would take it along, and its
    // callbacks refer to the local log, so it is removed before the test returns.
    eventDispatcher->removeEventListener(keys);
}

} // namespace
