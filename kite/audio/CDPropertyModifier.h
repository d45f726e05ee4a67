#pragma once

#include "kite/audio/CDAudioManager.h"
#include "kite/audio/CDFloatInterpolator.h"
#include "kite/audio/CDLongAudioSource.h"
#include "kite/audio/CDSoundEngine.h"
#include "kite/audio/CDSoundSource.h"

#include <memory>

namespace KiteAudio {

// A timed change of one float property of a target (a fade, a pan, a pitch bend). The caller
// drives it with `modify` and fractions rising from 0 to 1, and drops it afterwards; the modifier
// keeps its target alive until then.
class CDPropertyModifier
{
public:
    CDPropertyModifier(int interpolationType, float startValue, float endValue);
    virtual ~CDPropertyModifier() = default;

    // Below 1 the interpolated value; from 1 on the end value, then the target stops when asked to.
    void modify(float t);

    float startValue() const { return _startValue; }
    // Both also move the interpolator's ends.
    void setStartValue(float value);
    float endValue() const { return _endValue; }
    void setEndValue(float value);
    int interpolationType() const { return _interpolator.interpolationType(); }
    void setInterpolationType(int type) { _interpolator.setInterpolationType(type); }
    bool stopTargetWhenComplete() const { return _stopTargetWhenComplete; }
    void setStopTargetWhenComplete(bool stop) { _stopTargetWhenComplete = stop; }

    // The target's current value of the property.
    virtual float targetProperty() const = 0;

protected:
    virtual void setTargetProperty(float value) = 0;
    virtual void stopTarget() = 0;

private:
    CDFloatInterpolator _interpolator;
    float _startValue;
    float _endValue;
    bool _stopTargetWhenComplete = false;
};

// A modifier of one kind of target: the compiler checks the target's class.
template <class Target>
class CDTargetModifier : public CDPropertyModifier
{
public:
    CDTargetModifier(std::shared_ptr<Target> target, int interpolationType, float startValue,
                     float endValue)
        : CDPropertyModifier(interpolationType, startValue, endValue)
        , _target(std::move(target))
    {
    }

    const std::shared_ptr<Target>& target() const { return _target; }

protected:
    std::shared_ptr<Target> _target;
};

// The gain of a sound source; completing stops it.
class CDSoundSourceFader : public CDTargetModifier<CDSoundSource>
{
public:
    using CDTargetModifier::CDTargetModifier;
    float targetProperty() const override { return _target->gain(); }

protected:
    void setTargetProperty(float value) override { _target->setGain(value); }
    void stopTarget() override { _target->stop(); }
};

// The pan of a sound source; completing stops it.
class CDSoundSourcePanner : public CDTargetModifier<CDSoundSource>
{
public:
    using CDTargetModifier::CDTargetModifier;
    float targetProperty() const override { return _target->pan(); }

protected:
    void setTargetProperty(float value) override { _target->setPan(value); }
    void stopTarget() override { _target->stop(); }
};

// The pitch of a sound source; completing stops it.
class CDSoundSourcePitchBender : public CDTargetModifier<CDSoundSource>
{
public:
    using CDTargetModifier::CDTargetModifier;
    float targetProperty() const override { return _target->pitch(); }

protected:
    void setTargetProperty(float value) override { _target->setPitch(value); }
    void stopTarget() override { _target->stop(); }
};

// The master gain of the sound engine; completing stops every sound.
class CDSoundEngineFader : public CDTargetModifier<CDSoundEngine>
{
public:
    using CDTargetModifier::CDTargetModifier;
    float targetProperty() const override { return _target->masterGain(); }

protected:
    void setTargetProperty(float value) override { _target->setMasterGain(value); }
    void stopTarget() override { _target->stopAllSounds(); }
};

// The volume of a long audio source (held through a pointer that keeps its audio manager alive);
// completing pauses it.
class CDLongAudioSourceFader : public CDTargetModifier<CDLongAudioSource>
{
public:
    using CDTargetModifier::CDTargetModifier;
    float targetProperty() const override { return _target->volume(); }

protected:
    void setTargetProperty(float value) override { _target->setVolume(value); }
    void stopTarget() override { _target->pause(); }
};

} // namespace KiteAudio
