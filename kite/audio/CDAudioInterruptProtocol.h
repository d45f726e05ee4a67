#pragma once

namespace KiteAudio {

// What can be muted and switched off as one: the engines, the audio manager, long audio sources,
// sound sources and groups of them. A parent passes a change on to its parts.
class CDAudioInterruptProtocol
{
public:
    virtual ~CDAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

} // namespace KiteAudio
