/*
 * Sets up an entry for one animation, which it points to without owning; the duration is copied
 * once, here.
 */
#include "kite/editor-support/spine/runtime/spTrackEntry.h"

#include "kite/editor-support/spine/runtime/spAnimation.h"

namespace spine {

spTrackEntry::spTrackEntry(int track, const spAnimation& played, bool loops)
    : trackIndex(track)
    , animation(&played)
    , loop(loops)
    , endTime(played.getDuration())
{
}

} // namespace spine
