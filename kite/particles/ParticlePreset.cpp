/*
 * Builds the ready-made particle effects from constant tables, one ParticlePreset per effect, and
 * generates the creators and inits of eleven effect classes from a single macro. Control runs from
 * a creator through createPreset to the class's initWithTotalParticles, which runs the quad
 * system's init first and then lets applyTo write the table's values over the defaults that init
 * has just set. The window size is read at that moment, so nothing here follows a later resize.
 * The effects share one texture, decoded from memory on first use and found in the texture cache
 * afterwards.
 */
#include "kite/particles/ParticlePreset.h"

#include "kite/particles/FireTexture.h"
#include "kite/particles/ParticleCreation.h"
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
#include "kite/platform/Image.h"
#include "kite/platform/WindowMetrics.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"

namespace kite {

namespace {

const char* const kFireTextureKey = "/__firePngData";

Vec2 centre(const Size& w)
{
    return Vec2(w.width / 2, w.height / 2);
}
// Writes a zero variance, unlike a null posVar, which leaves the system's own variance untouched.
Vec2 noVariance(const Size&)
{
    return Vec2::ZERO;
}
// With the emitter at mid-width, half the width to either side covers the whole edge: a 480 point
// window gives x from 0 to 480.
Vec2 halfWidthAcross(const Size& w)
{
    return Vec2(w.width / 2, 0);
}

// Fills variance slots in the tables: a variance of zero gives every particle exactly the base
// colour.
constexpr Color4F kNone(0, 0, 0, 0);
constexpr Color4F kBlack(0, 0, 0, 1);
constexpr Color4F kFlame(0.76f, 0.25f, 0.12f, 1);
constexpr Color4F kGrey(0.5f, 0.5f, 0.5f, 1);
// The zero alpha limits the variation to red, green and blue.
constexpr Color4F kGreyVariance(0.5f, 0.5f, 0.5f, 0);

// clang-format off
const ParticlePreset kFire{
    250, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 60, 20, 0, 0, false, 0, 0, 90, 10,
    [](const Size& w) { return Vec2(w.width / 2, 60); }, [](const Size&) { return Vec2(40, 20); },
    3, 0.25f, 54, 10, [](int n) { return float(n) / 3; },
    kFlame, kNone, kBlack, kNone, true, false};

// The values are positional and follow the field order of ParticlePreset, so a field added or
// moved there shifts every table here. The null is posVar.
const ParticlePreset kFireworks{
    1500, ParticleSystem::DURATION_INFINITY, Vec2(0, -90), 180, 50, 0, 0, false, 0, 0, 90, 20,
    centre, nullptr, 3.5f, 1, 8, 2, [](int n) { return float(n) / 3.5f; },
    kGrey, Color4F(0.5f, 0.5f, 0.5f, 0.1f), Color4F(0.1f, 0.1f, 0.1f, 0.2f),
    Color4F(0.1f, 0.1f, 0.1f, 0.2f), false, false};

// The one preset with additiveFirst set, the last value.
const ParticlePreset kSun{
    350, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 20, 5, 0, 0, false, 0, 0, 90, 360,
    centre, noVariance, 1, 0.5f, 30, 10, [](int n) { return float(n) / 1; },
    kFlame, kNone, kBlack, kNone, true, true};

// The rate is the count divided by the life of 4: 200 particles give 50 a second, and 50 a second
// living 4 seconds keep about 200 alive, which is the capacity.
const ParticlePreset kGalaxy{
    200, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 60, 10, -80, 0, true, 80, 0, 90, 360,
    centre, noVariance, 4, 1, 37, 10, [](int n) { return float(n) * 0.25f; },
    Color4F(0.12f, 0.25f, 0.76f, 1), kNone, kBlack, kNone, true, false};

const ParticlePreset kFlower{
    250, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 80, 10, -60, 0, true, 15, 0, 90, 360,
    centre, noVariance, 4, 1, 30, 10, [](int n) { return float(n) * 0.25f; },
    kGrey, Color4F(0.5f, 0.5f, 0.5f, 0.5f), kBlack, kNone, true, false};

// The true before the two zeros makes applyTo write a tangential acceleration of zero instead of
// skipping it.
const ParticlePreset kMeteor{
    150, ParticleSystem::DURATION_INFINITY, Vec2(-200, 200), 15, 5, 0, 0, true, 0, 0, 90, 360,
    centre, noVariance, 2, 1, 60, 10, [](int n) { return float(n) * 0.5f; },
    Color4F(0.2f, 0.4f, 0.7f, 1), Color4F(0, 0, 0.2f, 0.1f), kBlack, kNone, true, false};

// Every variance in this table except the colours' is zero, so particles share one path and differ
// only in birth time and colour.
const ParticlePreset kSpiral{
    500, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 150, 0, -380, 0, true, 45, 0, 90, 0,
    centre, noVariance, 12, 0, 20, 0, [](int n) { return float(n) / 12; },
    kGrey, kGreyVariance, kGrey, kGreyVariance, false, false};

// A burst, the only finite duration in the tables: the rate of count / 0.1 releases the whole
// count within the 0.1 second, so 700 particles leave at 7000 a second.
const ParticlePreset kExplosion{
    700, 0.1f, Vec2(0, 0), 70, 40, 0, 0, true, 0, 0, 90, 360,
    centre, noVariance, 5, 2, 15, 10, [](int n) { return float(n) / 0.1f; },
    Color4F(0.7f, 0.1f, 0.2f, 1), kGreyVariance, Color4F(0.5f, 0.5f, 0.5f, 0), kGreyVariance,
    false, false};

const ParticlePreset kSmoke{
    200, ParticleSystem::DURATION_INFINITY, Vec2(0, 0), 25, 10, 0, 0, false, 0, 0, 90, 5,
    [](const Size& w) { return Vec2(w.width / 2, 0); }, [](const Size&) { return Vec2(20, 0); },
    4, 1, 60, 10, [](int n) { return float(n) * 0.25f; },
    Color4F(0.8f, 0.8f, 0.8f, 1), Color4F(0.02f, 0.02f, 0.02f, 0), kBlack, kNone, false, false};

// The emitter sits 10 points beyond the window's height. The rate is fixed, so a larger count does
// not make it denser: 10 a second living about 45 seconds come to some 450 of the 700 slots.
const ParticlePreset kSnow{
    700, ParticleSystem::DURATION_INFINITY, Vec2(0, -1), 5, 1, 0, 1, true, 0, 1, -90, 5,
    [](const Size& w) { return Vec2(w.width / 2, w.height + 10); }, halfWidthAcross,
    45, 15, 10, 5, [](int) { return 10.0f; },
    Color4F(1, 1, 1, 1), kNone, Color4F(1, 1, 1, 0), kNone, false, false};

// A fixed rate here too: 20 a second living 4.5 seconds keep about 90 particles alive, whatever
// the count.
const ParticlePreset kRain{
    1000, ParticleSystem::DURATION_INFINITY, Vec2(10, -10), 130, 30, 0, 1, true, 0, 1, -90, 5,
    [](const Size& w) { return Vec2(w.width / 2, w.height); }, halfWidthAcross,
    4.5f, 0, 4, 2, [](int) { return 20.0f; },
    Color4F(0.7f, 0.8f, 1, 1), kNone, Color4F(0.7f, 0.8f, 1, 0.5f), kNone, false, false};
// clang-format on

template <class Preset>
Preset* createPreset(int count)
{
    // Calls initWithTotalParticles directly, so create() does not pass through init(); both end up
    // with the same default count.
    return autoreleasedIfInitialised(
        new Preset(), [count](Preset* preset) { return preset->initWithTotalParticles(count); });
}

} // namespace

Texture2D* ParticlePreset::loadFireTexture()
{
    TextureCache* cache = NodeServices::get().textureCache;
    // Looking in the cache first means the bytes are decoded once, however many effects are made.
    if (Texture2D* texture = cache->getTextureForKey(kFireTextureKey))
        return texture;
    auto* image = new Image();
    Texture2D* texture = nullptr;
    if (image->initWithImageData(getFirePngData(), getFirePngDataLength()))
        texture = cache->addImage(image, kFireTextureKey);
    // Gives up the reference that new gave this function, whether or not a texture came of it. The
    // returned texture is not retained for the caller; setTexture takes its own reference.
    image->release();
    if (!texture)
        log("ParticlePreset: the built-in particle texture cannot be made");
    return texture;
}

// Must run after the base init, which resets the blend function and the emitter mode. The count
// serves only to work out the emission rate.
void ParticlePreset::applyTo(ParticleSystemQuad* system, int count) const
{
    // Blending is order-sensitive. ParticleSystem::setTexture may turn on opacity-modifies-RGB,
    // but only while the blend is still premultiplied alpha. Setting additive first prevents that;
    // setting it after the texture, as the last step below does, leaves the flag as the texture
    // set it.
    if (additiveFirst)
        system->setBlendAdditive(true);
    system->setDuration(duration);
    system->setEmitterMode(ParticleSystem::EmitterMode::GRAVITY);
    system->setGravity(gravity);
    system->setSpeed(speed);
    system->setSpeedVar(speedVar);
    system->setRadialAccel(radialAccel);
    system->setRadialAccelVar(radialAccelVar);
    if (setsTangentialAccel)
    {
        system->setTangentialAccel(tangentialAccel);
        system->setTangentialAccelVar(tangentialAccelVar);
    }
    system->setAngle(angle);
    system->setAngleVar(angleVar);
    const Size& window = WindowMetrics::ofWindow().sizeInPoints;
    system->setPosition(position(window));
    if (posVar)
        system->setPosVar(posVar(window));
    system->setLife(life);
    system->setLifeVar(lifeVar);
    system->setStartSize(startSize);
    system->setStartSizeVar(startSizeVar);
    // The size stays constant over a particle's life, so the tables carry no end size.
    system->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
    system->setEmissionRate(emissionRate(count));
    system->setStartColor(startColor);
    system->setStartColorVar(startColorVar);
    system->setEndColor(endColor);
    system->setEndColorVar(endColorVar);
    // Without the texture the preset still initialises: the system just keeps the texture it had,
    // if any.
    if (Texture2D* texture = loadFireTexture())
        system->setTexture(texture);
    if (!additiveFirst)
        system->setBlendAdditive(additive);
}

// Each preset: its own count for init(), and the base init followed by its settings.
#define KITE_DEFINE_PARTICLE_PRESET(Class, settings)                                               \
    Class* Class::create()                                                                         \
    {                                                                                              \
        return createPreset<Class>(settings.defaultCount);                                         \
    }                                                                                              \
    Class* Class::createWithTotalParticles(int numberOfParticles)                                  \
    {                                                                                              \
        return createPreset<Class>(numberOfParticles);                                             \
    }                                                                                              \
    bool Class::init()                                                                             \
    {                                                                                              \
        return initWithTotalParticles(settings.defaultCount);                                      \
    }                                                                                              \
    bool Class::initWithTotalParticles(int numberOfParticles)                                      \
    {                                                                                              \
        if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles))                        \
            return false;                                                                          \
        settings.applyTo(this, numberOfParticles);                                                 \
        return true;                                                                               \
    }

// In each expansion the base init is called by its qualified name; an unqualified call would
// re-enter the same override. If it fails, applyTo is skipped and the creator deletes the object.
KITE_DEFINE_PARTICLE_PRESET(ParticleFire, kFire)
KITE_DEFINE_PARTICLE_PRESET(ParticleFireworks, kFireworks)
KITE_DEFINE_PARTICLE_PRESET(ParticleSun, kSun)
KITE_DEFINE_PARTICLE_PRESET(ParticleGalaxy, kGalaxy)
KITE_DEFINE_PARTICLE_PRESET(ParticleFlower, kFlower)
KITE_DEFINE_PARTICLE_PRESET(ParticleMeteor, kMeteor)
KITE_DEFINE_PARTICLE_PRESET(ParticleSpiral, kSpiral)
KITE_DEFINE_PARTICLE_PRESET(ParticleExplosion, kExplosion)
KITE_DEFINE_PARTICLE_PRESET(ParticleSmoke, kSmoke)
KITE_DEFINE_PARTICLE_PRESET(ParticleSnow, kSnow)
KITE_DEFINE_PARTICLE_PRESET(ParticleRain, kRain)

#undef KITE_DEFINE_PARTICLE_PRESET

} // namespace kite
