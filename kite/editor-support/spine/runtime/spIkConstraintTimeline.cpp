/*
 * Animates a constraint's mix and bend direction from keys held in parallel vectors, one entry per
 * key. The vectors get their full size at construction, so setKey writes in place and its key must
 * be below the key count. What apply writes moves no bone by itself; it shows once the skeleton
 * next updates its world transforms.
 */
#include "kite/editor-support/spine/runtime/spIkConstraintTimeline.h"

#include "kite/editor-support/spine/runtime/spSkeleton.h"

namespace spine {

spIkConstraintTimeline::spIkConstraintTimeline(int constraintIndex, int keyCount)
    : _constraintIndex(constraintIndex)
    , _times(static_cast<std::size_t>(keyCount))
    , _mixes(static_cast<std::size_t>(keyCount))
    , _bendDirections(static_cast<std::size_t>(keyCount))
    , _curve(keyCount)
{
}

void spIkConstraintTimeline::setKey(int key, float time, float mix, int bendDirection)
{
    const std::size_t at = static_cast<std::size_t>(key);
    _times[at] = time;
    _mixes[at] = mix;
    _bendDirections[at] = bendDirection;
}

void spIkConstraintTimeline::apply(spSkeleton& skeleton, float, float time,
                                   std::vector<const spEvent*>*, float alpha) const
{
    const int key = keyAt(_times, time);
    if (key < 0 || static_cast<std::size_t>(_constraintIndex) >= skeleton.ikConstraints.size())
        return;
    const std::size_t at = static_cast<std::size_t>(key);
    float mix = _mixes[at];
    // The last key has no successor, so its mix holds. Otherwise a mix of 0.2 heading for 1.0 is
    // 0.6 at half the way.
    if (at + 1 < _times.size())
        mix += (_mixes[at + 1] - mix) * percentAfter(_times, _curve, key, time);
    spIkConstraint& constraint = skeleton.ikConstraints[static_cast<std::size_t>(_constraintIndex)];
    // Alpha blends from the constraint's present mix: from 0 towards 0.6 at alpha 0.5 gives 0.3.
    // The bend direction has no in-between, so it switches whatever alpha is.
    constraint.mix += (mix - constraint.mix) * alpha;
    constraint.bendDirection = _bendDirections[at];
}

} // namespace spine
