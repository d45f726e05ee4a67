/*
 * Checks how particle systems give birth to, move and remove particles, by reading the records,
 * counts and quads left after an update. The birth tests seed rand(), let the emitter add a
 * particle, seed again and replay the same draws through rnd(), so emitter and test must consume
 * random numbers in one order. configure() prepares those tests, and replayCommonSteps() covers
 * the draws that both emitter modes share before a test adds those of its mode. Most later tests
 * start from steadyEmitter() or stillEmitter(), step time by hand and compare with worked values.
 */
#include "kite/particles/ParticleExplosion.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace kite::test {
namespace {

constexpr float kRad = 0.017453292f;

// The next draw of the emitter's random sequence, replayed by the test.
float rnd()
{
    // The result runs from -1 to 1 where RAND_MAX is 2^31 - 1: a rand() of 0 gives -1 and one of
    // 2^30 gives 0. The tests match only if the emitter turns the same draw into the same float.
    return 2.0f * (static_cast<float>(rand()) * (1.0f / 2147483648.0f)) - 1.0f;
}

// Every configuration value distinct, every variance non-zero.
void configure(ParticleSystem* ps)
{
    // Life is drawn between 2 and 4 seconds, so the replay, which divides by it, never meets a
    // zero.
    ps->setLife(3);
    ps->setLifeVar(1);
    ps->setSourcePosition(Vec2(5, 6));
    ps->setPosVar(Vec2(7, 8));
    // Red can leave the valid range at both ends, 0.5 - 0.6 = -0.1 and 0.5 + 0.6 = 1.1, which
    // gives the clamp in varied() something to do.
    ps->setStartColor(Color4F(0.5f, 0.4f, 0.3f, 0.9f));
    ps->setStartColorVar(Color4F(0.6f, 0.1f, 0.2f, 0.3f));
    ps->setEndColor(Color4F(0.1f, 0.2f, 0.8f, 0.2f));
    ps->setEndColorVar(Color4F(0.05f, 0.3f, 0.4f, 0.1f));
    ps->setStartSize(20);
    ps->setStartSizeVar(15);
    ps->setEndSize(4);
    ps->setEndSizeVar(3);
    ps->setStartSpin(10);
    ps->setStartSpinVar(20);
    ps->setEndSpin(-30);
    ps->setEndSpinVar(5);
    ps->setAngle(45);
    ps->setAngleVar(30);
    ps->setSpeed(100);
    ps->setSpeedVar(40);
    ps->setRadialAccel(7);
    ps->setRadialAccelVar(3);
    ps->setTangentialAccel(-4);
    ps->setTangentialAccelVar(2);
    ps->setStartRadius(50);
    ps->setStartRadiusVar(10);
    ps->setEndRadius(20);
    ps->setEndRadiusVar(6);
    ps->setRotatePerSecond(90);
    ps->setRotatePerSecondVar(30);
}

// What the replay predicts for one birth. The angle is in radians and is left for the callers to
// compare, because gravity mode turns it into dir while radius mode stores it.
struct Expected
{
    float life, x, y, size, deltaSize, rotation, deltaRotation, angle;
    Color4F color, deltaColor;
};

// Takes four draws, red first. One statement per channel fixes that order; draws placed in the
// constructor's parentheses could be evaluated in any order.
Color4F varied(const Color4F& base, const Color4F& var)
{
    const float r = std::clamp(base.r + var.r * rnd(), 0.0f, 1.0f);
    const float g = std::clamp(base.g + var.g * rnd(), 0.0f, 1.0f);
    const float b = std::clamp(base.b + var.b * rnd(), 0.0f, 1.0f);
    const float a = std::clamp(base.a + var.a * rnd(), 0.0f, 1.0f);
    return Color4F(r, g, b, a);
}

// Steps 1 to 9 of a birth, drawn in their order.
Expected replayCommonSteps(const ParticleSystem* ps)
{
    Expected e{};
    // Sixteen draws start here, or fifteen when the end size is -1: life, x, y, four per colour,
    // start size, end size, two spins and the angle. Swapping two of these statements would give
    // each the other's random number.
    e.life = std::max(ps->getLife() + ps->getLifeVar() * rnd(), 0.0f);
    e.x = ps->getSourcePosition().x + ps->getPosVar().x * rnd();
    e.y = ps->getSourcePosition().y + ps->getPosVar().y * rnd();
    const Color4F start = varied(ps->getStartColor(), ps->getStartColorVar());
    const Color4F end = varied(ps->getEndColor(), ps->getEndColorVar());
    e.color = start;
    // The change per second is taken between the clamped colours. A start red drawn as 1.1 counts
    // as 1.0, so reaching 0.1 in 3 seconds gives -0.3.
    e.deltaColor = Color4F((end.r - start.r) / e.life, (end.g - start.g) / e.life,
                           (end.b - start.b) / e.life, (end.a - start.a) / e.life);
    e.size = std::max(ps->getStartSize() + ps->getStartSizeVar() * rnd(), 0.0f);
    // -1 means that the size never changes. No number is drawn then, deltaSize keeps its initial
    // 0, and the spins and the angle move one place forward in the sequence.
    if (ps->getEndSize() != -1)
        e.deltaSize =
            (std::max(ps->getEndSize() + ps->getEndSizeVar() * rnd(), 0.0f) - e.size) / e.life;
    const float startSpin = ps->getStartSpin() + ps->getStartSpinVar() * rnd();
    const float endSpin = ps->getEndSpin() + ps->getEndSpinVar() * rnd();
    e.rotation = startSpin;
    e.deltaRotation = (endSpin - startSpin) / e.life;
    e.angle = (ps->getAngle() + ps->getAngleVar() * rnd()) * kRad;
    return e;
}

void expectCommon(const ParticleRecord& p, const Expected& e)
{
    EXPECT_FLOAT_EQ(p.timeToLive, e.life);
    EXPECT_FLOAT_EQ(p.pos.x, e.x);
    EXPECT_FLOAT_EQ(p.pos.y, e.y);
    EXPECT_EQ(p.color, e.color);
    EXPECT_FLOAT_EQ(p.deltaColor.r, e.deltaColor.r);
    EXPECT_FLOAT_EQ(p.deltaColor.g, e.deltaColor.g);
    EXPECT_FLOAT_EQ(p.deltaColor.b, e.deltaColor.b);
    EXPECT_FLOAT_EQ(p.deltaColor.a, e.deltaColor.a);
    EXPECT_FLOAT_EQ(p.size, e.size);
    EXPECT_FLOAT_EQ(p.deltaSize, e.deltaSize);
    EXPECT_FLOAT_EQ(p.rotation, e.rotation);
    EXPECT_FLOAT_EQ(p.deltaRotation, e.deltaRotation);
}

class ParticleEmissionTest : public SceneWithoutDirector
{};

// Speed, radial and tangential acceleration are draws 17 to 19, and the second particle's life is
// draw 20. Checking that life catches a birth that takes a number too many or too few after its
// last stored term.
TEST_F(ParticleEmissionTest, GravityBirthDrawsEveryRandomTermInOrder)
{
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(4);
    configure(ps);
    ps->setPosition(Vec2(11, 12));
    srand(7);
    ASSERT_TRUE(ps->addParticle());
    ASSERT_TRUE(ps->addParticle());

    // The same seed restarts the sequence, so the replay begins at the first birth's life whatever
    // was drawn in between.
    srand(7);
    const Expected e = replayCommonSteps(ps);
    const float speed = ps->getSpeed() + ps->getSpeedVar() * rnd();
    const float radial = ps->getRadialAccel() + ps->getRadialAccelVar() * rnd();
    const float tangential = ps->getTangentialAccel() + ps->getTangentialAccelVar() * rnd();
    // The next birth continues the same sequence.
    const float nextLife = ps->getLife() + ps->getLifeVar() * rnd();

    const ParticleRecord& p = ps->getParticles()[0];
    expectCommon(p, e);
    EXPECT_FLOAT_EQ(p.dir.x, std::cos(e.angle) * speed);
    EXPECT_FLOAT_EQ(p.dir.y, std::sin(e.angle) * speed);
    EXPECT_FLOAT_EQ(p.radialAccel, radial);
    EXPECT_FLOAT_EQ(p.tangentialAccel, tangential);
    // A free particle remembers where the emitter stood in the world.
    EXPECT_EQ(p.startPos, Vec2(11, 12));
    EXPECT_FLOAT_EQ(ps->getParticles()[1].timeToLive, nextLife);
}

// Unlike the end size, the end radius takes its draw even when it is configured as -1. The spin
// reveals this: it is the next draw, so a skipped end radius would hand it the wrong number.
TEST_F(ParticleEmissionTest, RadiusBirthDrawsTheEndRadiusEvenWhenItIsNotUsed)
{
    for (float endRadius : {20.0f, -1.0f})
    {
        SCOPED_TRACE(endRadius);
        ParticleSystem* ps = ParticleSystem::createWithTotalParticles(4);
        configure(ps);
        ps->setEmitterMode(ParticleSystem::EmitterMode::RADIUS);
        ps->setEndRadius(endRadius);
        srand(7);
        ASSERT_TRUE(ps->addParticle());

        srand(7);
        const Expected e = replayCommonSteps(ps);
        const float startRadius = ps->getStartRadius() + ps->getStartRadiusVar() * rnd();
        const float drawnEnd = ps->getEndRadius() + ps->getEndRadiusVar() * rnd();
        const float spin = (ps->getRotatePerSecond() + ps->getRotatePerSecondVar() * rnd()) * kRad;

        const ParticleRecord& p = ps->getParticles()[0];
        expectCommon(p, e);
        EXPECT_FLOAT_EQ(p.radius, startRadius);
        // The configured value decides, not the drawn one, which can lie anywhere between -7 and 5
        // when -1 is varied by 6.
        EXPECT_FLOAT_EQ(p.deltaRadius, endRadius == -1 ? 0.0f : (drawnEnd - startRadius) / e.life);
        EXPECT_FLOAT_EQ(p.angle, e.angle);
        EXPECT_FLOAT_EQ(p.angularSpeed, spin);
    }
}

// The replay leaves out the end-size draw, so the spins checked in expectCommon() agree only if
// the emitter leaves it out too.
TEST_F(ParticleEmissionTest, AnUnchangingSizeDrawsOneNumberFewer)
{
    ParticleSystem* ps = ParticleSystem::createWithTotalParticles(4);
    configure(ps);
    ps->setEndSize(-1);
    srand(7);
    ASSERT_TRUE(ps->addParticle());
    srand(7);
    const Expected e = replayCommonSteps(ps);
    expectCommon(ps->getParticles()[0], e);
    EXPECT_EQ(ps->getParticles()[0].deltaSize, 0.0f);
}

// With a rate of 0, particles come only from addParticle(), which lets a test choose each birth
// itself.
ParticleSystemQuad* steadyEmitter(float rate, int total = 100)
{
    ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(total);
    ps->setLife(10);
    ps->setEmissionRate(rate);
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    return ps;
}

// At rate 8 a birth costs 0.125 s and needs a counter strictly above that. The first 0.25 s pays
// for one birth and leaves exactly 0.125, which is not enough for another. Each later step starts
// from that rest, reaches 0.375 and pays for two. These times are exact in binary, so the equality
// is really met.
TEST_F(ParticleEmissionTest, BirthsNeedAnEmitCounterAboveTheRate)
{
    ParticleSystemQuad* ps = steadyEmitter(8);
    for (int expected : {1, 3, 5, 7})
    {
        ps->update(0.25f);
        EXPECT_EQ(ps->getParticleCount(), expected);
    }
}

TEST_F(ParticleEmissionTest, AFullSystemBuildsNoBacklog)
{
    ParticleSystemQuad* ps = steadyEmitter(8, 50);
    ps->setLife(100);
    while (!ps->isFull())
        ps->update(0.25f);
    // The last step before this fills the fiftieth slot with time left over, so the counter need
    // not be zero here. What matters is that it stops growing.
    const float counter = ps->getEmitCounter();
    // Five seconds full: a backlog would be forty births.
    for (int i = 0; i < 20; ++i)
        ps->update(0.25f);
    EXPECT_EQ(ps->getEmitCounter(), counter);

    ps->resetSystem();
    ps->update(0.25f);
    // The dead particles still hold all 50 slots when this update looks for room, so it adds none
    // and then removes them all.
    ASSERT_EQ(ps->getParticleCount(), 0);
    ps->update(0.25f);
    // One or two periods left on the counter plus 0.25 s pay for two or three births. A backlog
    // from the full time would show up as dozens.
    EXPECT_GE(ps->getParticleCount(), 2);
    EXPECT_LE(ps->getParticleCount(), 3);
}

// Without a rate, the clock stands still as well: 5 seconds of updates pass a duration of 1
// second, yet elapsed stays 0 and the system stays active.
TEST_F(ParticleEmissionTest, RateZeroNeverEmitsNorEnds)
{
    ParticleSystemQuad* ps = steadyEmitter(0);
    ps->setDuration(1);
    for (int i = 0; i < 10; ++i)
        ps->update(0.5f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getElapsed(), 0.0f);
    EXPECT_TRUE(ps->isActive());
}

TEST_F(ParticleEmissionTest, AnExplosionEmitsForItsDurationThenStops)
{
    ParticleExplosion* explosion = ParticleExplosion::create();
    ASSERT_NE(explosion, nullptr);
    // 700 particles in 0.1 s are 7000 per second, so one step of 1/60 s pays for 116.67 births and
    // 116 appear.
    explosion->update(1.0f / 60);
    EXPECT_EQ(explosion->getParticleCount(), 116);
    for (int i = 0; i < 5; ++i)
        explosion->update(1.0f / 60);
    // Six steps add up to the whole 0.1 s, but the last birth needs more than its period on the
    // counter and waits for the seventh step.
    EXPECT_EQ(explosion->getParticleCount(), 699);
    EXPECT_TRUE(explosion->isActive());
    explosion->update(1.0f / 60);
    EXPECT_EQ(explosion->getParticleCount(), 700);
    EXPECT_FALSE(explosion->isActive());
    // Seven steps add up to about 0.117 s. The exact comparison requires elapsed to end on the
    // duration instead of that sum.
    EXPECT_EQ(explosion->getElapsed(), 0.1f);
}

// One second of updates outlasts the duration of 0.5 s, so the system has stopped while its
// particles, with a life of 10 s, are still there.
TEST_F(ParticleEmissionTest, ResetKillsEveryParticleAndKeepsEmitting)
{
    ParticleSystemQuad* ps = steadyEmitter(8);
    ps->setDuration(0.5f);
    for (int i = 0; i < 4; ++i)
        ps->update(0.25f);
    ASSERT_FALSE(ps->isActive());
    ASSERT_GT(ps->getParticleCount(), 0);
    ps->resetSystem();
    // The count is checked only after an update, which clears the dead particles. Passing no time
    // keeps new births and elapsed time out of the result.
    ps->updateWithNoTime();
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_TRUE(ps->isActive());
    EXPECT_EQ(ps->getElapsed(), 0.0f);
}

// The birth itself succeeds and takes a slot; the next update removes it before a quad is written.
// The start size of 10 matters, because a quad drawn with size 0 could collapse to the same zero
// corner that is expected here.
TEST_F(ParticleEmissionTest, AParticleBornWithoutLifeDiesUnseen)
{
    ParticleSystemQuad* ps = steadyEmitter(0, 3);
    ps->setLife(0);
    ps->setStartSize(10);
    ASSERT_TRUE(ps->addParticle());
    ps->update(0.1f);
    EXPECT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(ps->getUpdateIndex(), 0);
    EXPECT_EQ(ps->getQuads()[0].bl.vertices, Vec3());
}

// A sits in slot 0 and B in slot 1. When A dies, B moves into slot 0 and must still be stepped by
// the same update, once: its life falls from 5 to 4 and it travels 10 units. A skipped step would
// leave x at 0.
TEST_F(ParticleEmissionTest, TheLastParticleTakesTheSlotOfADeadOneInTheSameUpdate)
{
    ParticleSystemQuad* ps = steadyEmitter(0, 4);
    ps->setSpeed(10);
    ps->setLife(0.5f);
    ASSERT_TRUE(ps->addParticle()); // A, dies at the next update
    ps->setLife(5);
    ASSERT_TRUE(ps->addParticle()); // B
    ps->update(1);
    ASSERT_EQ(ps->getParticleCount(), 1);
    const ParticleRecord& b = ps->getParticles()[0];
    EXPECT_FLOAT_EQ(b.timeToLive, 4);
    EXPECT_FLOAT_EQ(b.pos.x, 10);
    EXPECT_EQ(ps->getUpdateIndex(), 1);
}

// Counts its own destruction.
class WatchedQuad : public ParticleSystemQuad
{
public:
    explicit WatchedQuad(bool* destroyed)
        : _destroyed(destroyed)
    {
    }
    ~WatchedQuad() override { *_destroyed = true; }

private:
    // Must point to a flag that outlives the object, since the destructor writes through it.
    bool* _destroyed;
};

TEST_F(ParticleEmissionTest, AFinishedSystemLeavesItsParentAndMayDieThere)
{
    Node* parent = Node::create();
    // The test keeps its own reference, so the parent can still be asked for its children after
    // the system is gone.
    parent->retain();
    bool destroyed = false;
    auto* ps = new WatchedQuad(&destroyed);
    ASSERT_TRUE(ps->initWithTotalParticles(1));
    ps->setLife(0.5f);
    ps->setEmissionRate(100);
    ps->setDuration(ParticleSystem::DURATION_INFINITY);
    ps->setAutoRemoveOnFinish(true);
    parent->addChild(ps);
    ps->release(); // the parent holds the last reference

    ps->update(0.1f);
    ASSERT_EQ(ps->getParticleCount(), 1);
    // Removal destroys the object whose update() is running, so update() must not touch a member
    // after leaving the parent. From here on ps must not be used either.
    ps->update(1.0f); // the particle dies while the system is still active
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(parent->getChildrenCount(), 0);
    parent->release();
}

// ---- movement --------------------------------------------------------------------------------

ParticleSystemQuad* stillEmitter()
{
    // Speed stays at its initial value, which the acceleration test expects to be zero. Life and
    // size are fixed so that neither disturbs the movement under test.
    ParticleSystemQuad* ps = steadyEmitter(0, 4);
    ps->setLife(100);
    ps->setEndSize(-1);
    ps->setStartSize(2);
    return ps;
}

// Velocity changes first and position follows with the new value: gravity gives -10 * 0.5 = -5,
// then y moves by -5 * 0.5 = -2.5. The flip factor multiplies the step in x and y but leaves dir
// alone.
TEST_F(ParticleEmissionTest, GravityMovesEveryStepAndFlipsBothComponents)
{
    for (int flipped : {1, -1})
    {
        SCOPED_TRACE(flipped);
        ParticleSystemQuad* ps = stillEmitter();
        ps->setSpeed(100);
        ps->setGravity(Vec2(0, -10));
        ps->setYCoordFlipped(flipped);
        ASSERT_TRUE(ps->addParticle());
        ps->update(0.5f);
        const ParticleRecord& p = ps->getParticles()[0];
        EXPECT_FLOAT_EQ(p.dir.x, 100);
        EXPECT_FLOAT_EQ(p.dir.y, -5);
        EXPECT_FLOAT_EQ(p.pos.x, 50.0f * flipped);
        EXPECT_FLOAT_EQ(p.pos.y, -2.5f * flipped);
    }
}

TEST_F(ParticleEmissionTest, RadialAndTangentialAccelerationsFollowTheOffset)
{
    struct Case
    {
        float radial, tangential;
        Vec2 dir;
    };
    for (const Case& c : {Case{10, 0, Vec2(5, 0)}, Case{0, 10, Vec2(0, 5)}})
    {
        ParticleSystemQuad* ps = stillEmitter();
        // The particle needs an offset from the emitter to have a radial direction. At (10, 0)
        // radial is +x and tangential +y, so 10 * 0.5 s gives a speed of 5 along one axis.
        ps->setSourcePosition(Vec2(10, 0));
        ps->setRadialAccel(c.radial);
        ps->setTangentialAccel(c.tangential);
        ASSERT_TRUE(ps->addParticle());
        ps->update(0.5f);
        EXPECT_NEAR(ps->getParticles()[0].dir.x, c.dir.x, 1e-5);
        EXPECT_NEAR(ps->getParticles()[0].dir.y, c.dir.y, 1e-5);
    }
}

TEST_F(ParticleEmissionTest, RadiusModeTurnsAboutTheEmitter)
{
    struct Case
    {
        int flipped;
        float endRadius, endRadiusVar, life;
        Vec2 pos;
        float radius;
    };
    // After 1 s the angle is 90 degrees, which puts the particle at -radius in y, or +radius when
    // flipped. In the third case the radius shrinks from 50 to 0 over 2 s and stands at 25. The
    // last shows that an end radius of -1 holds the radius still even with a variance.
    for (const Case& c :
         {Case{1, -1, 0, 10, Vec2(0, -50), 50}, Case{-1, -1, 0, 10, Vec2(0, 50), 50},
          Case{1, 0, 0, 2, Vec2(0, -25), 25}, Case{1, -1, 5, 10, Vec2(0, -50), 50}})
    {
        SCOPED_TRACE(testing::Message() << c.flipped << " " << c.endRadius << " " << c.life);
        ParticleSystemQuad* ps = stillEmitter();
        ps->setEmitterMode(ParticleSystem::EmitterMode::RADIUS);
        ps->setStartRadius(50);
        ps->setEndRadius(c.endRadius);
        ps->setEndRadiusVar(c.endRadiusVar);
        ps->setRotatePerSecond(90);
        ps->setLife(c.life);
        ps->setYCoordFlipped(c.flipped);
        ASSERT_TRUE(ps->addParticle());
        ps->update(1);
        const ParticleRecord& p = ps->getParticles()[0];
        EXPECT_NEAR(p.pos.x, c.pos.x, 1e-4);
        EXPECT_NEAR(p.pos.y, c.pos.y, 1e-4);
        EXPECT_NEAR(p.radius, c.radius, 1e-4);
    }
}

// The centre of the particle's quad, in the world.
Vec2 worldCentre(ParticleSystemQuad* ps)
{
    // Reads the first quad, so it needs exactly the particle under test in slot 0 and an update
    // since the last move. The midpoint of two opposite corners does not depend on size or
    // rotation.
    const V3F_C4B_T2F_Quad& q = ps->getQuads()[0];
    return ps->convertToWorldSpace(
        Vec2((q.bl.vertices.x + q.tr.vertices.x) / 2, (q.bl.vertices.y + q.tr.vertices.y) / 2));
}

TEST_F(ParticleEmissionTest, PositionTypesDecideWhatLiveParticlesFollow)
{
    using PT = ParticleSystem::PositionType;
    struct Case
    {
        PT type;
        bool moveParent;
        Vec2 worldShift;
    };
    // Free particles follow nothing, relative ones follow the parent but not the emitter, and
    // grouped ones follow both.
    const Case cases[] = {
        {PT::FREE, false, Vec2::ZERO},     {PT::FREE, true, Vec2::ZERO},
        {PT::RELATIVE, false, Vec2::ZERO}, {PT::RELATIVE, true, Vec2(20, 0)},
        {PT::GROUPED, false, Vec2(20, 0)}, {PT::GROUPED, true, Vec2(20, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.type) << (c.moveParent ? " parent" : " emitter"));
        Node* parent = Node::create();
        parent->setPosition(Vec2(3, 4));
        ParticleSystemQuad* ps = stillEmitter();
        ps->setPositionType(c.type);
        ps->setPosition(Vec2(10, 10));
        parent->addChild(ps);
        ASSERT_TRUE(ps->addParticle());
        ps->updateWithNoTime();
        const Vec2 before = worldCentre(ps);
        (c.moveParent ? static_cast<Node*>(parent) : ps)
            ->setPosition((c.moveParent ? parent->getPosition() : ps->getPosition()) + Vec2(20, 0));
        // The quads are stored in the node's own space and would be carried along with it. This
        // update rewrites them for the new position, which is what keeps free particles in place.
        ps->updateWithNoTime();
        const Vec2 after = worldCentre(ps);
        EXPECT_NEAR(after.x - before.x, c.worldShift.x, 1e-4);
        EXPECT_NEAR(after.y - before.y, c.worldShift.y, 1e-4);
    }
}

} // namespace
} // namespace kite::test
