/*
 * Checks what the light creators set, how a direction becomes a rotation and back, and when a
 * scene lists a light. The first group works on lights without a running scene, comparing vectors
 * through a shared tolerance helper. The second group runs a scene and follows one light as it
 * enters, leaves, changes trees or outlives its scene. Its fixture holds a reference of its own to
 * that light, so the tests can detach it freely. Releasing the light and walking the list
 * afterwards makes a stale entry show up as a bad read.
 */
#include "kite/scene/AmbientLight.h"
#include "kite/scene/DirectionLight.h"
#include "kite/scene/PointLight.h"
#include "kite/scene/Scene.h"
#include "kite/scene/SpotLight.h"
#include "tests/scene/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using namespace kite;

namespace {

// A tolerance of 0 asks for equal components, though -0 still passes for 0.
void expectVec3Near(const Vec3& actual, const Vec3& expected, float tolerance,
                    const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Works on its by-value copy, so the caller's vector keeps its length.
Vec3 unit(Vec3 direction)
{
    direction.normalize();
    return direction;
}

TEST(LightTest, EachKindStartsLitOnFlagOneAndNamesItsType)
{
    const Color3B& white = Color3B::WHITE;
    const struct
    {
        BaseLight* light;
        int type;
    } cases[] = {
        {DirectionLight::create(Vec3(0, 0, -1), white), 0},
        {PointLight::create(Vec3::ZERO, white, 10), 1},
        {SpotLight::create(Vec3(0, 0, -1), Vec3::ZERO, white, 0.5f, 1, 10), 2},
        {AmbientLight::create(white), 3},
    };
    // The type is compared as a number, which pins the enumerator values 0 to 3 as well as the
    // kinds.
    for (const auto& tested : cases)
    {
        EXPECT_EQ(static_cast<int>(tested.light->getLightType()), tested.type);
        EXPECT_EQ(tested.light->getIntensity(), 1.0f) << tested.type;
        EXPECT_EQ(tested.light->getLightFlag(), 1) << tested.type;
        EXPECT_TRUE(tested.light->isEnabled()) << tested.type;
    }
}

TEST(LightTest, ADirectionTurnsTheLightsMinusZAxisAlongIt)
{
    DirectionLight* ahead = DirectionLight::create(Vec3(0, 0, -1), Color3B::WHITE);
    expectVec3Near(ahead->getRotation3D(), Vec3(0, 0, 0), 0, "ahead: rotation");
    expectVec3Near(ahead->getDirection(), Vec3(0, 0, -1), 1e-6f, "ahead: direction");

    // Straight down: the yaw is the arc tangent of (-0, -0).
    DirectionLight* down = DirectionLight::create(Vec3(0, -1, 0), Color3B::WHITE);
    // A pitch of -90 degrees tips -Z onto -Y. The half turn of yaw then spins about the vertical
    // and leaves the direction as it is, which the next check confirms.
    expectVec3Near(down->getRotation3D(), Vec3(-90, -180, 0), 1e-4f, "down: rotation");
    expectVec3Near(down->getDirection(), Vec3(0, -1, 0), 1e-5f, "down: direction");

    // Spot lights turn the same way; the direction need not be a unit vector.
    for (const Vec3& direction : {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1),
                                  Vec3(1, 1, -1), Vec3(0.3f, -0.5f, 0.8f)})
    {
        const std::string what = "(" + std::to_string(direction.x) + ", "
                                 + std::to_string(direction.y) + ", " + std::to_string(direction.z)
                                 + ")";
        // The direction is read back from the rotation, so its length is lost: (1, 1, -1) returns
        // as about (0.577, 0.577, -0.577).
        expectVec3Near(DirectionLight::create(direction, Color3B::WHITE)->getDirection(),
                       unit(direction), 1e-5f, "direction light " + what);
        expectVec3Near(
            SpotLight::create(direction, Vec3::ZERO, Color3B::WHITE, 0, 0, 0)->getDirection(),
            unit(direction), 1e-5f, "spot light " + what);
    }
}

TEST(LightTest, TheWorldDirectionFollowsTheParentsTurn)
{
    Node* parent = Node::create();
    parent->setRotation3D(Vec3(0, 90, 0));
    DirectionLight* light = DirectionLight::create(Vec3(0, 0, -1), Color3B::WHITE);
    parent->addChild(light);

    // The light's own direction is relative to its parent and does not change with the parent's
    // turn.
    expectVec3Near(light->getDirection(), Vec3(0, 0, -1), 1e-6f, "in the parent");
    Vec3 turned;
    // transformVector leaves out translation, so only the parent's turn acts on the direction.
    parent->getNodeToWorldTransform().transformVector(light->getDirection(), &turned);
    expectVec3Near(light->getDirectionInWorld(), turned, 1e-6f, "in the world");
    // A quarter turn about y takes -Z onto the x axis.
    EXPECT_NEAR(std::fabs(light->getDirectionInWorld().x), 1, 1e-6f);
}

TEST(LightTest, CreatorsApplyTheirArguments)
{
    const Color3B orange(255, 128, 0);
    PointLight* point = PointLight::create(Vec3(1, 2, 3), orange, 40);
    EXPECT_EQ(point->getPosition3D(), Vec3(1, 2, 3));
    EXPECT_EQ(point->getColor(), orange);
    EXPECT_EQ(point->getRange(), 40);

    SpotLight* spot = SpotLight::create(Vec3(1, 0, 0), Vec3(4, 5, 6), orange, 0.5f, 0.75f, 90);
    expectVec3Near(spot->getDirection(), Vec3(1, 0, 0), 1e-6f, "spot direction");
    EXPECT_EQ(spot->getPosition3D(), Vec3(4, 5, 6));
    EXPECT_EQ(spot->getColor(), orange);
    EXPECT_EQ(spot->getInnerAngle(), 0.5f);
    // Angles are in radians: cos(0.5) is about 0.8776, while 0.5 degrees would give nearly 1.
    EXPECT_NEAR(spot->getCosInnerAngle(), 0.8776f, 1e-4f);
    EXPECT_EQ(spot->getOuterAngle(), 0.75f);
    EXPECT_NEAR(spot->getCosOuterAngle(), std::cos(0.75f), 1e-6f);
    EXPECT_EQ(spot->getRange(), 90);
    // The cosine must follow a later setter call and not keep the creator's value.
    spot->setInnerAngle(0);
    EXPECT_EQ(spot->getCosInnerAngle(), 1);

    EXPECT_EQ(AmbientLight::create(orange)->getColor(), orange);
    EXPECT_EQ(DirectionLight::create(Vec3(0, 0, -1), orange)->getColor(), orange);
}

// A running scene with a node under it; each case ends by releasing its light and walking the list
// it was in, which the address sanitizer checks.
class SceneLightsTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        scene = Scene::create();
        holder = Node::create();
        scene->addChild(holder);
        runWithScene(scene);
        stepFrames(1);
        // If this fails, SetUp returns before the light exists and `light` stays null.
        ASSERT_TRUE(holder->isRunning());
        light = PointLight::create(Vec3::ZERO, Color3B::WHITE, 10);
        // The fixture's own reference keeps the light alive while tests remove it from its parent,
        // free that parent or step frames that drain the pool.
        light->retain();
    }

    void TearDown() override
    {
        // `light` is null when a test has already released it or SetUp stopped early. The walk
        // comes before the base teardown because it still needs the scene.
        if (light)
            releaseAndWalk(scene);
        SceneWithoutDirector::TearDown();
    }

    // Counts entries instead of looking for one, so a light listed twice is noticed.
    long timesListed(const Scene* listing) const
    {
        const std::vector<BaseLight*>& lights = listing->getLights();
        return std::count(lights.begin(), lights.end(), light);
    }

    // Frees the light and reads every entry the scene still lists.
    void releaseAndWalk(Scene* listing)
    {
        light->release();
        // Cleared so that TearDown does not release the same reference again.
        light = nullptr;
        // The comparison is there to make the loop read each listed light; a dangling entry would
        // be touched here.
        for (BaseLight* listed : listing->getLights())
            EXPECT_GE(static_cast<int>(listed->getLightType()), 0);
    }

    Scene* scene = nullptr;
    Node* holder = nullptr;
    BaseLight* light = nullptr;
};

TEST_F(SceneLightsTest, ALightUnderTheRunningSceneIsListedOnceUntilItLeaves)
{
    holder->addChild(light);
    EXPECT_EQ(timesListed(scene), 1);
    // Entering again with no exit between keeps the one entry.
    light->onEnter();
    EXPECT_EQ(timesListed(scene), 1);

    light->removeFromParent();
    EXPECT_EQ(timesListed(scene), 0);

    holder->addChild(light);
    // The light is not removed itself; it leaves because the exit reaches the whole subtree below
    // `holder`.
    holder->removeFromParent();
    EXPECT_EQ(timesListed(scene), 0) << "removing the parent takes the light out too";
}

TEST_F(SceneLightsTest, ALightJoinsOnlyWhenItsTreeEntersTheRunningScene)
{
    Node* detached = Node::create();
    detached->addChild(light);
    EXPECT_EQ(timesListed(scene), 0);
    Scene* idle = Scene::create();
    // Membership depends on entering, not on having a scene as ancestor: `idle` was never run.
    idle->addChild(detached);
    EXPECT_EQ(timesListed(idle), 0) << "a scene that does not run enters no one";
    detached->removeFromParent();

    // Adding to a running parent enters the whole tree, so the light two levels down joins at
    // once.
    holder->addChild(detached);
    EXPECT_EQ(timesListed(scene), 1);
}

TEST_F(SceneLightsTest, ALightLeavesTheListItJoinedAfterItsSceneMovedUnderAnother)
{
    holder->addChild(light);
    Scene* other = Scene::create();
    other->addChild(scene);
    // The light's root scene is now `other`, although it is listed in `scene`. Leaving through
    // getScene() would search the wrong list and keep the entry.
    ASSERT_EQ(light->getScene(), other);

    light->removeFromParent();
    EXPECT_EQ(timesListed(scene), 0);
    EXPECT_EQ(timesListed(other), 0);
    releaseAndWalk(scene);
    // Takes the running scene out of `other` again, so that the base teardown finds it without a
    // parent.
    other->removeChild(scene, false);
}

TEST_F(SceneLightsTest, ALightOutlivingTheSceneItJoinedForgetsThatScene)
{
    // Entered by hand, as a transition enters the scene it brings in, then freed without an exit.
    Scene* entered = Scene::create();
    entered->addChild(light);
    entered->onEnter();
    ASSERT_EQ(timesListed(entered), 1);
    // Draining the pool drops the last reference to `entered`, while the light survives through
    // the fixture's reference.
    stepFrames(1);
    // Freeing the light, left to the fixture, must not reach into the freed scene's list.
}

} // namespace
