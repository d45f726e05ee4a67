/*
 * Stores cross-fade durations in a map keyed by an ordered pair of animation pointers. Setting by
 * name resolves both names through the skeleton data, then stores through the pointer overload; a
 * lookup that finds no pair falls back to defaultMix.
 */
#include "kite/editor-support/spine/runtime/spAnimationStateData.h"

#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/runtime/Log.h"

namespace spine {

void spAnimationStateData::setMix(const std::string& fromName, const std::string& toName,
                                  float duration)
{
    const spAnimation* from = _skeletonData.findAnimation(fromName);
    const spAnimation* to = _skeletonData.findAnimation(toName);
    if (from == nullptr || to == nullptr)
    {
        kite::log("spine: no mix set from \"%s\" to \"%s\": the skeleton has no animation \"%s\"",
                  fromName.c_str(), toName.c_str(),
                  from == nullptr ? fromName.c_str() : toName.c_str());
        return;
    }
    setMix(from, to, duration);
}

void spAnimationStateData::setMix(const spAnimation* from, const spAnimation* to, float duration)
{
    // The pair has a direction: a duration set from A to B leaves B to A at the default. Setting a
    // pair again overwrites it.
    if (from != nullptr && to != nullptr)
        _mixes[{from, to}] = duration;
}

float spAnimationStateData::getMix(const spAnimation* from, const spAnimation* to) const
{
    const auto found = _mixes.find({from, to});
    return found == _mixes.end() ? defaultMix : found->second;
}

} // namespace spine
