/*
 * Keeps the process-wide particle ceilings and a ledger of what each built pool holder has taken
 * from them. Before building, a pool asks `particlesLeft`, which sums the ledger for one effect
 * and one scene and takes the nearer ceiling; afterwards `charge` records the amount and `release`
 * drops it. Settings and ledger are plain statics without a lock. Changing a ceiling leaves
 * recorded charges alone and only affects later answers.
 */
#include "kite/particle3d/Particle3DBudget.h"

#include <algorithm>
#include <vector>

namespace kite {

namespace {

struct Settings
{
    std::size_t particlesPerSystem = Particle3DBudget::DEFAULT_PARTICLES_PER_SYSTEM;
    std::size_t particlesPerScene = Particle3DBudget::DEFAULT_PARTICLES_PER_SCENE;
    std::uint16_t noiseOctaves = Particle3DBudget::DEFAULT_NOISE_OCTAVES;
};

Settings& settings()
{
    static Settings values;
    return values;
}

// One built system's pools. The effect and the scene are those it was built for, kept as
// addresses only: they are compared, never followed.
struct Charge
{
    const void* holder;
    const void* effect;
    const void* scene;
    std::size_t particles;
};

std::vector<Charge>& charges()
{
    static std::vector<Charge> list;
    return list;
}

std::vector<Charge>::iterator chargeOf(const void* holder)
{
    std::vector<Charge>& list = charges();
    return std::find_if(list.begin(), list.end(),
                        [holder](const Charge& charge) { return charge.holder == holder; });
}

// The sizes are unsigned, so a plain subtraction would wrap to a huge number once a ceiling is
// lowered below what is already spent; this gives 0 instead.
std::size_t left(std::size_t ceiling, std::size_t spent)
{
    return spent < ceiling ? ceiling - spent : 0;
}

} // namespace

std::size_t Particle3DBudget::getMaxParticlesPerSystem()
{
    return settings().particlesPerSystem;
}

void Particle3DBudget::setMaxParticlesPerSystem(std::size_t count)
{
    settings().particlesPerSystem = count;
}

std::size_t Particle3DBudget::getMaxParticlesPerScene()
{
    return settings().particlesPerScene;
}

void Particle3DBudget::setMaxParticlesPerScene(std::size_t count)
{
    settings().particlesPerScene = count;
}

std::uint16_t Particle3DBudget::getMaxNoiseOctaves()
{
    return settings().noiseOctaves;
}

void Particle3DBudget::setMaxNoiseOctaves(std::uint16_t octaves)
{
    settings().noiseOctaves = octaves;
}

std::size_t Particle3DBudget::particlesLeft(const void* effect, const void* scene,
                                            bool* limitedBySystem)
{
    std::size_t byEffect = 0;
    std::size_t byScene = 0;
    for (const Charge& charge : charges())
    {
        if (charge.effect == effect)
            byEffect += charge.particles;
        // A null scene means the effect runs outside any, so such charges are never added up as if
        // they shared one.
        if (scene && charge.scene == scene)
            byScene += charge.particles;
    }
    // With the default ceilings, an effect holding 10000 and a scene holding 15000 leave 6384 and
    // 5480: the answer is 5480 and `limitedBySystem` becomes false. On a tie the system counts as
    // the limit.
    const std::size_t systemLeft = left(settings().particlesPerSystem, byEffect);
    const std::size_t sceneLeft = scene ? left(settings().particlesPerScene, byScene) : systemLeft;
    if (limitedBySystem)
        *limitedBySystem = systemLeft <= sceneLeft;
    return std::min(systemLeft, sceneLeft);
}

void Particle3DBudget::charge(const void* holder, const void* effect, const void* scene,
                              std::size_t particles)
{
    // Dropping the old entry first keeps at most one per holder, which is why `release` can stop
    // at the first match. A count of 0 thus simply clears the holder.
    release(holder);
    if (particles > 0)
        charges().push_back({holder, effect, scene, particles});
}

void Particle3DBudget::release(const void* holder)
{
    const auto found = chargeOf(holder);
    if (found != charges().end())
        charges().erase(found);
}

} // namespace kite
