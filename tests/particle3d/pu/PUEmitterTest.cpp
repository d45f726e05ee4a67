// The emitter base: how many particles it asks for, its duration cycle, and what it gives each new
// particle; and the emitter block of a script.
#include "kite/particle3d/pu/KTPUBoxEmitter.h"
#include "kite/particle3d/pu/PUCircleEmitter.h"
#include "kite/particle3d/pu/PUDynamicAttributeCurved.h"
#include "kite/particle3d/pu/PUDynamicAttributeRandom.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"

#include <cmath>
#include <set>

namespace kite {
namespace {

using test::fixedValue;

// Drives emitters at two levels: through the technique's update, or by calling the counting and
// initialising steps directly, which shows their results without particles entering the pool.
class PUEmitterTest : public test::ParticleEffectTest
{
protected:
    // The counts asked for over `steps` steps of `delta`.
    static std::vector<unsigned> requests(PUEmitter* emitter, int steps, float delta)
    {
        // The calls must run in sequence on one emitter, since it keeps a remainder and a running
        // duration between them. Asking for a count creates no particles.
        std::vector<unsigned> counts;
        for (int i = 0; i < steps; ++i)
            counts.push_back(emitter->calculateRequestedParticles(delta));
        return counts;
    }

    // A point emitter in a started technique, so that it reads the technique's time.
    PUPointEmitter* startedEmitter()
    {
        PUPointEmitter* emitter = nullptr;
        system = pointTechnique(10, &emitter);
        // The technique is started with a rate of 10 already set; a test that changes duration
        // settings afterwards calls notifyStart itself.
        system->startParticleSystem();
        return emitter;
    }

    PUParticle3D* emitOne(PUEmitter* emitter)
    {
        particles.emplace_back(std::make_unique<PUParticle3D>());
        // This fills in the particle and nothing more, so the technique's live count does not
        // change.
        emitter->initParticleForEmission(particles.back().get());
        return particles.back().get();
    }

    PUParticleSystem3D* system = nullptr;
    std::vector<std::unique_ptr<PUParticle3D>> particles;
};

TEST_F(PUEmitterTest, RateCarriesItsRemainderAcrossFrames)
{
    PUPointEmitter* emitter = startedEmitter();
    // Ten per second is a sixth of a particle per frame, so the carried fractions add up to a
    // whole one on the sixth frame.
    EXPECT_EQ(requests(emitter, 6, 1.0f / 60), (std::vector<unsigned>{0, 0, 0, 0, 0, 1}));

    emitter->setDynEmissionRate(fixedValue(-5));
    // Counts are unsigned, so a rate below zero has to be held at 0 rather than wrap to a huge
    // number.
    EXPECT_EQ(requests(emitter, 30, 0.1f), std::vector<unsigned>(30, 0))
        << "a negative rate emits nothing";
}

TEST_F(PUEmitterTest, ACurveBelowZeroEmitsOnlyOnceItIsPositive)
{
    PUPointEmitter* emitter = startedEmitter();
    auto* curve = new PUDynamicAttributeCurved();
    // The line from -10 at 0 s to 10 at 2 s crosses zero at 1 s, which splits the test into a
    // silent and an emitting half.
    curve->addControlPoint(0, -10);
    curve->addControlPoint(2, 10);
    // Points added by hand are processed here, before the emitter reads the curve.
    curve->processControlPoints();
    emitter->setDynEmissionRate(curve);
    system->update(0.1f);
    int emittedBeforeOneSecond = 0;
    // The last pass starts before 0.95 s and so ends near 1 s, where the curve is only just
    // reaching zero.
    while (system->getTimeElapsedSinceStart() < 0.95f)
    {
        system->update(0.1f);
        emittedBeforeOneSecond = system->getAliveParticleCount();
    }
    EXPECT_EQ(emittedBeforeOneSecond, 0);
    step(system, 10);
    EXPECT_GT(system->getAliveParticleCount(), 0);
}

TEST_F(PUEmitterTest, ForcedEmissionBurstsOncePerStart)
{
    PUPointEmitter* emitter = startedEmitter();
    emitter->setDynEmissionRate(fixedValue(25));
    emitter->setForceEmission(true);
    // In forced mode the rate is a count, not a count per second: 25 come at once, though 0.5 s at
    // that rate would give 12.5. The following calls give 0 until a start or unPrepare arms the
    // burst again.
    EXPECT_EQ(requests(emitter, 3, 0.5f), (std::vector<unsigned>{25, 0, 0}));
    emitter->notifyStart();
    EXPECT_EQ(requests(emitter, 2, 0.01f), (std::vector<unsigned>{25, 0}));
    emitter->unPrepare();
    EXPECT_EQ(requests(emitter, 1, 0.01f), (std::vector<unsigned>{25}));
}

TEST_F(PUEmitterTest, DurationAndRepeatDelayCycle)
{
    PUPointEmitter* emitter = startedEmitter();
    emitter->setDynDuration(fixedValue(2));
    emitter->setDynRepeatDelay(fixedValue(1));
    emitter->notifyStart();
    std::vector<bool> enabled;
    for (int i = 0; i < 60; ++i)
    {
        // Asking for particles is what advances the duration clock, so the call is needed although
        // its count is dropped.
        emitter->calculateRequestedParticles(0.1f);
        enabled.push_back(emitter->isEnabled());
    }
    // Enabled for 2 s, off for 1 s, on again.
    EXPECT_TRUE(enabled[5]);
    // Entry i is taken after (i + 1) * 0.1 s: 0.6 s is on, 2.3 s off, 3.6 s on again, and 5.3 s
    // falls in the second pause, from 5 s to 6 s.
    EXPECT_FALSE(enabled[22]);
    EXPECT_TRUE(enabled[35]);
    EXPECT_FALSE(enabled[52]);

    PUPointEmitter* once = PUPointEmitter::create();
    once->setDynDuration(fixedValue(2));
    once->notifyStart();
    requests(once, 25, 0.1f);
    EXPECT_FALSE(once->isEnabled());
    EXPECT_EQ(requests(once, 50, 0.1f), std::vector<unsigned>(50, 0))
        << "no repeat delay: off until a start";
    once->notifyStart();
    EXPECT_TRUE(once->isEnabled());

    PUPointEmitter* off = PUPointEmitter::create();
    // Set before the first start, so "off" is the state remembered. The emitter above was enabled
    // at its first start, and a later start therefore turns it on even though its duration had
    // switched it off.
    off->setEnabled(false);
    off->notifyStart();
    EXPECT_FALSE(off->isEnabled()) << "the first enabled state is what a start restores";
}

TEST_F(PUEmitterTest, DirectionsStayInTheirCone)
{
    PUPointEmitter* emitter = startedEmitter();
    emitter->setDynVelocity(fixedValue(1));
    // A fixed angle is the limit of a cone in which directions vary, while a random attribute
    // gives the angle itself. Bounds of 20 and 20 therefore put each direction at 20 degrees,
    // whereas a fixed 20 keeps them below it.
    struct Case
    {
        PUDynamicAttribute* angle;
        float most;
        bool exact;
    };
    auto* random = new PUDynamicAttributeRandom();
    random->setMin(20);
    random->setMax(20);
    for (const Case& c : {Case{fixedValue(20), 20.0f, false}, Case{fixedValue(0), 0.0f, true},
                          Case{random, 20.0f, true}})
    {
        emitter->setDynAngle(c.angle);
        for (int i = 0; i < 200; ++i)
        {
            const Vec3 direction = emitOne(emitter)->direction;
            // The direction has length 1, so the dot product with up is the cosine. Rounding can
            // lift it slightly above 1, for which acos returns NaN, hence the min.
            const float degrees =
                std::acos(std::min(1.0f, direction.dot(Vec3(0, 1, 0)))) * 57.29578f;
            if (c.exact)
                ASSERT_NEAR(degrees, c.most, 0.05f);
            else
                ASSERT_LT(degrees, c.most);
        }
    }
}

TEST_F(PUEmitterTest, RangesOfColourAndTextureAreDrawnWhole)
{
    PUPointEmitter* emitter = startedEmitter();
    // Green and alpha are equal at both ends and must come out unchanged. Red and blue run in
    // opposite directions, and the value 1 is the end that is not reached.
    emitter->setParticleColorRangeStart(Vec4(1, 0, 0, 1));
    emitter->setParticleColorRangeEnd(Vec4(0, 0, 1, 1));
    emitter->setParticleTextureCoordsRangeStart(2);
    emitter->setParticleTextureCoordsRangeEnd(5);
    std::set<int> frames;
    float lowestRed = 1, highestRed = 0;
    for (int i = 0; i < 400; ++i)
    {
        PUParticle3D* particle = emitOne(emitter);
        ASSERT_GE(particle->color.x, 0.0f);
        ASSERT_LT(particle->color.x, 1.0f);
        ASSERT_LT(particle->color.z, 1.0f);
        ASSERT_EQ(particle->color.y, 0.0f);
        ASSERT_EQ(particle->color.w, 1.0f);
        lowestRed = std::min(lowestRed, particle->color.x);
        highestRed = std::max(highestRed, particle->color.x);
        frames.insert(particle->textureCoordIndex);
    }
    // With evenly spread draws, the chance that 400 of them all miss a tenth of the range is about
    // 5e-19.
    EXPECT_LT(lowestRed, 0.1f);
    EXPECT_GT(highestRed, 0.9f);
    // Texture indices include both ends of their range, unlike the colours.
    EXPECT_EQ(frames, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(PUEmitterTest, PlacementAndSizeFollowTheSystem)
{
    PUPointEmitter* emitter = startedEmitter();
    emitter->notifyRescaled(Vec3(2, 1, 0.5f));
    PUParticle3D* particle = emitOne(emitter);
    // Each axis scales its own dimension: 100, 50 and 25 all come from a base size of 50.
    EXPECT_EQ(particle->width, 100.0f);
    EXPECT_EQ(particle->height, 50.0f);
    EXPECT_EQ(particle->depth, 25.0f);

    emitter->setLocalPosition(Vec3(1, 2, 3));
    system->setPosition3D(Vec3(10, 0, 0));
    // The local position is scaled per axis, then the system's place is added: 1 * 2 + 10 = 12, 2
    // * 1 = 2 and 3 * 0.5 = 1.5.
    EXPECT_EQ(emitter->getDerivedPosition(), Vec3(12, 2, 1.5f));
    emitter->setMarkedForEmission(true);
    EXPECT_EQ(emitter->getDerivedPosition(), Vec3(1, 2, 3))
        << "an emitted emitter lives in its system's frame";
}

// A copy (an emitted emitter, a technique's clone) stands where the script placed the original.
TEST_F(PUEmitterTest, ACopyKeepsItsPlace)
{
    PUPointEmitter* emitter = startedEmitter();
    emitter->setLocalPosition(Vec3(0, 50, 0));
    EXPECT_EQ(emitter->clone()->getLocalPosition(), Vec3(0, 50, 0));
}

TEST_F(PUEmitterTest, AKeepLocalEmitterCarriesItsParticles)
{
    PUPointEmitter* emitter = nullptr;
    system = pointTechnique(0, &emitter);
    // With rate 0 and speed 0 the forced particle has no motion of its own, so a change of x can
    // come only from the emitter carrying it.
    emitter->setDynVelocity(fixedValue(0));
    emitter->setKeepLocal(true);
    system->startParticleSystem();
    system->update(0.1f);
    system->forceEmission(emitter, 1);
    PUParticle3D* particle =
        static_cast<PUParticle3D*>(system->getParticlePool().getActiveList().front());
    system->update(0.1f);
    emitter->setLocalPosition(Vec3(1, 0, 0));
    system->update(0.1f); // measures the movement
    system->update(0.1f); // applies it
    EXPECT_NEAR(particle->position.x, 1.0f, 1e-5f);
}

TEST_F(PUEmitterTest, ScriptBlocksBuildEmittersOfListedTypes)
{
    PUParticleSystem3D* effectSystem = effect(R"(system s
{
    technique t
    {
        emitter Vertex v { }
        emitter Nonsense n { }
        emitter Circle c
        {
            angle 5
            circle_em_angle 1.5
            emits emitter_particle b
            colour 1 0 0
            direction 0 0 2
        }
        emitter Box b
        {
            emits affector_particle
            enabled false
            box_width 4
        }
    }
}
)");
    ASSERT_NE(effectSystem, nullptr);
    PUParticleSystem3D* t = technique(effectSystem);
    // The blocks of type Vertex and Nonsense are dropped without failing the rest of the script.
    ASSERT_EQ(t->getEmitters().size(), 2u);
    auto* circle = dynamic_cast<PUCircleEmitter*>(t->getEmitter("c"));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->getDynAngle()->getValue(0), 5.0f);
    EXPECT_EQ(circle->getCircleAngle(), 1.5f);
    EXPECT_EQ(circle->getEmitsType(), PUParticle3D::PT_EMITTER);
    EXPECT_EQ(circle->getEmitsName(), "b");
    // The direction in use is normalised, while the length written in the script survives in the
    // original direction.
    EXPECT_EQ(circle->getParticleDirection(), Vec3(0, 0, 1));
    EXPECT_EQ(circle->getOriginalParticleDirection(), Vec3(0, 0, 2));
    auto* box = dynamic_cast<KTPUBoxEmitter*>(t->getEmitter("b"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getWidth(), 4.0f);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(box->getEmitsType(), PUParticle3D::PT_AFFECTOR);
    EXPECT_EQ(PUEmitterManager::Instance()->createEmitter("Vertex"), nullptr);
    // Type names are matched with their case: "Point" is a type, "point" is not.
    EXPECT_EQ(PUEmitterManager::Instance()->getTranslator("point"), nullptr);
    effectSystem->startParticleSystem();
    step(t, 3); // the emitted boxes emit affectors, which is logged and emits nothing
    EXPECT_GT(t->getAliveParticleCount(), 0);
    // Emitted emitters count as alive but are kept apart from the visual particles, so the pool's
    // active list stays empty.
    EXPECT_TRUE(t->getParticlePool().getActiveList().empty());
}

} // namespace
} // namespace kite
