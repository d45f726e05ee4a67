/*
 * Works out how many particles a scripted emitter releases per frame and fills in each new
 * particle's starting state. calculateRequestedParticles turns the emission rate into a count and
 * runs the duration and repeat-delay timers, which setEnabled refills through initTimeBased.
 * initParticleForEmission then calls the init steps in a fixed order, reading the dynamic
 * attributes at the system's time. Attributes are owned through replaceAttribute and released in
 * the destructor. A start goes through notifyStart, which resets the timers and restores the
 * recorded start state. postUpdateEmitter records the emitter's movement, which makeParticleLocal
 * adds to particles kept local.
 */
#include "kite/particle3d/pu/PUEmitter.h"

#include "kite/particle3d/pu/PUDynamicAttributeEvaluator.h"
#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/RandomEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kite {

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float TWO_PI = 6.28318530718f;

PUDynamicAttribute* fixedAttribute(float value)
{
    auto* attribute = new PUDynamicAttributeFixed();
    attribute->setValue(value);
    return attribute;
}

// Null stays null, so an emitter whose attribute was cleared can still be copied.
PUDynamicAttribute* cloneOf(PUDynamicAttribute* attribute)
{
    return attribute ? attribute->clone() : nullptr;
}

} // namespace

float randomUnit()
{
    return static_cast<float>(std::rand()) / 2147483648.0f;
}

float randomEngineUnit()
{
    return static_cast<float>(randomEngine()() * (1.0 / 4294967296.0));
}

Vec3 rotated(const Quaternion& q, const Vec3& v)
{
    Mat4 rotation;
    Mat4::createRotation(q, &rotation);
    Vec3 result;
    rotation.transformVector(v, &result);
    return result;
}

// The cross product with the x axis vanishes when v is parallel to it, so the y axis takes over.
// For example (0, 1, 0) gives (0, 0, -1) by the first product, while (1, 0, 0) gives zero there
// and (0, 0, 1) by the second.
Vec3 perpendicular(const Vec3& v)
{
    Vec3 result;
    Vec3::cross(v, Vec3(1.0f, 0.0f, 0.0f), &result);
    if (result.lengthSquared() < 1e-12f)
        Vec3::cross(v, Vec3(0.0f, 1.0f, 0.0f), &result);
    result.normalize();
    return result;
}

// A non-zero up must be perpendicular to v, otherwise the result deviates by less than the angle.
// The first rotation picks the side to lean to and the second leans v by the full angle, so the
// length of v is kept.
Vec3 randomDeviant(const Vec3& v, const Vec3& up, float angle)
{
    Vec3 axis = up == Vec3() ? perpendicular(v) : up;
    axis = rotated(Quaternion(v, randomUnit() * TWO_PI), axis);
    return rotated(Quaternion(axis, angle), v);
}

// These defaults bypass the setters, so the "set" flags stay false. The zero duration therefore
// does not stop a new emitter, and the zero sizes do not override the system's default size.
PUEmitter::PUEmitter()
    : _dynAngle(fixedAttribute(20.0f))
    , _dynEmissionRate(fixedAttribute(10.0f))
    , _dynTotalTimeToLive(fixedAttribute(3.0f))
    , _dynParticleMass(fixedAttribute(1.0f))
    , _dynVelocity(fixedAttribute(100.0f))
    , _dynDuration(fixedAttribute(0.0f))
    , _dynRepeatDelay(fixedAttribute(0.0f))
    , _dynParticleAllDimensions(fixedAttribute(0.0f))
    , _dynParticleWidth(fixedAttribute(0.0f))
    , _dynParticleHeight(fixedAttribute(0.0f))
    , _dynParticleDepth(fixedAttribute(0.0f))
{
}

PUEmitter::~PUEmitter()
{
    for (PUDynamicAttribute* attribute :
         {_dynAngle, _dynEmissionRate, _dynTotalTimeToLive, _dynParticleMass, _dynVelocity,
          _dynDuration, _dynRepeatDelay, _dynParticleAllDimensions, _dynParticleWidth,
          _dynParticleHeight, _dynParticleDepth})
    {
        // A setter may have stored null, so each one is checked.
        if (attribute)
            attribute->release();
    }
}

// The cast is unchecked: an emitter of this kind must be attached to a PUParticleSystem3D. Without
// a system the result is null.
PUParticleSystem3D* PUEmitter::getPUParticleSystem() const
{
    return static_cast<PUParticleSystem3D*>(_particleSystem);
}

float PUEmitter::systemTime() const
{
    return _particleSystem ? getPUParticleSystem()->getTimeElapsedSinceStart() : 0.0f;
}

Quaternion PUEmitter::systemOrientation() const
{
    return _particleSystem ? getPUParticleSystem()->getDerivedOrientation() : Quaternion();
}

// Takes over the caller's reference without retaining it. Passing the attribute already held
// changes nothing; releasing it first could destroy the very object about to be stored.
void PUEmitter::replaceAttribute(PUDynamicAttribute*& held, PUDynamicAttribute* attribute)
{
    if (held == attribute)
        return;
    if (held)
        held->release();
    held = attribute;
}

void PUEmitter::notifyStart()
{
    // Seeding the position here keeps the first postUpdateEmitter from measuring the distance from
    // wherever the previous run ended.
    _latestPosition = getDerivedPosition();
    _forceEmission = _forceEmissionAtStart;
    _forceEmissionExecuted = _forceEmissionExecutedAtStart;
    _remainder = 0.0f;
    _durationRemain = 0.0f;
    _repeatDelayRemain = 0.0f;
    // Must follow the zeroing above, since enabling draws a new duration and disabling draws a new
    // repeat delay.
    setEnabled(_enabledAtStart);
}

// Finds the target by name and marks it, which changes how a target emitter derives its position.
// An existing link is kept, and when no name matches the link stays null, so a later call searches
// again.
void PUEmitter::prepare()
{
    if (_emitsType == PUParticle3D::PT_AFFECTOR || _emitsType == PUParticle3D::PT_SYSTEM)
    {
        if (!_unusedEmitsTypeReported)
            log("Particle emitter \"%s\": emitting affectors or systems is not supported; it emits "
                "nothing",
                _name.c_str());
        _unusedEmitsTypeReported = true;
        return;
    }
    if (_emitsEntity || !_particleSystem)
        return;
    PUParticleSystem3D* system = getPUParticleSystem();
    if (_emitsType == PUParticle3D::PT_TECHNIQUE)
    {
        PUParticleSystem3D* parent = system->getParentParticleSystem();
        if (!parent)
            return;
        // Techniques are the particle systems among the children of this system's parent, so a
        // system without a parent finds none. The first one with the name wins.
        for (Node* child : parent->getChildren())
        {
            auto* technique = dynamic_cast<PUParticleSystem3D*>(child);
            if (technique && technique->getName() == _emitsName)
            {
                technique->setMarkedForEmission(true);
                _emitsEntity = technique;
                return;
            }
        }
    }
    else if (_emitsType == PUParticle3D::PT_EMITTER)
    {
        for (PUEmitter* emitter : system->getEmitters())
        {
            if (emitter->getName() == _emitsName)
            {
                emitter->setMarkedForEmission(true);
                _emitsEntity = emitter;
                return;
            }
        }
    }
}

// Clears the executed flags so that a forced burst can fire again after the next start, and keeps
// the current force setting as the one that start restores.
void PUEmitter::unPrepare()
{
    _forceEmissionAtStart = _forceEmission;
    _forceEmissionExecuted = false;
    _forceEmissionExecutedAtStart = false;
}

// Expects to run once per update: the difference covers the movement since the previous call, and
// calling it twice in a row would leave a zero difference for makeParticleLocal.
void PUEmitter::postUpdateEmitter(float deltaTime)
{
    const Vec3 derived = getDerivedPosition();
    _latestPositionDiff = derived - _latestPosition;
    _latestPosition = derived;
}

// Returns a reference to a member that the next call overwrites, so copy the value to keep it.
const Vec3& PUEmitter::getDerivedPosition()
{
    // A marked emitter, or one without a system, uses its local position as it stands, neither
    // scaled nor rotated.
    if (_isMarkedForEmission || !_particleSystem)
    {
        _derivedPosition = _position;
        return _derivedPosition;
    }
    PUParticleSystem3D* system = getPUParticleSystem();
    // Scale comes first, then rotation, then the system's position. With local (1, 0, 0), scale
    // (2, 1, 1) and an unrotated system at (0, 5, 0), the result is (2, 5, 0).
    const Vec3 scaled(_position.x * _emitterScale.x, _position.y * _emitterScale.y,
                      _position.z * _emitterScale.z);
    _derivedPosition =
        system->getDerivedPosition() + rotated(system->getDerivedOrientation(), scaled);
    return _derivedPosition;
}

void PUEmitter::setEnabled(bool enabled)
{
    _isEnabled = enabled;
    // Only the first call is recorded. Later switches, such as the one made when the duration runs
    // out, leave the start state alone.
    if (!_enabledAtStartSet)
    {
        _enabledAtStart = enabled;
        _enabledAtStartSet = true;
    }
    initTimeBased();
}

// Refills the timer that belongs to the current state: the duration when enabled, the repeat delay
// when disabled. A timer whose attribute was never set is not drawn.
void PUEmitter::initTimeBased()
{
    static const PUDynamicAttributeEvaluator evaluator;
    if (_isEnabled)
    {
        if (_dynDurationSet)
            _durationRemain = evaluator.evaluate(_dynDuration, systemTime(), 0.0f);
        if (_durationRemain > 0.0f)
        {
            _isEnabled = true;
            _repeatDelayRemain = 0.0f;
        }
    }
    else if (_dynRepeatDelaySet)
    {
        _repeatDelayRemain = evaluator.evaluate(_dynRepeatDelay, systemTime(), 0.0f);
    }
}

// A repeat delay means the emitter will come back, so with one set it is never done, even while
// disabled.
bool PUEmitter::isEmitterDone() const
{
    return !_isEnabled && !_dynRepeatDelaySet;
}

// Returns true when nothing more is to be done for the particle, which includes a null particle,
// and false when the emitter does not keep its particles local.
bool PUEmitter::makeParticleLocal(PUParticle3D* particle)
{
    if (!particle)
        return true;
    if (!_keepLocal)
        return false;
    particle->position += _latestPositionDiff;
    return true;
}

// Advances the timers as well as counting, so it must be called once per frame. Calling it again
// would use up emission time and duration twice.
unsigned short PUEmitter::calculateRequestedParticles(float timeElapsed)
{
    if (!_isEnabled)
    {
        if (_dynRepeatDelaySet)
        {
            _repeatDelayRemain -= timeElapsed;
            // Re-enabling draws a fresh duration. This call still returns 0, so emission resumes
            // with the next one.
            if (_repeatDelayRemain <= 0.0f)
                setEnabled(true);
        }
        return 0;
    }
    float requested = 0.0f;
    if (_dynEmissionRate)
    {
        // A rate below zero (a script value, a curve dipping under the axis) emits nothing; it never
        // turns into a huge count.
        const float rate = std::max(0.0f, _dynEmissionRate->getValue(systemTime()));
        // Forced emission releases the whole rate as one burst, ignoring the elapsed time: a rate
        // of 10 gives 10 particles once, then none until the executed flag is cleared.
        if (_forceEmission)
        {
            if (!_forceEmissionExecuted)
            {
                requested = std::trunc(rate);
                _forceEmissionExecuted = true;
            }
        }
        else
        {
            // The fraction is carried between frames so that slow rates still emit. At rate 10 and
            // 0.016 s a frame adds 0.16; the seventh frame reaches 1.12, emits 1 and keeps 0.12.
            _remainder += rate * timeElapsed;
            requested = std::max(0.0f, std::trunc(_remainder));
        }
        _remainder -= requested;
    }
    // Checked after counting, so the frame in which the duration ends still emits. A duration of
    // 0.05 s with 0.016 s frames lasts four frames.
    if (_dynDurationSet)
    {
        _durationRemain -= timeElapsed;
        if (_durationRemain <= 0.0f)
            setEnabled(false);
    }
    // Converting a float beyond the target's range is undefined in C++, hence the cap. The surplus
    // is dropped, not carried over, because the remainder was already reduced by the full count.
    return static_cast<unsigned short>(std::min(requested, 65535.0f));
}

// Gives the target its own clones of the attributes, so the two emitters never share or release
// the same one. Timers and the up vector are not copied; with a default up vector, randomDeviant
// derives the perpendicular from the direction itself.
void PUEmitter::copyAttributesTo(PUEmitter* emitter)
{
    emitter->_emitterType = _emitterType;
    emitter->_name = _name;
    emitter->_emitsName = _emitsName;
    emitter->_emitsType = _emitsType;
    // The link is not shared: the copy finds its own target in prepare.
    emitter->_emitsEntity = nullptr;
    emitter->_position = _position;
    emitter->_particleDirection = _particleDirection;
    emitter->_rawParticleDirection = _rawParticleDirection;
    emitter->_particleOrientation = _particleOrientation;
    emitter->_particleOrientationRangeStart = _particleOrientationRangeStart;
    emitter->_particleOrientationRangeEnd = _particleOrientationRangeEnd;
    emitter->_particleOrientationRangeSet = _particleOrientationRangeSet;
    emitter->_isMarkedForEmission = _isMarkedForEmission;
    // Has to precede the attribute setters, because setDynDuration may evaluate the duration at
    // the system's time.
    emitter->_particleSystem = _particleSystem;
    emitter->_autoDirection = _autoDirection;
    emitter->setForceEmission(_forceEmission);
    emitter->_dynDurationSet = _dynDurationSet;
    emitter->_dynRepeatDelaySet = _dynRepeatDelaySet;
    emitter->_dynParticleAllDimensionsSet = _dynParticleAllDimensionsSet;
    emitter->_dynParticleWidthSet = _dynParticleWidthSet;
    emitter->_dynParticleHeightSet = _dynParticleHeightSet;
    emitter->_dynParticleDepthSet = _dynParticleDepthSet;
    emitter->_emitterScale = _emitterScale;
    emitter->_particleColor = _particleColor;
    emitter->_particleColorRangeStart = _particleColorRangeStart;
    emitter->_particleColorRangeEnd = _particleColorRangeEnd;
    emitter->_particleColorRangeSet = _particleColorRangeSet;
    emitter->_keepLocal = _keepLocal;
    emitter->_particleTextureCoords = _particleTextureCoords;
    emitter->_particleTextureCoordsRangeStart = _particleTextureCoordsRangeStart;
    emitter->_particleTextureCoordsRangeEnd = _particleTextureCoordsRangeEnd;
    emitter->_particleTextureCoordsRangeSet = _particleTextureCoordsRangeSet;
    emitter->setDynEmissionRate(cloneOf(_dynEmissionRate));
    emitter->setDynTotalTimeToLive(cloneOf(_dynTotalTimeToLive));
    emitter->setDynVelocity(cloneOf(_dynVelocity));
    emitter->setDynParticleMass(cloneOf(_dynParticleMass));
    // This setter and the ones for repeat delay and sizes raise their "set" flag, so they are
    // called only where the source has it raised. Calling them regardless would turn unused
    // defaults into active settings.
    if (_dynDurationSet)
        emitter->setDynDuration(cloneOf(_dynDuration));
    if (_dynRepeatDelaySet)
        emitter->setDynRepeatDelay(cloneOf(_dynRepeatDelay));
    emitter->setDynAngle(cloneOf(_dynAngle));
    if (_dynParticleAllDimensionsSet)
        emitter->setDynParticleAllDimensions(cloneOf(_dynParticleAllDimensions));
    if (_dynParticleWidthSet)
        emitter->setDynParticleWidth(cloneOf(_dynParticleWidth));
    if (_dynParticleHeightSet)
        emitter->setDynParticleHeight(cloneOf(_dynParticleHeight));
    if (_dynParticleDepthSet)
        emitter->setDynParticleDepth(cloneOf(_dynParticleDepth));
}

// The order matters: velocity scales the direction, so the direction must be chosen first. The
// steps are virtual, and a subclass that overrides one must leave the particle ready for those
// that follow.
void PUEmitter::initParticleForEmission(PUParticle3D* particle)
{
    particle->emittedBy = this;
    initParticlePosition(particle);
    initParticleDirection(particle);
    initParticleVelocity(particle);
    initParticleOrientation(particle);
    initParticleMass(particle);
    initParticleColor(particle);
    initParticleTextureCoords(particle);
    particle->totalTimeToLive = particle->timeToLive = calculateTotalTimeToLive(particle);
    initParticleDimensions(particle);
}

void PUEmitter::initParticlePosition(PUParticle3D* particle)
{
    particle->position = particle->startPosition = particle->previousPosition =
        getDerivedPosition();
}

// With the default fixed 20 degrees, 20 * 0.01745 is about 0.349 radians, and a draw of 0.5 gives
// 0.175. Random and curved attributes already vary, so they are not scaled again.
float PUEmitter::generateAngle()
{
    float angle = (_dynAngle ? _dynAngle->getValue(systemTime()) : 0.0f) * DEGREES_TO_RADIANS;
    if (_dynAngle && _dynAngle->getType() == PUDynamicAttribute::FIXED)
        angle *= randomUnit();
    return angle;
}

void PUEmitter::initParticleDirection(PUParticle3D* particle)
{
    const float angle = generateAngle();
    // An angle of exactly 0 takes the direction unchanged and draws no random number.
    particle->direction =
        angle != 0.0f ? randomDeviant(_particleDirection, _upVector, angle) : _particleDirection;
    particle->startDirection = particle->direction;
    particle->startDirectionLength = particle->direction.length();
}

// From here on the particle's direction carries its speed: a unit direction with speed 100 becomes
// a vector of length 100. Running this twice would apply the speed twice.
void PUEmitter::initParticleVelocity(PUParticle3D* particle)
{
    static const PUDynamicAttributeEvaluator evaluator;
    const float speed = evaluator.evaluate(_dynVelocity, systemTime(), 1.0f);
    particle->direction *= speed;
    particle->startSpeed = speed;
    particle->startScaledDirectionLength = particle->direction.length();
}

void PUEmitter::initParticleOrientation(PUParticle3D* particle)
{
    if (_particleOrientationRangeSet)
    {
        // One draw serves all four components, so the result lies on the straight line between the
        // two ends. Separate draws would mix unrelated rotations.
        const float u = randomUnit();
        const Quaternion& a = _particleOrientationRangeStart;
        const Quaternion& b = _particleOrientationRangeEnd;
        particle->orientation.set((1 - u) * a.x + u * b.x, (1 - u) * a.y + u * b.y,
                                  (1 - u) * a.z + u * b.z, (1 - u) * a.w + u * b.w);
    }
    else
    {
        particle->orientation = _particleOrientation;
    }
    particle->startOrientation = particle->orientation;
}

void PUEmitter::initParticleMass(PUParticle3D* particle)
{
    static const PUDynamicAttributeEvaluator evaluator;
    particle->mass = evaluator.evaluate(_dynParticleMass, systemTime(), PUParticle3D::defaultMass);
}

void PUEmitter::initParticleColor(PUParticle3D* particle)
{
    if (_particleColorRangeSet)
    {
        const float starts[4] = {_particleColorRangeStart.x, _particleColorRangeStart.y,
                                 _particleColorRangeStart.z, _particleColorRangeStart.w};
        const float ends[4] = {_particleColorRangeEnd.x, _particleColorRangeEnd.y,
                               _particleColorRangeEnd.z, _particleColorRangeEnd.w};
        float channels[4];
        // Each channel has its own draw, so the colour can be any mix within the range, not just a
        // blend of the two ends. Sorting the ends lets a start exceed its end: 0.8 to 0.2 with a
        // draw of 0.25 gives 0.35.
        for (int i = 0; i < 4; ++i)
        {
            const float low = std::min(starts[i], ends[i]);
            const float high = std::max(starts[i], ends[i]);
            channels[i] = low + (high - low) * randomEngineUnit();
        }
        particle->color = Vec4(channels[0], channels[1], channels[2], channels[3]);
    }
    else
    {
        particle->color = _particleColor;
    }
    particle->startColor = particle->color;
}

void PUEmitter::initParticleTextureCoords(PUParticle3D* particle)
{
    if (_particleTextureCoordsRangeSet)
    {
        const float start = _particleTextureCoordsRangeStart;
        const float end = _particleTextureCoordsRangeEnd;
        // Adding 0.999 before truncation gives the last index about the same chance as the others.
        // For 2 to 5, a draw of 0.5 gives 3.9995 and so index 3, while draws near 1 give 5.
        particle->textureCoordIndex = static_cast<uint16_t>(
            static_cast<int>(start + ((end + 0.999f) - start) * randomEngineUnit()));
    }
    else
    {
        particle->textureCoordIndex = _particleTextureCoords;
    }
}

float PUEmitter::calculateTotalTimeToLive(PUParticle3D* particle)
{
    static const PUDynamicAttributeEvaluator evaluator;
    return evaluator.evaluate(_dynTotalTimeToLive, systemTime(), PUParticle3D::defaultTimeToLive);
}

// The first setting that applies wins: one size for all sides, then separate sides, then the
// system's defaults. The emitter's scale is applied in every case.
void PUEmitter::initParticleDimensions(PUParticle3D* particle)
{
    static const PUDynamicAttributeEvaluator evaluator;
    const Vec3& scale = _emitterScale;
    const float time = systemTime();
    if (_dynParticleAllDimensionsSet && _dynParticleAllDimensions)
    {
        const float value = _dynParticleAllDimensions->getValue(time);
        particle->setDimensions(value * scale.x, value * scale.y, value * scale.z);
        return;
    }
    // Setting one side is enough to leave the defaults behind, and the sides not set become 0. A
    // width of 4 alone with scale (2, 1, 1) gives 8, 0, 0.
    if (_dynParticleWidthSet || _dynParticleHeightSet || _dynParticleDepthSet)
    {
        const float width =
            _dynParticleWidthSet ? evaluator.evaluate(_dynParticleWidth, time, 0.0f) : 0.0f;
        const float height =
            _dynParticleHeightSet ? evaluator.evaluate(_dynParticleHeight, time, 0.0f) : 0.0f;
        const float depth =
            _dynParticleDepthSet ? evaluator.evaluate(_dynParticleDepth, time, 0.0f) : 0.0f;
        particle->setDimensions(width * scale.x, height * scale.y, depth * scale.z);
        return;
    }
    PUParticleSystem3D* system = getPUParticleSystem();
    particle->width = scale.x * (system ? system->getDefaultWidth() : 0.0f);
    particle->height = scale.y * (system ? system->getDefaultHeight() : 0.0f);
    particle->depth = scale.z * (system ? system->getDefaultDepth() : 0.0f);
    // The three sides were written directly, so the radius has to be brought up to date here.
    particle->updateRadius();
}

// The direction as given is kept beside the normalised one. For (0, 2, 0) the raw value stays, the
// direction becomes (0, 1, 0) and the up vector (0, 0, -1), ready for randomDeviant.
void PUEmitter::setParticleDirection(const Vec3& direction)
{
    _particleDirection = direction;
    _rawParticleDirection = direction;
    _particleDirection.normalize();
    _upVector = perpendicular(_particleDirection);
}

// Setting either end switches from the single orientation to the range; the other end keeps its
// current value. The colour and texture range setters work the same way.
void PUEmitter::setParticleOrientationRangeStart(const Quaternion& orientation)
{
    _particleOrientationRangeStart = orientation;
    _particleOrientationRangeSet = true;
}

void PUEmitter::setParticleOrientationRangeEnd(const Quaternion& orientation)
{
    _particleOrientationRangeEnd = orientation;
    _particleOrientationRangeSet = true;
}

// With only the start given, the end stays at its default of opaque white.
void PUEmitter::setParticleColorRangeStart(const Vec4& color)
{
    _particleColorRangeStart = color;
    _particleColorRangeSet = true;
}

void PUEmitter::setParticleColorRangeEnd(const Vec4& color)
{
    _particleColorRangeEnd = color;
    _particleColorRangeSet = true;
}

void PUEmitter::setParticleTextureCoordsRangeStart(unsigned short coords)
{
    _particleTextureCoordsRangeStart = coords;
    _particleTextureCoordsRangeSet = true;
}

// With only the end given, the range starts at index 0.
void PUEmitter::setParticleTextureCoordsRangeEnd(unsigned short coords)
{
    _particleTextureCoordsRangeEnd = coords;
    _particleTextureCoordsRangeSet = true;
}

// Also rearms the burst, so forcing emission on a running emitter makes the next count release it,
// even if one has already fired.
void PUEmitter::setForceEmission(bool forceEmission)
{
    _forceEmission = forceEmission;
    _forceEmissionAtStart = forceEmission;
    _forceEmissionExecuted = false;
    _forceEmissionExecutedAtStart = false;
}

void PUEmitter::setEmitsName(const std::string& emitsName)
{
    _emitsName = emitsName;
    _emitsEntity = nullptr;
}

void PUEmitter::setDynEmissionRate(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynEmissionRate, attribute);
}

void PUEmitter::setDynTotalTimeToLive(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynTotalTimeToLive, attribute);
}

void PUEmitter::setDynParticleMass(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynParticleMass, attribute);
}

void PUEmitter::setDynVelocity(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynVelocity, attribute);
}

void PUEmitter::setDynAngle(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynAngle, attribute);
}

// Restarts the timer at once, so an emitter that is already enabled runs for the new duration from
// now. On a disabled emitter with a repeat delay, it draws that delay afresh.
void PUEmitter::setDynDuration(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynDuration, attribute);
    _dynDurationSet = true;
    initTimeBased();
}

// Unlike the duration, this starts no timer: the delay is drawn when the emitter is next disabled.
void PUEmitter::setDynRepeatDelay(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynRepeatDelay, attribute);
    _dynRepeatDelaySet = true;
}

// Once set, this takes precedence over separate width, height and depth, unless the attribute is
// null.
void PUEmitter::setDynParticleAllDimensions(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynParticleAllDimensions, attribute);
    _dynParticleAllDimensionsSet = true;
}

void PUEmitter::setDynParticleWidth(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynParticleWidth, attribute);
    _dynParticleWidthSet = true;
}

void PUEmitter::setDynParticleHeight(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynParticleHeight, attribute);
    _dynParticleHeightSet = true;
}

void PUEmitter::setDynParticleDepth(PUDynamicAttribute* attribute)
{
    replaceAttribute(_dynParticleDepth, attribute);
    _dynParticleDepthSet = true;
}

} // namespace kite
