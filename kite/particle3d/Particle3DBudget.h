#pragma once

#include <cstddef>
#include <cstdint>

namespace kite {

// The ceilings on what particle scripts may ask of a frame, and what the particle pools already
// built hold of them. Every count a script gives (quotas, the techniques a technique emits, noise
// octaves) is bounded by one of these, so no effect can take the frame time or the memory a game
// needs; each is a setting a game may raise or lower before it makes effects. An effect is a
// system with its techniques and everything they emit; a scene's effects share its ceiling. Main
// thread only.
class Particle3DBudget
{
public:
    // At these ceilings one frame of the costliest particle script (every particle pushed by a
    // noise force field of the most octaves) stays under about 16 ms of particle work on one core,
    // and so does a scene full of such effects: each octave costs a particle about 0.15 us a
    // frame, the rest of its frame about 0.05 us (bench/Particle3DBench.cpp,
    // BM_ParticleBudgetWorstScript).
    static constexpr std::size_t DEFAULT_PARTICLES_PER_SYSTEM = 16384;
    static constexpr std::size_t DEFAULT_PARTICLES_PER_SCENE = 20480;
    static constexpr std::uint16_t DEFAULT_NOISE_OCTAVES = 4;

    static std::size_t getMaxParticlesPerSystem();
    static void setMaxParticlesPerSystem(std::size_t count);
    static std::size_t getMaxParticlesPerScene();
    static void setMaxParticlesPerScene(std::size_t count);
    static std::uint16_t getMaxNoiseOctaves();
    static void setMaxNoiseOctaves(std::uint16_t octaves);

    // The particles a new pool may still hold: what neither the effect's nor (when it runs in one)
    // the scene's ceiling has given out. `limitedBySystem` tells which of the two is the nearer.
    static std::size_t particlesLeft(const void* effect, const void* scene, bool* limitedBySystem);
    // Records the particles the pools of `holder` hold for `effect` in `scene` (null outside any),
    // in place of what it held before.
    static void charge(const void* holder, const void* effect, const void* scene,
                       std::size_t particles);
    // Gives back what `holder` held; its pools are gone.
    static void release(const void* holder);
};

} // namespace kite
