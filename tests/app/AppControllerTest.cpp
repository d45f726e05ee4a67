#include "app/AppController.h"
#include "app/LocalNotifications.h"
#include "kite/audio/CDAudioManager.h"
#include "kite/audio/SimpleAudioEngine.h"
#include "kite/audio/linux/CDStreamingAudioPlayer.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "tests/app/AppDelegateFixture.h"
#include "tests/audio/AudioFixtures.h"

#include <SDL.h>

#include <cmath>
#include <functional>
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
    // Starts a second of looping music and waits until some of it has played.
    void playMusic()
    {
        const std::string music = kite::test::oggTone("controller-music.ogg", 1.0);
        KiteAudio::SimpleAudioEngine::getInstance()->playBackgroundMusic(music.c_str(), true);
        ASSERT_TRUE(kite::test::waitUntil([this] { return musicPosition() > 0.05; }));
    }
    bool musicPlaying()
    {
        return KiteAudio::SimpleAudioEngine::getInstance()->isBackgroundMusicPlaying();
    }
    double musicPosition()
    {
        return KiteAudio::CDAudioManager::sharedManager()
            ->backgroundMusic()
            ->audioSourcePlayer()
            ->currentTime();
    }
    // The device the music plays on, whose mix clock the music follows.
    kite::OpenALAdapter::Device* device()
    {
        return KiteAudio::CDAudioManager::sharedManager()->soundEngine()->openALDevice();
    }
    // What the device mixes while `call` runs: as far as music may move in it.
    double mixedDuring(const std::function<void()>& call)
    {
        const double before = kite::test::mixed(device());
        call();
        return kite::test::mixed(device()) - before;
    }

    AppController controller;
};

TEST_F(AppControllerTest, WindowEventsDriveTheApplicationsLifeCycle)
{
    kite::Director* director = kite::Director::getInstance();
    playMusic();

    controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_LOST);
    EXPECT_TRUE(director->isPaused());
    controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_GAINED);
    EXPECT_FALSE(director->isPaused());
    // Resign handling is not connected: the music plays on.
    EXPECT_TRUE(musicPlaying());

    // In the background the music rests where it was; a second minimise, or a restore when not
    // in the background, calls nothing more.
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::MINIMIZED);
    EXPECT_TRUE(controller.isInBackground());
    EXPECT_FALSE(musicPlaying());
    // Paused, the music holds its place while the device mixes on.
    const double pausedAt = musicPosition();
    ASSERT_TRUE(kite::test::mixFor(device(), 0.1));
    EXPECT_EQ(musicPosition(), pausedAt);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::RESTORED);
    controller.handleWindowEvent(KTEAGLViewWindowEvent::RESTORED);
    EXPECT_FALSE(controller.isInBackground());
    EXPECT_TRUE(musicPlaying());

    controller.handleWindowEvent(KTEAGLViewWindowEvent::CLOSE);
    EXPECT_TRUE(controller.isQuitRequested());
    director->mainLoop();
    EXPECT_FALSE(kite::Director::exists());
}

TEST_F(AppControllerTest, FocusAndCloseReachConnectedResignHandling)
{
    playMusic();
    KiteAudio::CDAudioManager::sharedManager()->setResignBehavior(1, true);
    // The place is taken as the focus goes and played on from when it comes back: the music
    // moves by what the device mixes while the two events are handled, and no more.
    double mixedInTheCalls =
        mixedDuring([&] { controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_LOST); });
    EXPECT_FALSE(musicPlaying());
    const double stoppedAt = musicPosition();
    ASSERT_TRUE(kite::test::mixFor(device(), 0.1));
    EXPECT_EQ(musicPosition(), stoppedAt);
    mixedInTheCalls +=
        mixedDuring([&] { controller.handleWindowEvent(KTEAGLViewWindowEvent::FOCUS_GAINED); });
    EXPECT_TRUE(musicPlaying());
    // A frame's rounding on top.
    EXPECT_LE(std::fabs(musicPosition() - stoppedAt), mixedInTheCalls + 1.0 / 44100);

    controller.handleWindowEvent(KTEAGLViewWindowEvent::CLOSE);
    EXPECT_FALSE(musicPlaying());
    kite::Director::getInstance()->mainLoop();
}

TEST_F(AppControllerTest, DestroyingTheApplicationEndsPlayingMusic)
{
    playMusic();
    application.reset();
    EXPECT_EQ(KiteAudio::CDAudioManager::existingManager(), nullptr);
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
