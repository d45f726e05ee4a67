// Plane, box and sphere colliders: contact tests, bounce and flow, the spin response and the flag
// observers react to.
#include "kite/particle3d/pu/PUBoxCollider.h"
#include "kite/particle3d/pu/PUParticle3DInterParticleCollider.h"
#include "kite/particle3d/pu/PUPlaneCollider.h"
#include "kite/particle3d/pu/PUSphereCollider.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <set>

namespace kite {
namespace {

// Runs colliders, mostly built from short script bodies, over hand-placed particles and compares
// position, direction and the COLLIDED flag with worked values. The fixture's run applies the
// collider for one time step but does not move the particles along their direction, so a changed
// position is the collider's own doing. Contact is judged from where a particle is and from where
// the step would take it, which is why many cases start just short of a surface.
class PUColliderTest : public test::AffectorTest
{
protected:
    static void place(PUParticle3D& particle, const Vec3& position, const Vec3& direction)
    {
        particle.position = position;
        particle.direction = direction;
    }
};

TEST_F(PUColliderTest, PlaneBouncesOrFlows)
{
    auto* plane =
        affectorFromScript<PUPlaneCollider>("PlaneCollider", "normal 0 1 0\nbouncyness 0.5");
    ASSERT_NE(plane, nullptr);
    PUParticle3D below;
    place(below, Vec3(0, -1, 0), Vec3(0, -2, 0));
    PUParticle3D above;
    place(above, Vec3(0, 5, 0), Vec3(0, -2, 0));
    run(plane, {&below, &above}, 0.1f);
    // One step's travel is 2 * 0.1 = 0.2, so the particle is set back from -1 to -0.8. Its
    // direction is mirrored to (0, 2, 0) and halved by the bouncyness.
    expectNear(below.position, Vec3(0, -0.8f, 0));
    expectNear(below.direction, Vec3(0, 1, 0));
    EXPECT_TRUE(below.hasEventFlags(PUParticle3D::COLLIDED));
    EXPECT_FALSE(above.hasEventFlags(PUParticle3D::COLLIDED));
    EXPECT_EQ(above.direction, Vec3(0, -2, 0));

    auto* flow =
        affectorFromScript<PUPlaneCollider>("PlaneCollider", "plane_collider_normal 0 1 0\n"
                                                             "collision_type flow");
    PUParticle3D landing;
    // Still above the plane, but the step would end at 0.1 - 0.2 = -0.1, and that is enough for
    // contact. Flow moves the particle to 0.3 and leaves its direction alone.
    place(landing, Vec3(0, 0.1f, 0), Vec3(0, -2, 0));
    run(flow, {&landing}, 0.1f);
    expectNear(landing.position, Vec3(0, 0.3f, 0),
               "predicted contact: pushed out along the normal");
    EXPECT_EQ(landing.direction, Vec3(0, -2, 0));

    // With a zero normal the distance to the plane is 0 everywhere. There is also nothing to
    // mirror against, so the direction keeps its sign and is only scaled by 0.5, after the usual
    // step back of 0.2.
    auto* unset = affectorFromScript<PUPlaneCollider>("PlaneCollider", "bouncyness 0.5");
    PUParticle3D anywhere;
    place(anywhere, Vec3(7, 8, 9), Vec3(2, 0, 0));
    run(unset, {&anywhere}, 0.1f);
    EXPECT_TRUE(anywhere.hasEventFlags(PUParticle3D::COLLIDED))
        << "no normal: every particle collides";
    expectNear(anywhere.position, Vec3(6.8f, 8, 9));
    expectNear(anywhere.direction, Vec3(1, 0, 0));
}

TEST_F(PUColliderTest, BoxCollidesOnTheNearestFace)
{
    struct Case
    {
        const char* body;
        Vec3 position;
        Vec3 direction;
        bool collides;
        Vec3 afterPosition;
        Vec3 afterDirection;
    };
    // An empty body gives a box reaching 50 units from the origin on each axis. A bounce sets the
    // particle back by one step's travel, 49 - 10 * 0.1 = 48, and reverses the component across
    // the nearest face. Flow sets it back too, but zeroes that component and multiplies the others
    // by minus the friction: at (0, 49.9, 0) the nearest face is on y, so (0, 4, 2) with friction
    // 0.5 becomes (0, 0, -1). With friction 0 nothing is left. An unknown collision type leaves
    // the default bounce, here slowed to half.
    const Case cases[] = {
        {"", Vec3(49, 0, 0), Vec3(10, 0, 0), true, Vec3(48, 0, 0), Vec3(-10, 0, 0)},
        {"inner_collision true", Vec3(49, 0, 0), Vec3(10, 0, 0), false, Vec3(49, 0, 0),
         Vec3(10, 0, 0)},
        {"inner_collision true", Vec3(60, 0, 0), Vec3(10, 0, 0), true, Vec3(59, 0, 0),
         Vec3(-10, 0, 0)},
        {"collision_type flow", Vec3(0, 10, 0), Vec3(3, 4, 5), true, Vec3(-0.3f, 9.6f, -0.5f),
         Vec3(0, 0, 0)},
        {"collision_type flow\nfriction 0.5", Vec3(0, 49.9f, 0), Vec3(0, 4, 2), true,
         Vec3(0, 49.5f, -0.2f), Vec3(0, 0, -1)},
        {"box_width 10\nbox_collider_height 10\nbox_depth 10", Vec3(49, 0, 0), Vec3(10, 0, 0),
         false, Vec3(49, 0, 0), Vec3(10, 0, 0)},
        {"box_width 10\nbox_height 10\nbox_depth 10", Vec3(4.5f, 0, 0), Vec3(10, 0, 0), true,
         Vec3(3.5f, 0, 0), Vec3(-10, 0, 0)},
        {"collision_type none\nbouncyness 0.5", Vec3(49, 0, 0), Vec3(10, 0, 0), true,
         Vec3(48, 0, 0), Vec3(-5, 0, 0)},
    };
    for (const Case& c : cases)
    {
        auto* box = affectorFromScript<PUBoxCollider>("BoxCollider", c.body);
        ASSERT_NE(box, nullptr) << c.body;
        PUParticle3D particle;
        place(particle, c.position, c.direction);
        run(box, {&particle}, 0.1f);
        EXPECT_EQ(particle.hasEventFlags(PUParticle3D::COLLIDED), c.collides) << c.body;
        expectNear(particle.position, c.afterPosition, c.body);
        expectNear(particle.direction, c.afterDirection, c.body);
    }
}

TEST_F(PUColliderTest, BoxTiesGoToTheXMinFace)
{
    // The centre is 50 units from all six faces, so the order in which faces are tried decides. A
    // value equal to the smallest distance must count as smallest, or no face would be chosen.
    auto* box = affectorFromScript<PUBoxCollider>("BoxCollider", "");
    ASSERT_NE(box, nullptr);
    // The steps are called one by one here instead of through run, so the pre-update has to come
    // first by hand.
    box->preUpdateAffector(0.1f);
    EXPECT_TRUE(box->isSmallestValue(50.0f, Vec3()));
    PUParticle3D centre;
    place(centre, Vec3(), Vec3(3, 4, 5));
    box->calculateDirectionAfterCollision(&centre);
    // Only x is reversed: exactly one axis answers a tie, not all three.
    EXPECT_EQ(centre.direction, Vec3(-3, 4, 5));
}

TEST_F(PUColliderTest, SphereUsesItsScaledRadiusAndTheStepsTravel)
{
    auto* sphere = affectorFromScript<PUSphereCollider>("SphereCollider", "radius 100");
    ASSERT_NE(sphere, nullptr);
    sphere->preUpdateAffector(1.0f / 60);
    EXPECT_FLOAT_EQ(sphere->getVelocityScale(), 1.0f / 60) << "the step's time, as every collider";
    PUParticle3D outside;
    // Both particles stand still, so the predicted position is the same as the current one and the
    // radius alone decides: 99.995 lies beyond 99.99 and 99.98 within it.
    place(outside, Vec3(99.995f, 0, 0), Vec3());
    PUParticle3D inside;
    place(inside, Vec3(99.98f, 0, 0), Vec3());
    run(sphere, {&outside, &inside}, 1.0f / 60);
    EXPECT_FALSE(outside.hasEventFlags(PUParticle3D::COLLIDED)) << "R is 99.99";
    EXPECT_TRUE(inside.hasEventFlags(PUParticle3D::COLLIDED));

    auto* small =
        affectorFromScript<PUSphereCollider>("SphereCollider", "sphere_collider_radius 10");
    PUParticle3D approaching;
    // One step covers 100 / 60, about 1.67 units, so the particle would only get to about -58.3.
    place(approaching, Vec3(-60, 0, 0), Vec3(100, 0, 0));
    run(small, {&approaching}, 1.0f / 60);
    EXPECT_FALSE(approaching.hasEventFlags(PUParticle3D::COLLIDED))
        << "50 units away, no look a second ahead";
    expectNear(approaching.direction, Vec3(100, 0, 0));

    PUParticle3D arriving;
    // Already within the radius of 10, so it collides whatever the step adds, and setting it back
    // puts it outside at about -11.17.
    place(arriving, Vec3(-9.5f, 0, 0), Vec3(100, 0, 0));
    run(small, {&arriving}, 1.0f / 60);
    EXPECT_TRUE(arriving.hasEventFlags(PUParticle3D::COLLIDED));
    expectNear(arriving.position, Vec3(-9.5f - 100.0f / 60, 0, 0),
               "moved back by one step's travel");
    expectNear(arriving.direction, Vec3(-100, 0, 0));

    auto* flow =
        affectorFromScript<PUSphereCollider>("SphereCollider", "radius 10\ncollision_type flow");
    PUParticle3D sliding;
    place(sliding, Vec3(0, 5, 0), Vec3(0, -1, 0));
    run(flow, {&sliding}, 0.1f);
    // The surface lies at 0.9999 times the scripted radius, so 10 gives 9.999, just as 100 gave
    // 99.99 above.
    expectNear(sliding.position, Vec3(0, 9.999f, 0), "onto the surface");

    auto* container =
        affectorFromScript<PUSphereCollider>("SphereCollider", "radius 10\ninner_collision true");
    PUParticle3D held;
    place(held, Vec3(5, 0, 0), Vec3(1, 0, 0));
    PUParticle3D escaping;
    // Starts within 9.999, but the step's travel of 6 would take it to 15.99. An inner collision
    // leaves the position alone in that case and only turns the direction.
    place(escaping, Vec3(9.99f, 0, 0), Vec3(60, 0, 0));
    run(container, {&held, &escaping}, 0.1f);
    EXPECT_FALSE(held.hasEventFlags(PUParticle3D::COLLIDED));
    EXPECT_TRUE(escaping.hasEventFlags(PUParticle3D::COLLIDED));
    expectNear(escaping.position, Vec3(9.99f, 0, 0), "only the predicted position was outside");
    EXPECT_NEAR(escaping.direction.x, -60.0f, 1e-4f) << "turned back at full speed";
}

TEST_F(PUColliderTest, BoxIntersectionOnPlanesAndSpheresNeverCollides)
{
    for (const char* type : {"PlaneCollider", "SphereCollider"})
    {
        auto* collider = affectorFromScript<PUBaseCollider>(type, "intersection box");
        ASSERT_NE(collider, nullptr) << type;
        EXPECT_EQ(collider->getIntersectionType(), PUBaseCollider::IT_BOX);
        PUParticle3D particle;
        // With point intersection this particle would hit the plane, since a plane without a
        // normal touches every particle. The missing flag therefore comes from the box
        // intersection.
        place(particle, Vec3(0, -1, 0), Vec3(0, -1, 0));
        run(collider, {&particle}, 0.1f);
        EXPECT_FALSE(particle.hasEventFlags(PUParticle3D::COLLIDED)) << type;
    }
}

TEST_F(PUColliderTest, KeywordsThatDoNotApplyAreSkipped)
{
    // The two unknown values leave the defaults standing, while the prefixed friction and
    // bouncyness keywords are read. A bouncyness above 1 is kept as given.
    auto* box = affectorFromScript<PUBoxCollider>(
        "BoxCollider", "collision_type none\nintersection sideways\n"
                       "collision_friction 0.25\ncollision_bouncyness 2");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getCollisionType(), PUBaseCollider::CT_BOUNCE);
    EXPECT_EQ(box->getIntersectionType(), PUBaseCollider::IT_POINT);
    EXPECT_EQ(box->getFriction(), 0.25f);
    EXPECT_EQ(box->getBouncyness(), 2.0f);

    // The plain friction keyword has no effect on this collider, so its friction stays 0, while
    // the keywords of its own are applied.
    auto* between = affectorFromScript<PUParticle3DInterParticleCollider>(
        "InterParticleCollider",
        "friction 0.5\nip_adjustment 3\ncollision_response angle_based_velocity");
    ASSERT_NE(between, nullptr);
    EXPECT_EQ(between->getFriction(), 0.0f);
    EXPECT_EQ(between->getAdjustment(), 3.0f);
    EXPECT_EQ(between->getInterParticleCollisionResponse(),
              PUParticle3DInterParticleCollider::IPCR_ANGLE_BASED_VELOCITY);
    // A lone particle has no partner to collide with, so a run must leave it as it was.
    PUParticle3D particle;
    place(particle, Vec3(), Vec3(1, 0, 0));
    run(between, {&particle}, 0.1f);
    EXPECT_EQ(particle.eventFlags, 0u);
    EXPECT_EQ(particle.position, Vec3());
}

TEST_F(PUColliderTest, FrictionTurnsTheSpinsOfVisualParticlesOnly)
{
    struct Case
    {
        float friction;
        PUParticle3D::Kind kind;
        float speedMagnitude;
    };
    // A visual particle keeps 1 - friction of its spin, so friction 1 stops it. Other kinds still
    // collide but their spins are not touched.
    const Case cases[] = {
        {0.0f, PUParticle3D::PT_VISUAL, 2.0f},
        {1.0f, PUParticle3D::PT_VISUAL, 0.0f},
        {0.0f, PUParticle3D::PT_EMITTER, 2.0f},
    };
    for (const Case& c : cases)
    {
        // No normal is set, so a particle left at its default position is sure to collide.
        PUPlaneCollider* plane = PUPlaneCollider::create();
        plane->setFriction(c.friction);
        std::set<float> signs;
        // The sign is drawn anew for each collision. If both are equally likely, 40 draws all
        // agree about once in 2^39 runs, so the check for two signs below is steady.
        for (int i = 0; i < 40; ++i)
        {
            PUParticle3D particle;
            particle.kind = c.kind;
            particle.rotationSpeed = 2.0f;
            particle.zRotationSpeed = -2.0f;
            run(plane, {&particle}, 0.1f);
            EXPECT_TRUE(particle.hasEventFlags(PUParticle3D::COLLIDED));
            EXPECT_EQ(std::abs(particle.rotationSpeed), c.speedMagnitude);
            // Both spins get the same sign and the same factor, so starting from 2 and -2 they
            // stay opposite.
            EXPECT_EQ(particle.zRotationSpeed, -particle.rotationSpeed);
            signs.insert(particle.rotationSpeed);
        }
        if (c.kind == PUParticle3D::PT_VISUAL && c.friction == 0.0f)
        {
            EXPECT_EQ(signs.size(), 2u) << "a random sign";
        }
        if (c.kind != PUParticle3D::PT_VISUAL)
        {
            EXPECT_EQ(signs, std::set<float>{2.0f}) << "not visual: spins kept";
        }
    }
}

} // namespace
} // namespace kite
