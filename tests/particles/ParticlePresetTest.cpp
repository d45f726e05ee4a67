/*
 * Checks the ready-made particle effects against a table that pairs a factory function with the
 * settings its effect must have. The first test walks the table and compares field by field, and
 * the last walks it again to compare textures. Between them, a test covers effects built with a
 * particle count chosen by the caller. The fixture supplies the view and the texture cache, and
 * the positions in the table hold just for that view's size.
 */
#include "kite/particles/ParticleExplosion.h"
#include "kite/particles/ParticleFire.h"
#include "kite/particles/ParticleFireworks.h"
#include "kite/particles/ParticleFlower.h"
#include "kite/particles/ParticleGalaxy.h"
#include "kite/particles/ParticleMeteor.h"
#include "kite/particles/ParticleRain.h"
#include "kite/particles/ParticleSmoke.h"
#include "kite/particles/ParticleSnow.h"
#include "kite/particles/ParticleSpiral.h"
#include "kite/particles/ParticleSun.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "tests/particles/ParticleTestSupport.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

// One expected effect. The rows fill these members by position, so a member added or moved here
// must be added or moved in every row too.
struct PresetRow
{
    const char* name;
    // A plain function pointer, so that effects of different classes fit in one table.
    ParticleSystemQuad* (*create)();
    int count;
    float duration;
    Vec2 gravity;
    // Eight floats in a row: two values swapped in a table row still compile and show up just as a
    // failed comparison.
    float speed, speedVar, radial, radialVar, tangential, tangentialVar, angle, angleVar;
    Vec2 position, posVar;
    // The rate is particles per second. Most rows give count over life, as in 250 / 3 for fire.
    // The explosion gives count over its 0.1 s duration, 7000, and snow and rain have fixed rates
    // of 10 and 20.
    float life, lifeVar, startSize, startSizeVar, rate;
    Color4F startColor, startColorVar, endColor, endColorVar;
    // When false, the exact blend function is compared as well; when true, the additive flag alone
    // is.
    bool additive;
};

// Gives the create function of each effect class the one signature the table needs.
template <class P>
ParticleSystemQuad* make()
{
    // The pointer converts to the base class here; the address of P::create itself would not fit
    // the table if it returned P*.
    return P::create();
}

// The 64 x 48 view: W / 2 = 32, H / 2 = 24.
const PresetRow kRows[] = {
    {"fire",
     make<ParticleFire>,
     250,
     -1,
     Vec2(0, 0),
     60,
     20,
     0,
     0,
     0,
     0,
     90,
     10,
     Vec2(32, 60),
     Vec2(40, 20),
     3,
     0.25f,
     54,
     10,
     250 / 3.0f,
     Color4F(0.76f, 0.25f, 0.12f, 1),
     Color4F(),
     Color4F(0, 0, 0, 1),
     Color4F(),
     true},
    {"fireworks",
     make<ParticleFireworks>,
     1500,
     -1,
     Vec2(0, -90),
     180,
     50,
     0,
     0,
     0,
     0,
     90,
     20,
     Vec2(32, 24),
     Vec2(0, 0),
     3.5f,
     1,
     8,
     2,
     1500 / 3.5f,
     Color4F(0.5f, 0.5f, 0.5f, 1),
     Color4F(0.5f, 0.5f, 0.5f, 0.1f),
     Color4F(0.1f, 0.1f, 0.1f, 0.2f),
     Color4F(0.1f, 0.1f, 0.1f, 0.2f),
     false},
    {"sun",
     make<ParticleSun>,
     350,
     -1,
     Vec2(0, 0),
     20,
     5,
     0,
     0,
     0,
     0,
     90,
     360,
     Vec2(32, 24),
     Vec2(0, 0),
     1,
     0.5f,
     30,
     10,
     350,
     Color4F(0.76f, 0.25f, 0.12f, 1),
     Color4F(),
     Color4F(0, 0, 0, 1),
     Color4F(),
     true},
    {"galaxy",
     make<ParticleGalaxy>,
     200,
     -1,
     Vec2(0, 0),
     60,
     10,
     -80,
     0,
     80,
     0,
     90,
     360,
     Vec2(32, 24),
     Vec2(0, 0),
     4,
     1,
     37,
     10,
     50,
     Color4F(0.12f, 0.25f, 0.76f, 1),
     Color4F(),
     Color4F(0, 0, 0, 1),
     Color4F(),
     true},
    {"flower",
     make<ParticleFlower>,
     250,
     -1,
     Vec2(0, 0),
     80,
     10,
     -60,
     0,
     15,
     0,
     90,
     360,
     Vec2(32, 24),
     Vec2(0, 0),
     4,
     1,
     30,
     10,
     62.5f,
     Color4F(0.5f, 0.5f, 0.5f, 1),
     Color4F(0.5f, 0.5f, 0.5f, 0.5f),
     Color4F(0, 0, 0, 1),
     Color4F(),
     true},
    {"meteor",
     make<ParticleMeteor>,
     150,
     -1,
     Vec2(-200, 200),
     15,
     5,
     0,
     0,
     0,
     0,
     90,
     360,
     Vec2(32, 24),
     Vec2(0, 0),
     2,
     1,
     60,
     10,
     75,
     Color4F(0.2f, 0.4f, 0.7f, 1),
     Color4F(0, 0, 0.2f, 0.1f),
     Color4F(0, 0, 0, 1),
     Color4F(),
     true},
    {"spiral",
     make<ParticleSpiral>,
     500,
     -1,
     Vec2(0, 0),
     150,
     0,
     -380,
     0,
     45,
     0,
     90,
     0,
     Vec2(32, 24),
     Vec2(0, 0),
     12,
     0,
     20,
     0,
     500 / 12.0f,
     Color4F(0.5f, 0.5f, 0.5f, 1),
     Color4F(0.5f, 0.5f, 0.5f, 0),
     Color4F(0.5f, 0.5f, 0.5f, 1),
     Color4F(0.5f, 0.5f, 0.5f, 0),
     false},
    {"explosion",
     make<ParticleExplosion>,
     700,
     0.1f,
     Vec2(0, 0),
     70,
     40,
     0,
     0,
     0,
     0,
     90,
     360,
     Vec2(32, 24),
     Vec2(0, 0),
     5,
     2,
     15,
     10,
     700 / 0.1f,
     Color4F(0.7f, 0.1f, 0.2f, 1),
     Color4F(0.5f, 0.5f, 0.5f, 0),
     Color4F(0.5f, 0.5f, 0.5f, 0),
     Color4F(0.5f, 0.5f, 0.5f, 0),
     false},
    {"smoke",
     make<ParticleSmoke>,
     200,
     -1,
     Vec2(0, 0),
     25,
     10,
     0,
     0,
     0,
     0,
     90,
     5,
     Vec2(32, 0),
     Vec2(20, 0),
     4,
     1,
     60,
     10,
     50,
     Color4F(0.8f, 0.8f, 0.8f, 1),
     Color4F(0.02f, 0.02f, 0.02f, 0),
     Color4F(0, 0, 0, 1),
     Color4F(),
     false},
    {"snow",
     make<ParticleSnow>,
     700,
     -1,
     Vec2(0, -1),
     5,
     1,
     0,
     1,
     0,
     1,
     -90,
     5,
     Vec2(32, 58),
     Vec2(32, 0),
     45,
     15,
     10,
     5,
     10,
     Color4F(1, 1, 1, 1),
     Color4F(),
     Color4F(1, 1, 1, 0),
     Color4F(),
     false},
    {"rain",
     make<ParticleRain>,
     1000,
     -1,
     Vec2(10, -10),
     130,
     30,
     0,
     1,
     0,
     1,
     -90,
     5,
     Vec2(32, 48),
     Vec2(32, 0),
     4.5f,
     0,
     4,
     2,
     20,
     Color4F(0.7f, 0.8f, 1, 1),
     Color4F(),
     Color4F(0.7f, 0.8f, 1, 0.5f),
     Color4F(),
     false},
};

class ParticlePresetTest : public ParticleFixture
{};

// Scalars are compared with a few units of rounding slack, because rates such as 1500 / 3.5f are
// not exact. Vectors and colours go through their own equality operators.
TEST_F(ParticlePresetTest, EachPresetSetsItsOwnEffect)
{
    for (const PresetRow& r : kRows)
    {
        // Adds the row's name to every failure below, which would otherwise show the same line for
        // all rows.
        SCOPED_TRACE(r.name);
        ParticleSystemQuad* ps = r.create();
        // A null effect ends the whole test, as the lines below use the pointer. The EXPECT lines
        // carry on, so one run lists every wrong field.
        ASSERT_NE(ps, nullptr);
        EXPECT_EQ(ps->getTotalParticles(), r.count);
        EXPECT_FLOAT_EQ(ps->getDuration(), r.duration);
        EXPECT_EQ(ps->getEmitterMode(), ParticleSystem::EmitterMode::GRAVITY);
        EXPECT_EQ(ps->getGravity(), r.gravity);
        EXPECT_FLOAT_EQ(ps->getSpeed(), r.speed);
        EXPECT_FLOAT_EQ(ps->getSpeedVar(), r.speedVar);
        EXPECT_FLOAT_EQ(ps->getRadialAccel(), r.radial);
        EXPECT_FLOAT_EQ(ps->getRadialAccelVar(), r.radialVar);
        EXPECT_FLOAT_EQ(ps->getTangentialAccel(), r.tangential);
        EXPECT_FLOAT_EQ(ps->getTangentialAccelVar(), r.tangentialVar);
        EXPECT_FLOAT_EQ(ps->getAngle(), r.angle);
        EXPECT_FLOAT_EQ(ps->getAngleVar(), r.angleVar);
        EXPECT_EQ(ps->getPosition(), r.position);
        EXPECT_EQ(ps->getPosVar(), r.posVar);
        EXPECT_FLOAT_EQ(ps->getLife(), r.life);
        EXPECT_FLOAT_EQ(ps->getLifeVar(), r.lifeVar);
        EXPECT_FLOAT_EQ(ps->getStartSize(), r.startSize);
        EXPECT_FLOAT_EQ(ps->getStartSizeVar(), r.startSizeVar);
        // Expected to be the same for every effect, like the gravity mode and the free position
        // type, so the table has no column for it.
        EXPECT_EQ(ps->getEndSize(), -1.0f);
        EXPECT_FLOAT_EQ(ps->getEmissionRate(), r.rate);
        EXPECT_EQ(ps->getStartColor(), r.startColor);
        EXPECT_EQ(ps->getStartColorVar(), r.startColorVar);
        EXPECT_EQ(ps->getEndColor(), r.endColor);
        EXPECT_EQ(ps->getEndColorVar(), r.endColorVar);
        EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::FREE);

        // The blend follows from the built-in texture's premultiplied alpha.
        ASSERT_NE(ps->getTexture(), nullptr);
        // Read from the texture instead of assumed, so the expected blend and opacity flag follow
        // whatever the loader did with the alpha.
        const bool premultiplied = ps->getTexture()->hasPremultipliedAlpha();
        // Turned into a string because == on two char pointers would compare addresses, not text.
        const bool sun = std::string(r.name) == "sun";
        EXPECT_EQ(ps->isBlendAdditive(), r.additive);
        if (!r.additive)
            EXPECT_EQ(ps->getBlendFunc(), BlendFunc::alphaBlend(premultiplied));
        // The sun is expected to keep its colours apart from opacity even with a premultiplied
        // texture. Additive blending is not the reason: fire is additive too and must follow the
        // texture.
        EXPECT_EQ(ps->isOpacityModifyRGB(), premultiplied && !sun);
    }
}

// Builds effects with a count other than their own to see which rates are worked out again.
TEST_F(ParticlePresetTest, CountsChangeTheRateUnlessItIsFixed)
{
    ParticleFire* fire = ParticleFire::createWithTotalParticles(30);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->getTotalParticles(), 30);
    // Fire lives 3 s, so 30 particles give 30 / 3 = 10 a second.
    EXPECT_FLOAT_EQ(fire->getEmissionRate(), 10);
    // Snow stays at its fixed 10; count over life would be 30 / 45, about 0.67. Rain likewise
    // stays at 20 instead of 3000 / 4.5, about 667.
    EXPECT_FLOAT_EQ(ParticleSnow::createWithTotalParticles(30)->getEmissionRate(), 10);
    EXPECT_FLOAT_EQ(ParticleRain::createWithTotalParticles(3000)->getEmissionRate(), 20);
    // A negative count yields null, not an effect with no particles.
    EXPECT_EQ(ParticleRain::createWithTotalParticles(-1), nullptr);
}

TEST_F(ParticlePresetTest, EveryPresetSharesOneBuiltInTexture)
{
    TextureCache* cache = textureCache;
    // Must come before the first effect is created, since creating one puts the picture into the
    // cache.
    EXPECT_EQ(cache->getTextureForKey("/__firePngData"), nullptr);
    Texture2D* first = ParticleSmoke::create()->getTexture();
    ASSERT_NE(first, nullptr);
    // Compares pointers: the effect holds the cached texture itself, not an equal copy.
    EXPECT_EQ(cache->getTextureForKey("/__firePngData"), first);
    EXPECT_EQ(first->getPixelsWide(), 32);
    EXPECT_EQ(first->getPixelsHigh(), 32);
    // Again by pointer, so an effect that decoded the picture a second time would fail even with
    // identical pixels.
    for (const PresetRow& r : kRows)
        EXPECT_EQ(r.create()->getTexture(), first) << r.name;
}

} // namespace
} // namespace kite::test
