#pragma once

#include "kite/platform/linux/KTDirectorCaller.h"
#include "tests/support/Waiting.h"

#include <functional>

namespace kite::test {

// A limit counted in frames, for what the frames themselves bring about.
struct Frames
{
    int count;
};

inline void stepOneFrame()
{
    KTDirectorCaller::sharedDirectorCaller()->stepFrames(1, 1.0 / 60);
}

// Steps frames until `done` holds, for what comes from outside the frames (a reply, a worker
// thread): the limit is the outside-event limit of Waiting.h. Whether it held.
inline bool stepFramesUntil(const std::function<bool()>& done, QuietTime quiet = {})
{
    return waitUntil(done, stepOneFrame, quiet);
}

// Steps at most `limit` frames until `done` holds, for what the frames bring about; whether it
// held.
inline bool stepFramesUntil(const std::function<bool()>& done, Frames limit)
{
    for (int frame = 0; frame < limit.count && !done(); ++frame)
        stepOneFrame();
    return done();
}

// Steps `frames` frames with the pause of an outside wait between them: for checks that something
// from outside does not come (a second close, a reply to an aborted request), which can only watch
// for a number of frames. A busy machine can make such a check miss a fault, never fail a sound
// engine.
inline void stepFramesWithPauses(int frames)
{
    for (int frame = 0; frame < frames; ++frame)
    {
        stepOneFrame();
        pauseForOthers();
    }
}

} // namespace kite::test
