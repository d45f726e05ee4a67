// Every affector type carries its settings into the copies a system makes of itself, which is
// how emitted techniques get their affectors.
#include "kite/particle3d/pu/PUAlignAffector.h"
#include "kite/particle3d/pu/PUBoxCollider.h"
#include "kite/particle3d/pu/PUCollisionAvoidanceAffector.h"
#include "kite/particle3d/pu/PUColorAffector.h"
#include "kite/particle3d/pu/PUForceFieldAffector.h"
#include "kite/particle3d/pu/PUGeometryRotator.h"
#include "kite/particle3d/pu/PUGravityAffector.h"
#include "kite/particle3d/pu/PUJetAffector.h"
#include "kite/particle3d/pu/PULineAffector.h"
#include "kite/particle3d/pu/PULinearForceAffector.h"
#include "kite/particle3d/pu/PUParticle3DInterParticleCollider.h"
#include "kite/particle3d/pu/PUParticleFollower.h"
#include "kite/particle3d/pu/PUPathFollower.h"
#include "kite/particle3d/pu/PUPlaneCollider.h"
#include "kite/particle3d/pu/PURandomiser.h"
#include "kite/particle3d/pu/PUScaleAffector.h"
#include "kite/particle3d/pu/PUScaleVelocityAffector.h"
#include "kite/particle3d/pu/PUSineForceAffector.h"
#include "kite/particle3d/pu/PUSphereCollider.h"
#include "kite/particle3d/pu/PUTextureAnimator.h"
#include "kite/particle3d/pu/PUTextureRotator.h"
#include "kite/particle3d/pu/PUVelocityMatchingAffector.h"
#include "kite/particle3d/pu/PUVortexAffector.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <functional>

namespace kite {
namespace {

// Checks that cloning a technique carries over the settings of the affectors in it. A table pairs
// each affector type with a script body and a check on the resulting copy. For each row the
// fixture compiles the body into a technique of its own, the technique is cloned, and the row's
// check reads the copy's getters. A second test goes past the getters: it runs an original
// collider and its copy on equal particles and compares where they end up.
class PUAffectorCopyTest : public test::AffectorTest
{};

// The value a dynamic setting gives at 0.5, or NaN without one.
float valueOf(PUDynamicAttribute* attribute)
{
    // NaN equals nothing, itself included, so a copy that lost its attribute fails the `EXPECT_EQ`
    // on this value instead of crashing on a null pointer.
    return attribute ? attribute->getValue(0.5f) : std::nanf("");
}

// Each row gives settings in script form, so the values pass through the real translators before
// they are copied. A new affector setting needs a line in its row's body and an expectation in its
// check; without both, a copy that drops it goes unnoticed here.
TEST_F(PUAffectorCopyTest, EveryTypeCopiesItsSettings)
{
    struct Case
    {
        const char* type;
        const char* body;
        // Gets both affectors because some settings can only be judged against the original: a
        // value the script does not fix, or a pointer that must differ. Most rows need the copy
        // alone and leave the first parameter unnamed.
        std::function<void(PUAffector* original, PUAffector* copy)> check;
    };
    const Case cases[] = {
        {"LinearForce", "force_vector 1 2 3\nforce_application average",
         [](PUAffector*, PUAffector* c) {
             // The cast is unchecked, here and in the other rows: it relies on the row's type word
             // building exactly this class.
             auto* f = static_cast<PULinearForceAffector*>(c);
             EXPECT_EQ(f->getForceVector(), Vec3(1, 2, 3));
             EXPECT_EQ(f->getForceApplication(), PUBaseForceAffector::FA_AVERAGE);
         }},
        {"SineForce", "force_vector 0 1 0\nmin_frequency 2\nmax_frequency 4",
         [](PUAffector* o, PUAffector* c) {
             auto* s = static_cast<PUSineForceAffector*>(c);
             EXPECT_EQ(s->getFrequencyMin(), 2.0f);
             EXPECT_EQ(s->getFrequencyMax(), 4.0f);
             // The script sets only the bounds 2 and 4, not the frequency itself, so the copy is
             // held to whatever the original has.
             EXPECT_EQ(s->getFrequency(), static_cast<PUSineForceAffector*>(o)->getFrequency());
             EXPECT_EQ(s->getForceVector(), Vec3(0, 1, 0));
         }},
        {"Gravity", "gravity 7",
         [](PUAffector*, PUAffector* c) {
             EXPECT_EQ(static_cast<PUGravityAffector*>(c)->getGravity(), 7.0f);
         }},
        {"Jet", "acceleration 3",
         [](PUAffector* o, PUAffector* c) {
             auto* j = static_cast<PUJetAffector*>(c);
             EXPECT_EQ(valueOf(j->getDynAcceleration()), 3.0f);
             // Equal values are not enough: the attribute is reached by pointer, and the copy must
             // have an object of its own rather than share the original's.
             EXPECT_NE(j->getDynAcceleration(),
                       static_cast<PUJetAffector*>(o)->getDynAcceleration());
         }},
        {"ScaleVelocity", "velocity_scale 4\nsince_start_system true\nstop_at_flip true",
         [](PUAffector*, PUAffector* c) {
             auto* s = static_cast<PUScaleVelocityAffector*>(c);
             EXPECT_EQ(valueOf(s->getDynScaleVelocity()), 4.0f);
             EXPECT_TRUE(s->isSinceStartSystem());
             EXPECT_TRUE(s->isStopAtFlip());
         }},
        {"Colour", "time_colour 0 1 0 0 1\ntime_colour 1 0 0 1 1\ncolour_operation multiply",
         [](PUAffector*, PUAffector* c) {
             auto* k = static_cast<PUColorAffector*>(c);
             // Each `time_colour` line adds one entry, here for the times 0 and 1, and the copy
             // must hold both.
             EXPECT_EQ(k->getTimeAndColour().size(), 2u);
             EXPECT_EQ(k->getColourOperation(), PUColorAffector::CAO_MULTIPLY);
         }},
        {"Scale", "x_scale 2\nxyz_scale 5\nsince_start_system true",
         [](PUAffector*, PUAffector* c) {
             auto* s = static_cast<PUScaleAffector*>(c);
             EXPECT_EQ(valueOf(s->getDynScaleX()), 2.0f);
             EXPECT_EQ(valueOf(s->getDynScaleXYZ()), 5.0f);
             // The script never sets a y scale, so this is the default: an attribute that exists
             // and gives 1, where a missing one would give NaN.
             EXPECT_EQ(valueOf(s->getDynScaleY()), 1.0f);
             EXPECT_TRUE(s->isSinceStartSystem());
         }},
        {"TextureAnimator",
         "time_step 0.2\ntexture_coords_start 1\ntexture_coords_end 6\n"
         "texture_animation_type random\ntexture_start_random false",
         [](PUAffector*, PUAffector* c) {
             auto* t = static_cast<PUTextureAnimator*>(c);
             EXPECT_EQ(t->getAnimationTimeStep(), 0.2f);
             EXPECT_EQ(t->getTextureCoordsStart(), 1);
             EXPECT_EQ(t->getTextureCoordsEnd(), 6);
             EXPECT_EQ(t->getTextureAnimationType(), PUTextureAnimator::TAT_RANDOM);
             // Random animation and random start are separate settings; the script turns on the
             // first and turns off the second, so mixing them up in the copy would show.
             EXPECT_FALSE(t->isStartRandom());
         }},
        {"TextureRotator", "use_own_rotation true\nrotation 2\nrotation_speed 3",
         [](PUAffector*, PUAffector* c) {
             auto* t = static_cast<PUTextureRotator*>(c);
             EXPECT_TRUE(t->isUseOwnRotationSpeed());
             EXPECT_EQ(valueOf(t->getRotation()), 2.0f);
             EXPECT_EQ(valueOf(t->getRotationSpeed()), 3.0f);
         }},
        {"GeometryRotator", "use_own_rotation true\nrotation_speed 4\nrotation_axis 1 0 0",
         [](PUAffector*, PUAffector* c) {
             auto* g = static_cast<PUGeometryRotator*>(c);
             EXPECT_TRUE(g->isUseOwnRotationSpeed());
             EXPECT_EQ(valueOf(g->getRotationSpeed()), 4.0f);
             // The axis has length one, so it compares equal whether or not it is normalised on
             // the way.
             EXPECT_EQ(g->getRotationAxis(), Vec3(1, 0, 0));
         }},
        {"Vortex", "rotation_axis 0 0 1\nrotation_speed 5",
         [](PUAffector*, PUAffector* c) {
             auto* v = static_cast<PUVortexAffector*>(c);
             EXPECT_EQ(v->getRotationVector(), Vec3(0, 0, 1));
             EXPECT_EQ(valueOf(v->getRotationSpeed()), 5.0f);
         }},
        {"Line", "max_deviation 2\nend 0 1 0\ntime_step 0.3\ndrift 0.4",
         [](PUAffector*, PUAffector* c) {
             auto* l = static_cast<PULineAffector*>(c);
             EXPECT_EQ(l->getMaxDeviation(), 2.0f);
             EXPECT_EQ(l->getEnd(), Vec3(0, 1, 0));
             EXPECT_EQ(l->getTimeStep(), 0.3f);
             EXPECT_EQ(l->getDrift(), 0.4f);
         }},
        {"Randomiser", "max_deviation_x 1\nmax_deviation_z 3\ntime_step 0.5\nuse_direction false",
         [](PUAffector*, PUAffector* c) {
             auto* r = static_cast<PURandomiser*>(c);
             // Each axis has its own keyword. The script leaves out y, which stays 0 between the 1
             // and the 3.
             EXPECT_EQ(r->getMaxDeviation(), Vec3(1, 0, 3));
             EXPECT_EQ(r->getTimeStep(), 0.5f);
             EXPECT_FALSE(r->isRandomDirection());
         }},
        {"Align", "resize true",
         [](PUAffector*, PUAffector* c) {
             EXPECT_TRUE(static_cast<PUAlignAffector*>(c)->isResize());
         }},
        {"FlockCentering", "", [](PUAffector*, PUAffector*) {}},
        {"ParticleFollower", "min_distance 2\nmax_distance 8",
         [](PUAffector*, PUAffector* c) {
             auto* f = static_cast<PUParticleFollower*>(c);
             EXPECT_EQ(f->getMinDistance(), 2.0f);
             EXPECT_EQ(f->getMaxDistance(), 8.0f);
         }},
        {"PathFollower", "path_follower_point 1 2 3\npath_follower_point 4 5 6",
         [](PUAffector*, PUAffector* c) {
             auto* p = static_cast<PUPathFollower*>(c);
             // The assertion leaves only this lambda, not the test, and keeps `getPoint(1)` from
             // reading past the end of a shorter list.
             ASSERT_EQ(p->getNumPoints(), 2u);
             // Index 1 is the second point in the script, so this also shows that the points keep
             // their order.
             EXPECT_EQ(p->getPoint(1), Vec3(4, 5, 6));
         }},
        {"CollisionAvoidance", "avoidance_radius 3",
         [](PUAffector*, PUAffector* c) {
             EXPECT_EQ(static_cast<PUCollisionAvoidanceAffector*>(c)->getRadius(), 3.0f);
         }},
        {"VelocityMatching", "radius 4",
         [](PUAffector*, PUAffector* c) {
             EXPECT_EQ(static_cast<PUVelocityMatchingAffector*>(c)->getRadius(), 4.0f);
         }},
        {"ForceField",
         "forcefield_type matrix\ndelta 0.2\nforce 9\noctaves 3\nfrequency 2\namplitude 4\n"
         "persistence 0.5\nforcefield_size 16\nworldsize 10 20 30\nignore_negative_z true\n"
         "movement 1 2 3\nmovement_frequency 7",
         [](PUAffector*, PUAffector* c) {
             auto* f = static_cast<PUForceFieldAffector*>(c);
             EXPECT_EQ(f->getForceFieldType(), PUForceField::MATRIX);
             EXPECT_EQ(f->getDelta(), 0.2f);
             EXPECT_EQ(f->getScaleForce(), 9.0f);
             EXPECT_EQ(f->getOctaves(), 3);
             // The expected values here and in the next two lines are doubles. 2, 4 and 0.5 are
             // exact in binary, so the comparison holds even if a value passed through a float,
             // which would not be true of 0.2.
             EXPECT_EQ(f->getFrequency(), 2.0);
             EXPECT_EQ(f->getAmplitude(), 4.0);
             EXPECT_EQ(f->getPersistence(), 0.5);
             EXPECT_EQ(f->getForceFieldSize(), 16u);
             EXPECT_EQ(f->getWorldSize(), Vec3(10, 20, 30));
             EXPECT_TRUE(f->getIgnoreNegativeZ());
             EXPECT_EQ(f->getMovement(), Vec3(1, 2, 3));
             EXPECT_EQ(f->getMovementFrequency(), 7.0f);
         }},
        {"PlaneCollider",
         "normal 0 0 1\nfriction 0.3\nbouncyness 0.6\nintersection box\ncollision_type flow",
         [](PUAffector*, PUAffector* c) {
             auto* p = static_cast<PUPlaneCollider*>(c);
             EXPECT_EQ(p->getNormal(), Vec3(0, 0, 1));
             // The collider keeps a plane besides the normal, and both must agree in the copy; a
             // copied normal alone would leave the plane facing elsewhere.
             EXPECT_EQ(p->getPlane().getNormal(), Vec3(0, 0, 1));
             EXPECT_EQ(p->getFriction(), 0.3f);
             EXPECT_EQ(p->getBouncyness(), 0.6f);
             EXPECT_EQ(p->getIntersectionType(), PUBaseCollider::IT_BOX);
             EXPECT_EQ(p->getCollisionType(), PUBaseCollider::CT_FLOW);
         }},
        {"BoxCollider",
         "box_width 1\nbox_height 2\nbox_depth 3\ninner_collision true\nfriction 0.2",
         [](PUAffector*, PUAffector* c) {
             auto* b = static_cast<PUBoxCollider*>(c);
             // Three different sizes in one vector, so a copy that swaps two of them fails.
             EXPECT_EQ(Vec3(b->getWidth(), b->getHeight(), b->getDepth()), Vec3(1, 2, 3));
             EXPECT_TRUE(b->isInnerCollision());
             EXPECT_EQ(b->getFriction(), 0.2f);
         }},
        {"SphereCollider",
         "radius 12\ninner_collision true\ncollision_type flow\nbouncyness 0.5\nfriction 0.1",
         [](PUAffector*, PUAffector* c) {
             auto* s = static_cast<PUSphereCollider*>(c);
             EXPECT_EQ(s->getRadius(), 12.0f);
             // The radius is held twice, as a number and in the sphere, and the copy needs both at
             // 12.
             EXPECT_EQ(s->getSphere().getRadius(), 12.0f);
             EXPECT_TRUE(s->isInnerCollision());
             EXPECT_EQ(s->getCollisionType(), PUBaseCollider::CT_FLOW)
                 << "the collider settings travel too";
             EXPECT_EQ(s->getBouncyness(), 0.5f);
             EXPECT_EQ(s->getFriction(), 0.1f);
         }},
        {"InterParticleCollider", "adjustment 2\ncollision_response angle_based_velocity",
         [](PUAffector*, PUAffector* c) {
             auto* i = static_cast<PUParticle3DInterParticleCollider*>(c);
             EXPECT_EQ(i->getAdjustment(), 2.0f);
             EXPECT_EQ(i->getInterParticleCollisionResponse(),
                       PUParticle3DInterParticleCollider::IPCR_ANGLE_BASED_VELOCITY);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Every row is also disabled, whatever its type. Affectors start out enabled, so a copy
        // that skips the shared settings would come out enabled and fail below. The leading
        // newline ends the row's last property line; for a row with an empty body, `enabled` is
        // the only property.
        PUAffector* original = affectorFromScript(c.type, std::string(c.body) + "\nenabled false");
        ASSERT_NE(original, nullptr);
        // Only the technique is cloned, not the whole system. `affectorFromScript` has just set
        // `system` to this row's effect, so the call works on a new technique in each round.
        PUParticleSystem3D* copied = technique(system)->clone();
        // Has to stop the test, since `front()` on an empty list is undefined.
        ASSERT_EQ(copied->getAffectors().size(), 1u);
        auto* copy = static_cast<PUAffector*>(copied->getAffectors().front());
        EXPECT_EQ(copy->getAffectorType(), c.type);
        EXPECT_FALSE(copy->isEnabled());
        // The checks common to all types come first, so a row with an empty check, such as
        // `FlockCentering`, still proves that its type and enabled flag are copied.
        c.check(original, copy);
    }
}

// Getters can match while state derived from them does not, so this compares behaviour.
TEST_F(PUAffectorCopyTest, CopiedSphereColliderFlowsLikeTheOriginal)
{
    auto* original =
        affectorFromScript<PUSphereCollider>("SphereCollider", "radius 10\ncollision_type flow\n"
                                                               "bouncyness 0.5");
    ASSERT_NE(original, nullptr);
    PUParticleSystem3D* copied = technique(system)->clone();
    auto* copy = static_cast<PUSphereCollider*>(copied->getAffectors().front());
    // Two particles with the same start, because `run` changes the one it is given.
    PUParticle3D a, b;
    // Both start inside the sphere of radius 10, 5 above its centre, and head down at 30.
    a.position = b.position = Vec3(0, 5, 0);
    a.direction = b.direction = Vec3(0, -30, 0);
    run(original, {&a}, 0.1f);
    run(copy, {&b}, 0.1f);
    expectNear(b.position, a.position);
    // The comparison with the original would also pass if both colliders did nothing; the fixed
    // number rules that out. The particle moves from y = 5 to 9.999, just within the radius of 10
    // on the side of the centre where it started.
    expectNear(b.position, Vec3(0, 9.999f, 0));
    // Flowing moves the particle but leaves its direction whole: the `bouncyness` of 0.5 does not
    // halve the 30.
    expectNear(b.direction, Vec3(0, -30, 0));
}

} // namespace
} // namespace kite
