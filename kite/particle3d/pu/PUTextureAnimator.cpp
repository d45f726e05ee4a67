/*
 * Steps particles through a range of texture frames by looping, by running up and down, or at
 * random. There are two clocks: with a fixed time step, preUpdateAffector advances one shared
 * count and all particles change frame together; without one, each particle has its own interval,
 * worked out from its lifetime at emission. Either way advanceFrame picks the next frame. The
 * translator maps the script keywords to the setters.
 */
#include "kite/particle3d/pu/PUTextureAnimator.h"

#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUPropertyValues.h"
#include "kite/particle3d/pu/PUTextureAnimatorTranslator.h"
#include "kite/runtime/RandomEngine.h"

namespace kite {

void PUTextureAnimator::setAnimationTimeStep(float step)
{
    _animationTimeStep = step;
    // The flag, not the step's value, selects the shared clock, so even a step of 0 switches away
    // from the lifetime-based intervals.
    _animationTimeStepSet = true;
}

uint16_t PUTextureAnimator::randomFrame() const
{
    const float u = static_cast<float>(randomEngine()() * (1.0 / 4294967296.0));
    // The extra 0.999 gives the last frame its share while truncation keeps the result in range.
    // For frames 2 to 5 the span is 3.999: u = 0.5 gives 3.9995, frame 3, and even u = 1 gives
    // 5.999, frame 5.
    const float span =
        static_cast<float>(_textureCoordsEnd) + 0.999f - static_cast<float>(_textureCoordsStart);
    return static_cast<uint16_t>(
        static_cast<int>(static_cast<float>(_textureCoordsStart) + span * u));
}

void PUTextureAnimator::initParticleForEmission(PUParticle3D* particle)
{
    particle->textureCoordIndex = _startRandom ? randomFrame() : _textureCoordsStart;
    // The shared clock needs no interval per particle.
    if (_animationTimeStepSet)
        return;
    // One less than the number of frames, as both ends are included: frames 0 to 3 give 3.
    const int frames = static_cast<int>(_textureCoordsEnd) - static_cast<int>(_textureCoordsStart);
    switch (_textureAnimationType)
    {
    case TAT_RANDOM:
        // One interval lasts the whole lifetime, so a new random frame is due only once per
        // timeToLive.
        particle->textureAnimationInterval = particle->timeToLive;
        break;
    case TAT_UP_DOWN:
        // Fits one trip up and back into the lifetime. Frames 0 to 3 show as 0 1 2 3 2 1 0, which
        // is 2 * 3 + 1 = 7 intervals.
        particle->textureAnimationInterval =
            particle->timeToLive / static_cast<float>(2 * frames + 1);
        break;
    case TAT_LOOP:
        // Fits one pass into the lifetime: frames 0 to 3 with 8 seconds to live give 2 seconds
        // each.
        particle->textureAnimationInterval = particle->timeToLive / static_cast<float>(frames + 1);
        break;
    }
}

void PUTextureAnimator::preUpdateAffector(float deltaTime)
{
    if (!_animationTimeStepSet)
        return;
    // Cleared on each update so that one elapsed step moves the frames once. This has to run
    // before updatePUAffector, which reads the flag.
    _nextIndex = false;
    _animationTimeStepCount += deltaTime;
    if (_animationTimeStepCount > _animationTimeStep)
    {
        // Subtracting rather than zeroing carries the remainder over. With a step of 0.5 and
        // updates of 0.3, the second reaches 0.6, advances, and leaves 0.1. One update advances by
        // one frame at most, however long it is.
        _animationTimeStepCount -= _animationTimeStep;
        _nextIndex = true;
    }
}

void PUTextureAnimator::updatePUAffector(PUParticle3D* particle, float deltaTime)
{
    if (_animationTimeStepSet)
    {
        if (_nextIndex)
            advanceFrame(particle);
        return;
    }
    particle->textureAnimationElapsed += deltaTime;
    // The same carry-over as the shared clock, but kept in the particle, so particles emitted at
    // different times change frame at different times.
    if (particle->textureAnimationElapsed > particle->textureAnimationInterval)
    {
        particle->textureAnimationElapsed -= particle->textureAnimationInterval;
        advanceFrame(particle);
    }
}

void PUTextureAnimator::advanceFrame(PUParticle3D* particle) const
{
    uint16_t& index = particle->textureCoordIndex;
    switch (_textureAnimationType)
    {
    case TAT_LOOP:
        // An index at or past the end goes back to the start.
        index = index < _textureCoordsEnd ? index + 1 : _textureCoordsStart;
        break;
    case TAT_UP_DOWN:
        if (particle->textureAnimationForward)
        {
            if (index < _textureCoordsEnd)
            {
                ++index;
            }
            else
            {
                // Turns by stepping back at once, so the end frame is not shown twice in a row;
                // the start frame is handled the same way below.
                --index;
                particle->textureAnimationForward = false;
            }
        }
        else if (index > _textureCoordsStart)
        {
            --index;
        }
        else
        {
            ++index;
            particle->textureAnimationForward = true;
        }
        break;
    case TAT_RANDOM:
        // May draw the frame already shown, in which case nothing visibly changes.
        index = randomFrame();
        break;
    }
}

void PUTextureAnimator::copyAttributesTo(PUAffector* affector)
{
    PUAffector::copyAttributesTo(affector);
    auto* animator = static_cast<PUTextureAnimator*>(affector);
    // Only settings are copied; the running count and the pending step stay with each animator.
    animator->_animationTimeStep = _animationTimeStep;
    animator->_animationTimeStepSet = _animationTimeStepSet;
    animator->_textureAnimationType = _textureAnimationType;
    animator->_textureCoordsStart = _textureCoordsStart;
    animator->_textureCoordsEnd = _textureCoordsEnd;
    animator->_startRandom = _startRandom;
}

bool PUTextureAnimatorTranslator::translateChildProperty(PUScriptCompiler* compiler,
                                                         PUAbstractNode* node)
{
    auto* property = static_cast<PUPropertyAbstractNode*>(node);
    auto* affector = contextOf<PUTextureAnimator>(property->parent);
    if (!affector)
        return false;
    const std::string& name = property->name;
    float real = 0.0f;
    unsigned int index = 0;
    bool flag = false;
    std::string word;
    if (name == "time_step" || name == "time_step_animation")
    {
        if (!puproperty::readReal(compiler, property, &real))
            return false;
        affector->setAnimationTimeStep(real);
    }
    else if (name == "texture_coords_start" || name == "start_texture_coords_range")
    {
        if (!puproperty::readUInt(compiler, property, &index))
            return false;
        affector->setTextureCoordsStart(static_cast<uint16_t>(index));
    }
    else if (name == "texture_coords_end" || name == "end_texture_coords_range")
    {
        if (!puproperty::readUInt(compiler, property, &index))
            return false;
        affector->setTextureCoordsEnd(static_cast<uint16_t>(index));
    }
    else if (name == "texture_animation_type")
    {
        if (!puproperty::readString(compiler, property, &word))
            return false;
        // An unknown word returns false and leaves the animation type unchanged, just as an
        // unreadable value does for the other keywords here.
        if (word == "loop")
            affector->setTextureAnimationType(PUTextureAnimator::TAT_LOOP);
        else if (word == "up_down")
            affector->setTextureAnimationType(PUTextureAnimator::TAT_UP_DOWN);
        else if (word == "random")
            affector->setTextureAnimationType(PUTextureAnimator::TAT_RANDOM);
        else
            return false;
    }
    else if (name == "texture_start_random")
    {
        if (!puproperty::readBool(compiler, property, &flag))
            return false;
        affector->setStartRandom(flag);
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace kite
