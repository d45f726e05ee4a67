#include "kite/editor-support/scene-builder/SBSoundEffect.h"

#include "kite/audio/SimpleAudioEngine.h"

namespace scenebuilder {

SBSoundEffect* SBSoundEffect::create(const std::string& soundFile, float pitch, float pan,
                                     float gain)
{
    auto* action = new SBSoundEffect();
    action->_soundFile = soundFile;
    action->_pitch = pitch;
    action->_pan = pan;
    action->_gain = gain;
    action->autorelease();
    return action;
}

void SBSoundEffect::update(float)
{
    KiteAudio::SimpleAudioEngine::getInstance()->playEffect(_soundFile.c_str(), false, _pitch, _pan,
                                                            _gain);
}

} // namespace scenebuilder
