#pragma once

#include <map>
#include <string>
#include <utility>

namespace spine {

class spAnimation;
struct spSkeletonData;

// How long a track cross-fades from one animation to the next, by pair; 0 unless set.
class spAnimationStateData
{
public:
    // The data must outlive this.
    explicit spAnimationStateData(const spSkeletonData& skeletonData)
        : _skeletonData(skeletonData)
    {
    }

    // Names the data lacks are logged and change nothing.
    void setMix(const std::string& fromName, const std::string& toName, float duration);
    void setMix(const spAnimation* from, const spAnimation* to, float duration);
    float getMix(const spAnimation* from, const spAnimation* to) const;

    float defaultMix = 0;
    const spSkeletonData& getSkeletonData() const { return _skeletonData; }

private:
    const spSkeletonData& _skeletonData;
    std::map<std::pair<const spAnimation*, const spAnimation*>, float> _mixes;
};

} // namespace spine
