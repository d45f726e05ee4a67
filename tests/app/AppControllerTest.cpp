#include "app/AppController.h"
#include "app/LocalNotifications.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "tests/app/AppDelegateFixture.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>

#include <vector>

namespace {

using kite::KTEAGLViewWindowEvent;

TEST(SDLWindowEventTest, WindowEventsOfSDLBecomeTheViewsWindowEvents)
{
    const struct
    {
        Uint32 type;
        Uint8 windowEvent;
        std::vector<KTEAGLViewWindowEvent> expected;
    } cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, {KTEAGLViewWindowEvent::FOCUS_LOST}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, {KTEAGLViewWindowEvent::FOCUS_GAINED}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, {KTEAGLViewWindowEvent::MINIMIZED}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, {KTEAGLViewWindowEvent::RESTORED}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, {KTEAGLViewWindowEvent::CLOSE}},
        {SDL_QUIT, 0, {KTEAGLViewWindowEvent::CLOSE}},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, {}},
    };
    for (const auto& c : cases)
    {
        SDL_Event event{};
        event.type = c.type;
        event.window.event = c.windowEvent;
        std::vector<KTEAGLViewWindowEvent> delivered;
        int focusLost = 0;
        kite::KTEAGLViewInput input;
        input.windowEvent = [&](KTEAGLViewWindowEvent e) { delivered.push_back(e); };
        input.focusLost = [&] { ++focusLost; };
        kite::SDLWindowView::deliverEvent(event, input, 1.0f, 1.0f, 100, 100);
        EXPECT_EQ(delivered, c.expected) << int(c.type) << "/" << int(c.windowEvent);
        // Losing the focus still ends the live touches as before.
        EXPECT_EQ(focusLost,
                  c.windowEvent == SDL_WINDOWEVENT_FOCUS_LOST && c.type == SDL_WINDOWEVENT ? 1 : 0);
    }
}

class AppControllerTest : public kite::test::AppDelegateTest
{
protected:
    AppController controller;
};

TEST_F(AppControllerTest, WindowEventsDriveTheApplicationsLifeCycle)
{
    kite::Director* director = kite::Director::getInstance();
    kite::test::LogCapture log;

    controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_LOST);
    EXPECT_TRUE(director->isPaused());
    controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_GAINED);
    EXPECT_FALSE(director->isPaused());

    // A second minimise, or a restore when not in the background, calls nothing more.
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    EXPECT_TRUE(controller.isInBackground());
    controller.handleWindowEvent(KTEAGLViewWindowEvent::RESTORED);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::RESTORED);
    EXPECT_FALSE(controller.isInBackground());
    const std::string text = log.text();
    EXPECT_EQ(text.find("pause background music"), text.rfind("pause background music"));
    EXPECT_EQ(text.find("resume background music"), text.rfind("resume background music"));
    EXPECT_NE(text.find("resume background music"), std::string::npos);

    controller.handleWindowEvent(KTEAGLViewWindowEvent::CLOSE);
    EXPECT_TRUE(controller.isQuitRequested());
    director->mainLoop();
    EXPECT_FALSE(kite::Director::exists());
}

TEST_F(AppControllerTest, ClosingInTheBackgroundStillQuits)
{
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::CLOSE);
    kite::Director::getInstance()->mainLoop();
    EXPECT_FALSE(kite::Director::exists());
}

} // namespace

TEST_F(AppControllerTest, ANotificationFiredInTheBackgroundSetsTheBadgeUntilTheForeground)
{
    kite::Director::getInstance();
    controller.watchLocalNotifications();
    LocalNotifications* notifications = LocalNotifications::getInstance();
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    notifications->schedule("away", 0, "k");
    notifications->fireDue();
    EXPECT_EQ(notifications->getBadgeNumber(), 1);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::RESTORED);
    EXPECT_EQ(notifications->getBadgeNumber(), 0);

    notifications->schedule("here", 0, "k");
    notifications->setBadgeNumber(3);
    notifications->fireDue();
    EXPECT_EQ(notifications->getBadgeNumber(), 0);
    LocalNotifications::destroyInstance();
}
