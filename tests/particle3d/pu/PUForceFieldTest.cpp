// The layered noise, the force field placed around the affector, its swing, and the affector's keywords.
#include "kite/particle3d/pu/PUForceFieldAffector.h"
#include "kite/particle3d/pu/PUForceFieldCalculationFactory.h"
#include "kite/particle3d/pu/PUNoise3D.h"
#include "kite/particle3d/pu/PUSphere.h"
#include "tests/particle3d/pu/AffectorFixture.h"

#include <cmath>

namespace kite {
namespace {

// Checks the noise on its own first, then the force field that pushes particles with it. The field
// is a box around the affector: a particle's position is mapped into the unit cube, sampled there
// and turned into a change of direction. Later tests vary the script settings and move the box
// over time, reading its base corner to see where it stands.
class PUForceFieldTest : public test::AffectorTest
{
protected:
    // A script's force field, prepared where the affector stands.
    PUForceFieldAffector* preparedField(const std::string& body)
    {
        auto* field = affectorFromScript<PUForceFieldAffector>("ForceField", body);
        // A failed script gives null, which is passed on so that the caller's own assertion can
        // report it.
        if (field)
            field->prepare();
        return field;
    }
};

TEST_F(PUForceFieldTest, NoiseVanishesOnTheLatticeAndIsNeverNegative)
{
    PUNoise3D noise;
    noise.initialise(3, 1.0, 1.0, 0.5);
    for (const Vec3& lattice : {Vec3(0, 0, 0), Vec3(1, 2, 3), Vec3(-4, 7, 300)})
        EXPECT_EQ(noise.genNoise(lattice.x, lattice.y, lattice.z), 0.0);
    double largest = 0.0;
    for (int i = 0; i < 500; ++i)
    {
        // The samples depend only on the index, so a failure repeats. Checking the largest value
        // as well keeps a noise that is zero everywhere from passing.
        const double x = i * 0.137, y = i * 0.071 - 3.0, z = std::sin(i) * 9.0;
        ASSERT_GE(noise.noise(x, y, z), 0.0);
        largest = std::max(largest, noise.noise(x, y, z));
    }
    EXPECT_GT(largest, 0.1);
    noise.initialise(0);
    EXPECT_EQ(noise.noise(0.3, 0.4, 0.5), 0.0);
}

TEST_F(PUForceFieldTest, FieldIsCentredOnTheAffectorAndSampledInTheUnitCube)
{
    PUForceFieldAffector* field = PUForceFieldAffector::create();
    field->prepare();
    // The box is 500 wide by default, so its low corner lies 250 below the affector on each axis.
    // The centre then maps to (0 + 250) / 500 = 0.5, and x = 251 falls just past the edge.
    EXPECT_EQ(field->getForceField().getForceFieldPositionBase(), Vec3(-250, -250, -250));
    PUParticle3D centre;
    run(field, {&centre}, 0.1f);
    expectNear(field->getForceField().getForceFieldCalculationFactory()->getMappedPosition(),
               Vec3(0.5f, 0.5f, 0.5f));
    EXPECT_NE(centre.direction, Vec3()) << "the noise pushes";

    PUParticle3D outside;
    outside.position = Vec3(251, 0, 0);
    run(field, {&outside}, 0.1f);
    EXPECT_EQ(outside.direction, Vec3()) << "no force outside the box";

    EXPECT_EQ(PUSphere().getRadius(), 1.0f);
    EXPECT_EQ(PUSphere().getCenter(), Vec3());
}

TEST_F(PUForceFieldTest, ScriptSettingsShapeTheForce)
{
    struct Case
    {
        const char* body;
        bool moves;
        bool yStill;
    };
    // No octaves means no noise and so no push. With ignore_negative_y the y part must stay
    // exactly 0 for every sample, while x or z still moves. A false yStill asserts nothing about
    // y.
    const Case cases[] = {
        {"", true, false},
        {"octaves 0", false, true},
        {"ignore_negative_y true", true, true},
        {"forcefield_type matrix\nforcefield_size 32", true, false},
        {"forcefield_type grid\nworldsize 100 100 100\nfrequency 3\namplitude 2\npersistence "
         "1\ndelta 0.05\nforce 50",
         true, false},
    };
    for (const Case& c : cases)
    {
        PUForceFieldAffector* field = preparedField(c.body);
        ASSERT_NE(field, nullptr) << c.body;
        int moved = 0;
        for (int i = 0; i < 20; ++i)
        {
            PUParticle3D particle;
            // The positions run from (-20, -15, 0) to (23.7, 17.3, 17.1), which stays inside even
            // the 100 wide box of the last row.
            particle.position = Vec3(i * 2.3f - 20, i * 1.7f - 15, i * 0.9f);
            run(field, {&particle}, 0.1f);
            moved += particle.direction != Vec3();
            if (c.yStill)
            {
                EXPECT_EQ(particle.direction.y, 0.0f) << c.body;
            }
        }
        EXPECT_EQ(moved > 0, c.moves) << c.body;
    }
    PUForceFieldAffector* matrix = preparedField("forcefield_type matrix");
    PUForceFieldAffector* realtime = preparedField("forcefield_type realtime");
    EXPECT_EQ(matrix->getForceFieldType(), PUForceField::MATRIX);
    PUParticle3D a, b;
    a.position = b.position = Vec3(10, 20, 30);
    run(matrix, {&a}, 0.1f);
    run(realtime, {&b}, 0.1f);
    // Exact equality also needs both fields, built separately, to produce the same noise.
    EXPECT_EQ(a.direction, b.direction) << "a matrix field pushes as a realtime one does";
}

TEST_F(PUForceFieldTest, FieldSwingsAlongItsMovement)
{
    PUForceFieldAffector* field = preparedField("movement 500 0 0\nmovement_frequency 5");
    ASSERT_NE(field, nullptr);
    field->notifyStart();
    // The value 5 acts as the length of a full swing in seconds. Five steps of 0.25 make 1.25, a
    // quarter swing, which gives the whole shift: -250 + 500 = 250. Five more reach the half swing
    // and no shift. The field moves even with no particles to push.
    for (int i = 0; i < 5; ++i)
        run(field, {}, 0.25f);
    expectNear(field->getForceField().getForceFieldPositionBase(), Vec3(250, -250, -250),
               "shifted by 500");
    for (int i = 0; i < 5; ++i)
        run(field, {}, 0.25f);
    EXPECT_NEAR(field->getForceField().getForceFieldPositionBase().x, -250.0f, 1e-3f)
        << "back at the base";
    const Vec3 before = field->getForceField().getForceFieldPositionBase();
    // A step of 6 exceeds the 5 second swing, and the box must then stay exactly where it was.
    run(field, {}, 6.0f);
    EXPECT_EQ(field->getForceField().getForceFieldPositionBase(), before)
        << "a step longer than the swing";
}

} // namespace
} // namespace kite
