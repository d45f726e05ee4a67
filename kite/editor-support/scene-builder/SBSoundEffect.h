#pragma once

#include "kite/actions/ActionInstant.h"

#include <string>

namespace scenebuilder {

// Plays a sound once through the simple audio engine when stepped, with the pitch, pan and gain
// of its sound keyframe.
class SBSoundEffect : public kite::ActionInstant
{
public:
    static SBSoundEffect* create(const std::string& soundFile, float pitch, float pan, float gain);

    const std::string& getSoundFile() const { return _soundFile; }
    float getPitch() const { return _pitch; }
    float getPan() const { return _pan; }
    float getGain() const { return _gain; }

    SBSoundEffect* clone() const override { return create(_soundFile, _pitch, _pan, _gain); }
    SBSoundEffect* reverse() const override { return clone(); }
    void update(float time) override;

private:
    SBSoundEffect() = default;

    std::string _soundFile;
    float _pitch = 1.0f;
    float _pan = 0.0f;
    float _gain = 1.0f;
};

} // namespace scenebuilder
