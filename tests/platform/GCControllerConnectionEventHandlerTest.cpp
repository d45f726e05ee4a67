/*
 * Attaches and detaches SDL virtual controllers and checks which connection blocks the handler
 * calls. Events reach the blocks through pollEvents, so each test changes the devices, polls, and
 * then reads the journal the blocks wrote. The handler is a single shared instance, which the
 * fixture destroys after each test.
 */
#include "kite/platform/linux/GCControllerConnectionEventHandler.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite {
namespace {

using Journal = std::vector<std::string>;

// Virtual controllers stand in for real ones; SDL's joystick subsystem stays up for them.
class GCControllerConnectionEventHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError(); }
    void TearDown() override
    {
        // Destroyed while SDL's joystick subsystem is still up, and before the fixture goes, since
        // the recorder blocks point into it.
        GCControllerConnectionEventHandler::destroyInstance();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // Two axes, four buttons and no hats. Returns the device index, or a negative value on
    // failure.
    int attach() { return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0); }

    GCControllerConnectionEventHandler::Block recorder(const std::string& label)
    {
        // The label is copied, but the journal and ids are reached through this, so a block must
        // not run after its fixture is gone.
        return [this, label](const GCController& controller) {
            journal.push_back(label + " " + controller.name);
            ids.push_back(controller.id);
        };
    }

    Journal journal;
    // Filled in step with the journal: ids[i] belongs to journal[i].
    std::vector<int32_t> ids;
};

TEST_F(GCControllerConnectionEventHandlerTest, ReportsEachArrivalAndDepartureOnce)
{
    auto* handler = GCControllerConnectionEventHandler::getInstance();
    handler->observerConnection(recorder("old"), recorder("old"));
    // New blocks replace the old ones without observing twice.
    handler->observerConnection(recorder("connect"), recorder("disconnect"));
    const int device = attach();
    ASSERT_GE(device, 0) << SDL_GetError();
    handler->pollEvents();
    // An entry starting with "old" would mean the first blocks were kept, and a second entry that
    // the arrival was reported twice.
    ASSERT_EQ(journal, Journal{"connect Virtual Controller"});
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    handler->pollEvents();
    EXPECT_EQ(journal, (Journal{"connect Virtual Controller", "disconnect Virtual Controller"}));
    ASSERT_EQ(ids.size(), 2u);
    // A departure carries the id of its arrival, so a listener can match the two.
    EXPECT_EQ(ids[0], ids[1]);
}

TEST_F(GCControllerConnectionEventHandlerTest, IsQuietUntilObservedAndAfterDestruction)
{
    auto* handler = GCControllerConnectionEventHandler::getInstance();
    const int early = attach();
    handler->pollEvents();
    EXPECT_FALSE(handler->isObserving());
    SDL_JoystickDetachVirtual(early);

    handler->observerConnection(recorder("connect"), recorder("disconnect"));
    GCControllerConnectionEventHandler::destroyInstance();
    const int late = attach();
    // A new instance starts with no blocks, so those given to the destroyed one must not hear of
    // this arrival.
    auto* fresh = GCControllerConnectionEventHandler::getInstance();
    fresh->pollEvents();
    EXPECT_FALSE(fresh->isObserving());
    SDL_JoystickDetachVirtual(late);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GCControllerConnectionEventHandlerTest, ANullBlockIsSkipped)
{
    auto* handler = GCControllerConnectionEventHandler::getInstance();
    // Only the arrival block is null: the arrival passes silently, and the departure must still be
    // reported.
    handler->observerConnection(nullptr, recorder("disconnect"));
    const int device = attach();
    handler->pollEvents();
    SDL_JoystickDetachVirtual(device);
    handler->pollEvents();
    EXPECT_EQ(journal, Journal{"disconnect Virtual Controller"});
}

} // namespace
} // namespace kite
