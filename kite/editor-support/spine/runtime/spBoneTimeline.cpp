/*
 * Moves a bone's local rotation, position or scale towards a keyed value. The value is
 * interpolated between two keys, combined with the setup pose, and mixed into the bone's current
 * pose by alpha, so successive timelines can blend on one bone. World transforms are not touched
 * here.
 */
#include "kite/editor-support/spine/runtime/spBoneTimeline.h"

#include "kite/editor-support/spine/runtime/spBoneData.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spTurn.h"

namespace spine {

spBoneTimeline::spBoneTimeline(Property property, int boneIndex, int keyCount)
    : _property(property)
    , _boneIndex(boneIndex)
    , _times(static_cast<std::size_t>(keyCount))
    , _values(static_cast<std::size_t>(keyCount) * 2)
    , _curve(keyCount)
{
}

void spBoneTimeline::setKey(int key, float time, float x, float y)
{
    _times[static_cast<std::size_t>(key)] = time;
    _values[static_cast<std::size_t>(key) * 2] = x;
    _values[static_cast<std::size_t>(key) * 2 + 1] = y;
}

void spBoneTimeline::valueAt(int key, float time, float& x, float& y) const
{
    const std::size_t at = static_cast<std::size_t>(key) * 2;
    x = _values[at];
    y = _values[at + 1];
    // The last key has no successor: its value holds, and the reads at `at + 2` and beyond stay
    // inside the array.
    if (static_cast<std::size_t>(key) + 1 >= _times.size())
        return;
    const float percent = percentAfter(_times, _curve, key, time);
    if (_property == Property::Rotate)
    {
        // Between keys of 350 and 10 degrees, the difference of -340 becomes a turn of 20, so
        // halfway gives 360 rather than 180.
        x += shortestTurn(_values[at + 2] - x) * percent;
        return;
    }
    x += (_values[at + 2] - x) * percent;
    y += (_values[at + 3] - y) * percent;
}

void spBoneTimeline::apply(spSkeleton& skeleton, float, float time, std::vector<const spEvent*>*,
                           float alpha) const
{
    const int key = keyAt(_times, time);
    if (key < 0 || static_cast<std::size_t>(_boneIndex) >= skeleton.bones.size())
        return;
    spBone& bone = skeleton.bones[static_cast<std::size_t>(_boneIndex)];
    const spBoneData& setup = *bone.data;
    float x = 0;
    float y = 0;
    valueAt(key, time, x, y);
    switch (_property)
    {
    case Property::Rotate:
        bone.rotation += shortestTurn(setup.rotation + x - bone.rotation) * alpha;
        break;
    case Property::Translate:
        bone.x += (setup.x + x - bone.x) * alpha;
        bone.y += (setup.y + y - bone.y) * alpha;
        break;
    case Property::Scale:
        // With setup scale 2, keyed factor 1.5, current scale 2 and alpha 0.5, the target is 3 and
        // the result 2.5.
        bone.scaleX += (setup.scaleX * x - bone.scaleX) * alpha;
        bone.scaleY += (setup.scaleY * y - bone.scaleY) * alpha;
        break;
    }
}

} // namespace spine
