// The life of a particle system: births with random variation and the per-frame step.
#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystem.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Vec4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kite {

namespace {

// Degrees to radians, in single precision.
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadianReversed = -57.29578f;

// A uniform draw in -1 .. 1 from the process-wide rand() sequence; every draw is one call, in the
// order of the birth steps, so seeded runs repeat exactly.
float randomMinus1To1()
{
    // The scale is 2 to the power of -31, so a draw of 0 gives -1 and a draw of 1073741824 gives
    // 0.
    return 2.0f * (static_cast<float>(rand()) * (1.0f / 2147483648.0f)) - 1.0f;
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Each channel has its own statement, so r, g, b and a draw in that order; as arguments of one
// call, their order would be up to the compiler. Results are held to 0 .. 1: base 0.9 with
// variance 0.3 and a draw of 1 gives 1, not 1.2.
Color4F variedColor(const Color4F& base, const Color4F& variance)
{
    Color4F color;
    color.r = clamp01(base.r + variance.r * randomMinus1To1());
    color.g = clamp01(base.g + variance.g * randomMinus1To1());
    color.b = clamp01(base.b + variance.b * randomMinus1To1());
    color.a = clamp01(base.a + variance.a * randomMinus1To1());
    return color;
}

} // namespace

bool ParticleSystem::addParticle()
{
    if (isFull())
        return false;
    // The new particle takes the first slot past the live ones. initParticle leaves atlasIndex
    // alone, because in a batch the removal step has parked a free quad number there.
    initParticle(&_particles[static_cast<size_t>(_particleCount)]);
    ++_particleCount;
    return true;
}

void ParticleSystem::initParticle(ParticleRecord* particle)
{
    // A life of 0 makes the divisions by life below give infinities or NaN. They are not applied:
    // advanceParticles finds no time left and removes the particle before it adds any delta.
    particle->timeToLive = std::max(_life + _lifeVar * randomMinus1To1(), 0.0f);
    const float life = particle->timeToLive;

    particle->pos.x = _sourcePosition.x + _posVar.x * randomMinus1To1();
    particle->pos.y = _sourcePosition.y + _posVar.y * randomMinus1To1();

    const Color4F start = variedColor(_startColor, _startColorVar);
    const Color4F end = variedColor(_endColor, _endColorVar);
    particle->color = start;
    particle->deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life,
                                   (end.b - start.b) / life, (end.a - start.a) / life);

    const float startSize = std::max(_startSize + _startSizeVar * randomMinus1To1(), 0.0f);
    particle->size = startSize;
    // The sentinel also skips the end size draw, so switching it on or off shifts the later draws
    // of a seeded run.
    if (_endSize == START_SIZE_EQUAL_TO_END_SIZE)
    {
        particle->deltaSize = 0.0f;
    }
    else
    {
        const float endSize = std::max(_endSize + _endSizeVar * randomMinus1To1(), 0.0f);
        particle->deltaSize = (endSize - startSize) / life;
    }

    const float startSpin = _startSpin + _startSpinVar * randomMinus1To1();
    const float endSpin = _endSpin + _endSpinVar * randomMinus1To1();
    particle->rotation = startSpin;
    particle->deltaRotation = (endSpin - startSpin) / life;

    if (_positionType == PositionType::FREE)
        particle->startPos = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE)
        particle->startPos = _position;

    const float angle = (_angle + _angleVar * randomMinus1To1()) * kRadiansPerDegree;

    if (_emitterMode == EmitterMode::GRAVITY)
    {
        const float speed = _speed + _speedVar * randomMinus1To1();
        particle->dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
        particle->radialAccel = _radialAccel + _radialAccelVar * randomMinus1To1();
        particle->tangentialAccel = _tangentialAccel + _tangentialAccelVar * randomMinus1To1();
        // The flight direction replaces the start spin, but deltaRotation still applies
        // afterwards. A dir of (0, 1) is 90 degrees by atan2 and is stored as -90.
        if (_rotationIsDir)
            particle->rotation =
                std::atan2(particle->dir.y, particle->dir.x) * kDegreesPerRadianReversed;
    }
    else
    {
        const float startRadius = _startRadius + _startRadiusVar * randomMinus1To1();
        const float endRadius = _endRadius + _endRadiusVar * randomMinus1To1();
        particle->radius = startRadius;
        // The end radius has already been drawn, even where the sentinel discards it, so this
        // choice does not shift the random sequence.
        particle->deltaRadius = _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS
                                    ? 0.0f
                                    : (endRadius - startRadius) / life;
        particle->angle = angle;
        particle->angularSpeed =
            (_rotatePerSecond + _rotatePerSecondVar * randomMinus1To1()) * kRadiansPerDegree;
    }
}

// This ends the births, not the particles: update goes on ageing the live ones until their time
// runs out.
void ParticleSystem::stopSystem()
{
    _isActive = false;
    _elapsed = _duration;
    _emitCounter = 0.0f;
}

void ParticleSystem::resetSystem()
{
    _isActive = true;
    _elapsed = 0.0f;
    // The old particles are marked as expired rather than dropped from the count, so the next
    // advance takes them out by its normal path, which also switches off their batch quads.
    for (int i = 0; i < _particleCount; ++i)
        _particles[static_cast<size_t>(i)].timeToLive = 0.0f;
    // Ends an advance loop that may be running now; the next update starts again from 0.
    _updateIndex = _particleCount;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::updateWithNoTime()
{
    update(0.0f);
}

void ParticleSystem::update(float dt)
{
    if (_isActive && _emissionRate != 0.0f)
    {
        // Seconds per birth. At 10 particles a second and a dt of 0.25 on an empty counter, two
        // are born and 0.05 is carried over to the next update.
        const float rate = 1.0f / _emissionRate;
        // A full system builds no backlog of births.
        if (_particleCount < _totalParticles)
            _emitCounter += dt;
        while (_particleCount < _totalParticles && _emitCounter > rate)
        {
            addParticle();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        // Checked after the births, so the update that passes the duration still emits.
        if (_duration != DURATION_INFINITY && _duration < _elapsed)
            stopSystem();
    }

    _updateIndex = 0;
    // False means the system has left its parent and may be destroyed, so no member may be read
    // after it.
    if (!advanceParticles(dt))
        return;
    if (_visible && !_batchNode)
        postStep();
}

bool ParticleSystem::advanceParticles(float dt)
{
    Vec2 currentPosition;
    if (_positionType == PositionType::FREE)
        currentPosition = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE)
        currentPosition = _position;
    const Mat4 worldToNode = getWorldToNodeTransform();
    // When this is false the particles still move and age, but no quad in the atlas is written or
    // switched off.
    const bool writesQuads = checkBatchRegion();

    while (_updateIndex < _particleCount)
    {
        ParticleRecord& p = _particles[static_cast<size_t>(_updateIndex)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f)
        {
            if (_emitterMode == EmitterMode::GRAVITY)
            {
                Vec2 radial;
                // A particle exactly on the emitter has no outward direction, so its radial and
                // tangential pulls stay zero.
                if (p.pos.x != 0.0f || p.pos.y != 0.0f)
                    radial = p.pos.getNormalized();
                Vec2 tangential(-radial.y, radial.x);
                tangential = tangential * p.tangentialAccel;
                radial = radial * p.radialAccel;
                // Velocity changes before position, so this step's acceleration already counts in
                // this step's move.
                p.dir += (radial + tangential + _gravity) * dt;
                const float flip = static_cast<float>(_yCoordFlipped);
                p.pos += p.dir * dt * flip;
            }
            else
            {
                p.angle += p.angularSpeed * dt;
                p.radius += p.deltaRadius * dt;
                // Position is rebuilt from angle and radius at every step, which overwrites the
                // position drawn at birth. Angle 0 with radius 5 gives x = -5.
                p.pos.x = -std::cos(p.angle) * p.radius;
                p.pos.y = -std::sin(p.angle) * p.radius * static_cast<float>(_yCoordFlipped);
            }
            p.color.r += p.deltaColor.r * dt;
            p.color.g += p.deltaColor.g * dt;
            p.color.b += p.deltaColor.b * dt;
            p.color.a += p.deltaColor.a * dt;
            p.size = std::max(p.size + p.deltaSize * dt, 0.0f);
            p.rotation += p.deltaRotation * dt;

            Vec2 newPosition = p.pos;
            if (_positionType == PositionType::FREE)
            {
                // Subtracting the two transformed points cancels the translation and keeps
                // rotation and scale. An emitter that moved from x 0 to 10, unrotated and
                // unscaled, turns a pos.x of 3 into -7, which is still 3 in the world.
                Vec4 emitter(currentPosition.x, currentPosition.y, 0, 1);
                Vec4 start(p.startPos.x, p.startPos.y, 0, 1);
                worldToNode.transformVector(&emitter);
                worldToNode.transformVector(&start);
                newPosition = p.pos - Vec2(emitter.x - start.x, emitter.y - start.y);
            }
            else if (_positionType == PositionType::RELATIVE)
            {
                newPosition = p.pos - (currentPosition - p.startPos);
            }
            if (_batchNode)
                newPosition += _position;
            if (writesQuads)
                updateParticleQuad(&p, newPosition);
            ++_updateIndex;
            continue;
        }

        // Read before the last record is copied over this one, since the copy replaces atlasIndex
        // too.
        const int slotQuad = p.atlasIndex;
        const int last = _particleCount - 1;
        if (_updateIndex != last)
            p = _particles[static_cast<size_t>(last)];
        if (_batchNode)
        {
            if (writesQuads)
                _batchNode->disableParticle(_atlasIndex + slotQuad);
            // The freed quad number goes to the slot that falls out of use, so no two slots share
            // a quad. With quads 0, 1, 2 and the first particle dying, the live slots hold 2 and
            // 1, and the next birth gets 0.
            _particles[static_cast<size_t>(last)].atlasIndex = slotQuad;
        }
        --_particleCount;
        // Tested just after a removal, so a system that has not had a particle yet is not taken
        // away.
        if (_particleCount == 0 && _isAutoRemoveOnFinish)
        {
            unscheduleUpdate();
            // The parent may hold the last reference: nothing of this system is touched after.
            if (_parent)
                _parent->removeChild(this, true);
            return false;
        }
    }
    return true;
}

} // namespace kite
