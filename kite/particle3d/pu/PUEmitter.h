#pragma once

#include "kite/particle3d/Particle3DEmitter.h"
#include "kite/runtime/Quaternion.h"
#include "kite/runtime/Vec3.h"
#include "kite/runtime/Vec4.h"

#include <cstdint>
#include <string>

namespace kite {

class PUDynamicAttribute;
class PUParticle3D;
class PUParticleSystem3D;

// Emitter of a scripted system: how many particles it emits each frame and where, which way, how
// fast, how long and how large each starts. Its numeric settings are dynamic attributes, evaluated at
// the system's time since start. Concrete emitters decide the position and direction.
class PUEmitter : public Particle3DEmitter
{
public:
    ~PUEmitter() override;

    void updateEmitter(Particle3D* particle, float deltaTime) override {}
    void emit(int count) override {}

    virtual void notifyStart();
    virtual void notifyStop() {}
    virtual void notifyPause() {}
    virtual void notifyResume() {}
    virtual void notifyRescaled(const Vec3& scale) { _emitterScale = scale; }
    // Links what the emitter emits.
    virtual void prepare();
    virtual void unPrepare();
    virtual void preUpdateEmitter(float deltaTime) {}
    virtual void postUpdateEmitter(float deltaTime);
    virtual unsigned short calculateRequestedParticles(float timeElapsed);
    // A new, autoreleased emitter of the same type and settings.
    virtual PUEmitter* clone() = 0;
    virtual void copyAttributesTo(PUEmitter* emitter);

    virtual void initParticlePosition(PUParticle3D* particle);
    virtual void initParticleDirection(PUParticle3D* particle);
    virtual void initParticleOrientation(PUParticle3D* particle);
    virtual void initParticleVelocity(PUParticle3D* particle);
    virtual void initParticleMass(PUParticle3D* particle);
    virtual void initParticleColor(PUParticle3D* particle);
    virtual void initParticleTextureCoords(PUParticle3D* particle);
    virtual float calculateTotalTimeToLive(PUParticle3D* particle);
    virtual void initParticleDimensions(PUParticle3D* particle);
    virtual void initParticleForEmission(PUParticle3D* particle);
    // Whether a disabled emitter still has links to drop when its system unprepares.
    virtual bool unPreparesWhenDisabled() const { return false; }

    PUParticleSystem3D* getPUParticleSystem() const;
    const Vec3& getDerivedPosition();
    // Enables or disables, starting the duration or the repeat delay; the first call ever gives the
    // state every start restores.
    void setEnabled(bool enabled);
    bool isEmitterDone() const;
    // Moves the particle by the emitter's own last movement when it keeps its particles local.
    bool makeParticleLocal(PUParticle3D* particle);

    void setLocalPosition(const Vec3& position) { _position = position; }
    const Vec3& getLocalPosition() const { return _position; }
    const std::string& getEmitterType() const { return _emitterType; }
    void setEmitterType(const std::string& emitterType) { _emitterType = emitterType; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    const Vec3& getParticleDirection() const { return _particleDirection; }
    const Vec3& getOriginalParticleDirection() const { return _rawParticleDirection; }
    void setParticleDirection(const Vec3& direction);
    void setParticleOrientation(const Quaternion& orientation)
    {
        _particleOrientation = orientation;
    }
    void setParticleOrientationRangeStart(const Quaternion& orientation);
    void setParticleOrientationRangeEnd(const Quaternion& orientation);
    void setParticleColor(const Vec4& color) { _particleColor = color; }
    void setParticleColorRangeStart(const Vec4& color);
    void setParticleColorRangeEnd(const Vec4& color);
    void setParticleTextureCoords(unsigned short coords) { _particleTextureCoords = coords; }
    void setParticleTextureCoordsRangeStart(unsigned short coords);
    void setParticleTextureCoordsRangeEnd(unsigned short coords);
    bool isKeepLocal() const { return _keepLocal; }
    void setKeepLocal(bool keepLocal) { _keepLocal = keepLocal; }
    bool isAutoDirection() const { return _autoDirection; }
    void setAutoDirection(bool autoDirection) { _autoDirection = autoDirection; }
    bool isForceEmission() const { return _forceEmission; }
    void setForceEmission(bool forceEmission);

    // Each takes the attribute it is given and drops the one it replaces.
    void setDynEmissionRate(PUDynamicAttribute* attribute);
    void setDynTotalTimeToLive(PUDynamicAttribute* attribute);
    void setDynParticleMass(PUDynamicAttribute* attribute);
    void setDynVelocity(PUDynamicAttribute* attribute);
    void setDynAngle(PUDynamicAttribute* attribute);
    void setDynDuration(PUDynamicAttribute* attribute);
    void setDynRepeatDelay(PUDynamicAttribute* attribute);
    void setDynParticleAllDimensions(PUDynamicAttribute* attribute);
    void setDynParticleWidth(PUDynamicAttribute* attribute);
    void setDynParticleHeight(PUDynamicAttribute* attribute);
    void setDynParticleDepth(PUDynamicAttribute* attribute);
    PUDynamicAttribute* getDynAngle() const { return _dynAngle; }
    PUDynamicAttribute* getDynEmissionRate() const { return _dynEmissionRate; }

    int getEmitsType() const { return _emitsType; }
    void setEmitsType(int emitsType) { _emitsType = emitsType; }
    const std::string& getEmitsName() const { return _emitsName; }
    // Also drops the link, so the next preparation links afresh.
    void setEmitsName(const std::string& emitsName);
    Ref* getEmitsEntity() const { return _emitsEntity; }
    bool isMarkedForEmission() const { return _isMarkedForEmission; }
    void setMarkedForEmission(bool marked) { _isMarkedForEmission = marked; }

protected:
    PUEmitter();

    // A new, autoreleased emitter of this type.
    template <class Emitter>
    static Emitter* createAutoreleased()
    {
        auto* emitter = new Emitter();
        emitter->autorelease();
        return emitter;
    }
    // The clone of an emitter of type `Emitter`: a fresh one with this one's settings.
    template <class Emitter>
    PUEmitter* cloneAs()
    {
        Emitter* emitter = Emitter::create();
        copyAttributesTo(emitter);
        return emitter;
    }

    // The emission angle in radians: a fixed angle is the cone's bound, other kinds give it exactly.
    float generateAngle();
    // The system's time since start, at which the attributes are read.
    float systemTime() const;
    // The rotation of the system's derived orientation, or none without a system.
    Quaternion systemOrientation() const;
    void initTimeBased();
    void replaceAttribute(PUDynamicAttribute*& held, PUDynamicAttribute* attribute);

    Vec3 _position;
    Vec3 _latestPosition;
    Vec3 _latestPositionDiff;
    Vec3 _derivedPosition;
    Vec3 _emitterScale{1.0f, 1.0f, 1.0f};
    std::string _emitterType;
    std::string _name;
    Vec3 _particleDirection{0.0f, 1.0f, 0.0f};
    Vec3 _rawParticleDirection{0.0f, 1.0f, 0.0f};
    Quaternion _particleOrientation;
    Quaternion _particleOrientationRangeStart;
    Quaternion _particleOrientationRangeEnd;
    bool _particleOrientationRangeSet = false;
    PUDynamicAttribute* _dynAngle = nullptr;
    PUDynamicAttribute* _dynEmissionRate = nullptr;
    std::string _emitsName;
    PUDynamicAttribute* _dynTotalTimeToLive = nullptr;
    PUDynamicAttribute* _dynParticleMass = nullptr;
    PUDynamicAttribute* _dynVelocity = nullptr;
    PUDynamicAttribute* _dynDuration = nullptr;
    PUDynamicAttribute* _dynRepeatDelay = nullptr;
    PUDynamicAttribute* _dynParticleAllDimensions = nullptr;
    bool _dynParticleAllDimensionsSet = false;
    PUDynamicAttribute* _dynParticleWidth = nullptr;
    bool _dynParticleWidthSet = false;
    PUDynamicAttribute* _dynParticleHeight = nullptr;
    bool _dynParticleHeightSet = false;
    PUDynamicAttribute* _dynParticleDepth = nullptr;
    bool _dynParticleDepthSet = false;
    Vec3 _upVector;
    float _remainder = 0.0f;
    float _durationRemain = 0.0f;
    bool _dynDurationSet = false;
    float _repeatDelayRemain = 0.0f;
    bool _dynRepeatDelaySet = false;
    bool _autoDirection = false;
    bool _forceEmission = false;
    bool _forceEmissionAtStart = false;
    bool _forceEmissionExecuted = false;
    bool _forceEmissionExecutedAtStart = false;
    Vec4 _particleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vec4 _particleColorRangeStart{0.0f, 0.0f, 0.0f, 1.0f};
    Vec4 _particleColorRangeEnd{1.0f, 1.0f, 1.0f, 1.0f};
    bool _particleColorRangeSet = false;
    bool _keepLocal = false;
    unsigned short _particleTextureCoords = 0;
    unsigned short _particleTextureCoordsRangeStart = 0;
    unsigned short _particleTextureCoordsRangeEnd = 0;
    bool _particleTextureCoordsRangeSet = false;
    bool _enabledAtStart = true;
    bool _enabledAtStartSet = false;
    int _emitsType = 0;
    Ref* _emitsEntity = nullptr;
    bool _isMarkedForEmission = false;
    // The emits types nothing consumes are reported once.
    bool _unusedEmitsTypeReported = false;
};

// A unit vector perpendicular to `v`.
Vec3 perpendicular(const Vec3& v);
// `v` turned by `angle` radians about a random axis perpendicular to it (`up` turned randomly about
// `v`; a zero `up` stands for any perpendicular).
Vec3 randomDeviant(const Vec3& v, const Vec3& up, float angle);
// The platform generator scaled to [0, 1), as the emitters draw.
float randomUnit();
// The shared engine scaled to [0, 1).
float randomEngineUnit();
// `v` turned by `q`, without translation.
Vec3 rotated(const Quaternion& q, const Vec3& v);

} // namespace kite
