#include "kite/events/Scheduler.h"
#include "tests/scene/physics/PhysicsSceneFixture.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kite {
namespace {

// A physics scene the Director runs.
using DirectorPhysicsTest = test::PhysicsSceneOn<test::DirectorFixture>;

// Sixty frames of 1/60 s add exactly g to the speed of a falling body, paused or slowed or not.
TEST_F(DirectorPhysicsTest, PausedOrSlowedFramesStillStepAtFullTime)
{
    PhysicsBody* body = PhysicsBody::create();
    place(body, Vec2(32, 1000));
    const std::vector<std::function<void()>> slowdowns = {
        [this] { director->pause(); },
        [this] {
            director->resume();
            director->getScheduler()->setTimeScale(0.5f);
        }};
    for (const auto& slowDown : slowdowns)
    {
        slowDown();
        stepFrames(1);
        const float speed = body->getVelocity().y;
        stepFrames(60);
        EXPECT_NEAR(body->getVelocity().y - speed, -98, 1e-2);
    }
}

} // namespace
} // namespace kite
