#pragma once

#include "kite/audio/CDAudioInterruptProtocol.h"

#include <memory>
#include <vector>

namespace KiteAudio {

// Mute and enable targets switched together. A target joins with the group's current values.
class CDAudioInterruptTargetGroup : public CDAudioInterruptProtocol
{
public:
    CDAudioInterruptTargetGroup();

    void addAudioInterruptTarget(const std::shared_ptr<CDAudioInterruptProtocol>& target);
    // Removes that very object.
    void removeAudioInterruptTarget(const CDAudioInterruptProtocol* target);

    bool mute() const override { return _mute; }
    void setMute(bool mute) override;
    bool enabled() const override { return _enabled; }
    void setEnabled(bool enabled) override;

private:
    bool _mute = false;
    bool _enabled = true;
    std::vector<std::shared_ptr<CDAudioInterruptProtocol>> _children;
};

} // namespace KiteAudio
