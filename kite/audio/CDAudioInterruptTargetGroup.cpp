/*
 * Holds one mute and one enabled value and pushes them to its members, both when a member joins
 * and when a value changes. Members are shared, so the group keeps them alive until they are
 * removed.
 */
#include "kite/audio/CDAudioInterruptTargetGroup.h"

#include <algorithm>

namespace KiteAudio {

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup()
{
    _children.reserve(32);
}

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(
    const std::shared_ptr<CDAudioInterruptProtocol>& target)
{
    if (target == nullptr)
        return;
    target->setMute(_mute);
    target->setEnabled(_enabled);
    _children.push_back(target);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(const CDAudioInterruptProtocol* target)
{
    // Compares addresses, so a target added twice loses both entries and an unknown one changes
    // nothing.
    _children.erase(std::remove_if(_children.begin(), _children.end(),
                                   [target](const auto& child) { return child.get() == target; }),
                    _children.end());
}

void CDAudioInterruptTargetGroup::setMute(bool mute)
{
    // Setting the current value again stops here, so a child switched on its own keeps its value
    // until the group's really changes.
    if (mute == _mute)
        return;
    _mute = mute;
    for (const auto& child : _children)
        child->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    for (const auto& child : _children)
        child->setEnabled(enabled);
}

} // namespace KiteAudio
