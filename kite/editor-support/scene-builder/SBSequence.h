#pragma once

#include "kite/editor-support/scene-builder/SBSequenceProperty.h"

#include <string>

namespace scenebuilder {

// A named timeline of a document: its length, the sequence to chain to when it ends (-1 for none)
// and its callback and sound channels.
class SBSequence : public kite::Ref
{
public:
    static SBSequence* create();
    ~SBSequence() override;

    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    const char* getName() const { return _name.c_str(); }
    void setName(const char* name) { _name = name ? name : ""; }
    int getSequenceId() const { return _sequenceId; }
    void setSequenceId(int sequenceId) { _sequenceId = sequenceId; }
    int getChainedSequenceId() const { return _chainedSequenceId; }
    void setChainedSequenceId(int chainedSequenceId) { _chainedSequenceId = chainedSequenceId; }

    SBSequenceProperty* getCallbackChannel() const { return _callbackChannel; }
    void setCallbackChannel(SBSequenceProperty* channel)
    {
        kite::assignRetained(_callbackChannel, channel);
    }
    SBSequenceProperty* getSoundChannel() const { return _soundChannel; }
    void setSoundChannel(SBSequenceProperty* channel)
    {
        kite::assignRetained(_soundChannel, channel);
    }

private:
    float _duration = 0.0f;
    std::string _name;
    int _sequenceId = 0;
    int _chainedSequenceId = 0;
    SBSequenceProperty* _callbackChannel = nullptr;
    SBSequenceProperty* _soundChannel = nullptr;
};

} // namespace scenebuilder
