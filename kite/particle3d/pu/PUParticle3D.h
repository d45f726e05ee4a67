#pragma once

#include "kite/particle3d/Particle3D.h"

#include <cstdint>
#include <vector>

namespace kite {

class PUBehaviour;
class PUEmitter;
class Ref;

// The particle of a scripted system: life, motion with its emission values, own size and rotation,
// texture-animation state, per-particle behaviours and the events of the current step. A particle of
// kind technique or emitter carries the system or emitter it moves around.
class PUParticle3D : public Particle3D
{
public:
    // What an emitter emits, and what a particle stands for.
    enum Kind
    {
        PT_VISUAL = 0,
        PT_TECHNIQUE = 1,
        PT_EMITTER = 2,
        PT_AFFECTOR = 3,
        PT_SYSTEM = 4,
    };

    enum EventFlag : uint32_t
    {
        EXPIRED = 1,
        EMITTED = 2,
        COLLIDED = 4,
    };

    static float defaultTimeToLive;
    static float defaultMass;

    PUParticle3D() = default;
    ~PUParticle3D() override;

    // Gives the particle its own clone of every template, in order.
    void cloneBehaviours(const std::vector<PUBehaviour*>& behaviourTemplates);
    // Brings the time fraction up to date and runs the behaviours; the life is not shortened here.
    void advance(float deltaTime);
    // The speed measured against the emission speed.
    float currentSpeed() const;
    // Zero keeps a dimension as it is.
    void setDimensions(float newWidth, float newHeight, float newDepth);
    void updateRadius();

    bool hasEventFlags(uint32_t flags) const { return (eventFlags & flags) != 0; }
    void addEventFlags(uint32_t flags) { eventFlags |= flags; }
    void setEventFlags(uint32_t flags) { eventFlags = flags; }

    // The carried emitter or system; retained by the pool's system, not by the particle.
    Ref* entity = nullptr;
    PUEmitter* emittedBy = nullptr;
    void* renderData = nullptr;
    Kind kind = PT_VISUAL;
    Vec3 startPosition;
    Vec3 previousPosition;
    // Its length is the speed in units per second.
    Vec3 direction;
    Vec3 startDirection;
    float startDirectionLength = 0.0f;
    float startSpeed = 0.0f;
    float startScaledDirectionLength = 0.0f;
    Vec3 rotationAxis{0.0f, 0.0f, 1.0f};
    Vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float zRotationSpeed = 0.0f;
    Quaternion startOrientation;
    float rotationSpeed = 0.0f;
    float radius = 0.87f;
    std::vector<PUBehaviour*> behaviours;
    bool hasOwnDimensions = false;
    uint32_t eventFlags = 0;
    bool frozen = false;
    float timeToLive = defaultTimeToLive;
    float totalTimeToLive = defaultTimeToLive;
    float timeFraction = 0.0f;
    float mass = defaultMass;
    float textureAnimationInterval = 0.1f;
    float textureAnimationElapsed = 0.0f;
    uint16_t textureCoordIndex = 0;
    bool textureAnimationForward = true;
    float zRotation = 0.0f;
};

} // namespace kite
