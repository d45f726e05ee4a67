/*
 * Finds the key a time falls on and the eased share of the way to the next.
 */
#include "kite/editor-support/spine/runtime/spTimeline.h"

#include "kite/editor-support/spine/runtime/spCurve.h"

#include <algorithm>

namespace spine {

int spTimeline::keyAt(const std::vector<float>& times, float time)
{
    // With keys at 0, 1 and 2, time 1 gives 2 - 1 = key 1, and time -0.5 gives -1.
    return static_cast<int>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
}

float spTimeline::percentAfter(const std::vector<float>& times, const spCurve& curve, int key,
                               float time)
{
    // Needs a key from 0 to times.size() - 2, as the next one is read too.
    const float start = times[static_cast<std::size_t>(key)];
    const float span = times[static_cast<std::size_t>(key) + 1] - start;
    // Two keys at one time leave no span to divide by, so the curve is asked for its end.
    return curve.getPercent(key, span > 0 ? (time - start) / span : 1);
}

} // namespace spine
