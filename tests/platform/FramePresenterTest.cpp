#include "kite/platform/GLDispatch.h"
#include "kite/platform/linux/FramePresenter.h"
#include "tests/support/HeadlessGL.h"

#include <vector>

namespace kite {
namespace {

using test::HeadlessGLTest;

// One frame as the presenter sees it: the work from its hand-over to the next GL call, and how
// long showing it takes wherever it is shown.
struct Frame
{
    double workMs;
    double showMs;
};

struct PresentingCase
{
    const char* name;
    std::vector<Frame> frames;
    // Before each frame is presented: whether it is left for the next GL call.
    std::vector<bool> leftForNextCall;
};

// The main thread the slower side: frames keep being left for the next call. The rasterizer the
// slower side: frames are shown at once, and left for the next call again once the main thread's
// work outgrows the showing.
TEST_F(HeadlessGLTest, FramesAreLeftForTheNextCallWhileThatCostsLess)
{
    const PresentingCase cases[] = {
        {"main thread slower", {{8, 1}, {8, 1}, {8, 1}}, {true, true, true}},
        {"a wait as long as the work overlapped", {{4, 4}, {4, 4}}, {true, true}},
        {"rasterizer slower", {{3, 20}, {3, 25}, {3, 25}}, {true, false, false}},
        {"rasterizer slower, then the main thread",
         {{3, 20}, {3, 25}, {30, 25}, {30, 1}},
         {true, false, false, true}},
    };
    for (const PresentingCase& presenting : cases)
    {
        SCOPED_TRACE(presenting.name);
        double now = 100.0;
        double showMs = 0;
        int shows = 0;
        FramePresenter presenter(
            [&] {
                ++shows;
                now += showMs / 1000;
            },
            [&] { return now; });
        std::vector<bool> left;
        for (const Frame& frame : presenting.frames)
        {
            left.push_back(presenter.showsAtNextCall());
            showMs = frame.showMs;
            const int shownBefore = shows;
            presenter.present();
            EXPECT_EQ(shows - shownBefore, left.back() ? 0 : 1) << "shown at once";
            now += frame.workMs / 1000;
            gl::Flush();
            EXPECT_EQ(shows - shownBefore, 1) << "shown by the next GL call";
        }
        EXPECT_EQ(left, presenting.leftForNextCall);
    }
}

} // namespace
} // namespace kite
