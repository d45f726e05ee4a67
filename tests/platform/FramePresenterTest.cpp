#include "kite/platform/GLDispatch.h"
#include "kite/platform/linux/FramePresenter.h"
#include "tests/support/HeadlessGL.h"

#include <functional>

namespace kite {
namespace {

using test::HeadlessGLTest;

constexpr int kTimed = static_cast<int>(FramePresenter::kTimedFrames);
constexpr int kRetry = FramePresenter::kFramesBeforeRetrying;
constexpr int kGiveUp = static_cast<int>(FramePresenter::kFramesToGiveUpATry);
constexpr int kFrames = 3 * (kRetry + kTimed);
// Both ways timed once: the first frame, which has none before it, and a run of each.
constexpr int kFirstChoice = 1 + 2 * kTimed;
constexpr int kChange = kRetry;

// How long frame `index` takes from its hand-over to the next, shown at the next GL call or at once.
using FrameCost = std::function<double(int index, bool atNextCall)>;

struct PresentingCase
{
    const char* name;
    FrameCost cost;
    // Which way gives the shorter frames on the whole around frame `index`.
    std::function<bool(int index)> fasterAtNextCall;
    // From this frame on the presenter should keep to the faster way, trying the other only now
    // and then, for at most this many frames.
    int settledBy;
    int framesPerTry;
};

// PresentingCase for a way slower in every frame, whose tries are given up early.
PresentingCase steadyCase(const char* name, double atNextCallMs, double atOnceMs, int settledBy)
{
    return {name, [=](int, bool atNextCall) { return atNextCall ? atNextCallMs : atOnceMs; },
            [=](int) { return atNextCallMs < atOnceMs; }, settledBy, kGiveUp};
}

// Whichever way gives the shorter frames, the presenter comes to show frames that way and keeps to
// it, trying the other for a few frames once in a while (fewer when every one of them is slower).
// It goes by the frames on the whole: a frame far longer than the rest (a scene loading) does not
// turn it, but a way's occasional long frames count against it. When the faster way changes, it
// follows. Every frame is shown once, by the next GL call at the latest.
TEST_F(HeadlessGLTest, FramesAreShownTheWayThatGivesShorterFrames)
{
    const PresentingCase cases[] = {
        steadyCase("the next call faster", 15, 20, kFirstChoice),
        steadyCase("at once faster", 20, 15, kFirstChoice),
        {"the next call faster, one frame loading a scene",
         [](int index, bool atNextCall) {
             if (index == 3)
                 return 500.0;
             return atNextCall ? 15.0 : 20.0;
         },
         [](int) { return true; }, kFirstChoice, kGiveUp},
        {"the next call faster in most frames, at once on the whole",
         [](int index, bool atNextCall) {
             return atNextCall ? (index % 4 == 0 ? 55.0 : 30.0) : 33.0;
         },
         [](int) { return false; }, kFirstChoice, kTimed},
        {"at once faster from a frame on",
         [](int index, bool atNextCall) {
             const bool before = index < kChange;
             return atNextCall == before ? 15.0 : 20.0;
         },
         [](int index) { return index < kChange; }, kChange + kRetry + kFirstChoice, kGiveUp},
    };
    for (const PresentingCase& presenting : cases)
    {
        SCOPED_TRACE(presenting.name);
        double now = 100.0;
        int shows = 0;
        FramePresenter presenter([&] { ++shows; }, [&] { return now; });
        int slowerWayFrames = 0;
        for (int index = 0; index < kFrames; ++index)
        {
            const int shownBefore = shows;
            presenter.present();
            const bool atNextCall = presenter.leftForNextCall();
            EXPECT_EQ(shows - shownBefore, atNextCall ? 0 : 1) << "shown at once, frame " << index;
            now += presenting.cost(index, atNextCall) / 1000;
            gl::Flush();
            EXPECT_EQ(shows - shownBefore, 1) << "shown by the next GL call, frame " << index;
            if (index >= presenting.settledBy && atNextCall != presenting.fasterAtNextCall(index))
                ++slowerWayFrames;
        }
        const int settledFrames = kFrames - presenting.settledBy;
        const int cycle = kRetry + presenting.framesPerTry;
        const int tries = (settledFrames + cycle - 1) / cycle;
        EXPECT_GT(slowerWayFrames, 0) << "the other way is tried again";
        EXPECT_LE(slowerWayFrames, tries * presenting.framesPerTry);
    }
}

} // namespace
} // namespace kite
