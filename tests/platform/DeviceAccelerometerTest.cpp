/*
 * Drives the accelerometer path from a fake source to an event listener, and separately checks the
 * keep-screen-on switch against SDL. The fixture attaches its own scheduler and dispatcher to the
 * shared AccelerometerDispatcher, and each scheduler tick may then pull a reading that ends up in
 * the received list. Interval, orientation, source and enabled flag sit behind static Device calls
 * and outlive a test, so TearDown resets them before the scheduler and dispatcher are released.
 */
#include "kite/platform/Device.h"

#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerAcceleration.h"
#include "kite/events/Scheduler.h"
#include "kite/platform/linux/AccelerometerDispatcher.h"
#include "tests/support/LogCapture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kite {
namespace {

using Orientation = Device::InterfaceOrientation;

// The device's readings reach a scheduler and a dispatcher of the test's own, with no Director.
class DeviceAccelerometerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccelerometerDispatcher::shared().attach(scheduler, dispatcher);
        // The source captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        Device::setAccelerometerSource([this] {
            Acceleration reading;
            reading.x = 0.1;
            reading.y = 0.2;
            reading.z = 0.3;
            // Counts up with every reading: the first is stamped 12.5, the second 13.5, so a test
            // can tell which reading it received.
            reading.timestamp = 12.5 + readingsTaken++;
            return reading;
        });
        auto* listener = EventListenerAcceleration::create(
            [this](Acceleration* acceleration, Event*) { received.push_back(*acceleration); });
        // Events must be enabled on this new dispatcher before the first tick if readings are to
        // arrive.
        dispatcher->setEnabled(true);
        dispatcher->addEventListenerWithFixedPriority(listener, 1);
    }

    void TearDown() override
    {
        // Readings stop first, then the settings return to their starting values.
        Device::setAccelerometerEnabled(false);
        Device::setAccelerometerInterval(0.02f);
        Device::setInterfaceOrientation(Orientation::PORTRAIT);
        Device::setAccelerometerSource(nullptr);
        // Detached before the releases below, so the shared object is not left pointing at a
        // deleted scheduler or dispatcher.
        AccelerometerDispatcher::shared().attach(nullptr, nullptr);
        dispatcher->release();
        scheduler->release();
    }

    // Ticks of 0.01 s; returns the ticks after which a reading arrived.
    std::vector<int> tick(int ticks)
    {
        std::vector<int> arrivals;
        for (int i = 1; i <= ticks; ++i)
        {
            // The size is compared around one update, so a tick that brought several readings
            // would still be listed once.
            const size_t before = received.size();
            scheduler->update(0.01f);
            if (received.size() > before)
                arrivals.push_back(i);
        }
        return arrivals;
    }

    Scheduler* scheduler = new Scheduler();
    EventDispatcher* dispatcher = new EventDispatcher();
    int readingsTaken = 0;
    std::vector<Acceleration> received;
};

TEST_F(DeviceAccelerometerTest, ReadingsAreTurnedToTheInterfaceOrientation)
{
    struct Case
    {
        Orientation orientation;
        double x, y;
    };
    // The source always gives (0.1, 0.2). Upside down negates both axes; LANDSCAPE_RIGHT gives
    // (-y, x) = (-0.2, 0.1), and LANDSCAPE_LEFT the opposite, (y, -x).
    const Case cases[] = {
        {Orientation::PORTRAIT, 0.1, 0.2},
        {Orientation::PORTRAIT_UPSIDE_DOWN, -0.1, -0.2},
        {Orientation::LANDSCAPE_RIGHT, -0.2, 0.1},
        {Orientation::LANDSCAPE_LEFT, 0.2, -0.1},
    };
    Device::setAccelerometerEnabled(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.orientation));
        Device::setInterfaceOrientation(c.orientation);
        received.clear();
        // Three ticks make 0.03 s, more than the 0.02 s interval, so at least one reading arrives
        // with the new orientation.
        tick(3);
        ASSERT_FALSE(received.empty());
        EXPECT_DOUBLE_EQ(received.back().x, c.x);
        EXPECT_DOUBLE_EQ(received.back().y, c.y);
        EXPECT_DOUBLE_EQ(received.back().z, 0.3);
        // The counter has already moved past the latest reading, hence the minus one.
        EXPECT_DOUBLE_EQ(received.back().timestamp, 12.5 + readingsTaken - 1);
    }
}

TEST_F(DeviceAccelerometerTest, ReadingsFollowTheIntervalAndStopWhenDisabled)
{
    EXPECT_FLOAT_EQ(Device::getAccelerometerInterval(), 0.02f);
    Device::setAccelerometerEnabled(true);
    EXPECT_TRUE(Device::isAccelerometerEnabled());
    // At 0.02 s and 0.01 s a tick, a reading falls on every second tick.
    EXPECT_EQ(tick(6), (std::vector<int>{2, 4, 6}));

    Device::setAccelerometerInterval(0.05f);
    // The wait starts afresh with the new interval: arrivals come at the fifth and tenth tick of
    // this run.
    EXPECT_EQ(tick(10), (std::vector<int>{5, 10}));

    // Shorter than a frame: one reading per frame.
    Device::setAccelerometerInterval(0.001f);
    EXPECT_EQ(tick(3), (std::vector<int>{1, 2, 3}));

    Device::setAccelerometerEnabled(false);
    EXPECT_TRUE(tick(10).empty());
}

TEST_F(DeviceAccelerometerTest, EnablingWithoutASourceIsLoggedOnceAndBringsNothing)
{
    Device::setAccelerometerSource(nullptr);
    test::LogCapture log;
    Device::setAccelerometerEnabled(true);
    // Switching off and on again gives the message a second chance to appear; the search past the
    // first match shows that it did not.
    Device::setAccelerometerEnabled(false);
    Device::setAccelerometerEnabled(true);
    EXPECT_TRUE(tick(5).empty());
    const std::string text = log.text();
    const size_t first = text.find("no accelerometer");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no accelerometer", first + 1), std::string::npos) << text;
}

TEST(DeviceScreenTest, KeepScreenOnDrivesSDLsScreenSaver)
{
    // The dummy driver lets SDL's video start on a machine without a display. It has to be chosen
    // before the subsystem starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Device::setKeepScreenOn(true);
    EXPECT_TRUE(Device::isKeepScreenOn());
    // The two flags are opposites: keeping the screen on means the screen saver is disabled.
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Device::setKeepScreenOn(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");

    // Without SDL's video the wish is only remembered.
    Device::setKeepScreenOn(true);
    EXPECT_TRUE(Device::isKeepScreenOn());
    // The wish outlives the test, so it is withdrawn here.
    Device::setKeepScreenOn(false);
}

} // namespace
} // namespace kite
