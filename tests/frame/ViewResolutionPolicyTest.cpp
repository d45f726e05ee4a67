/*
 * Runs one parameterised test over five cases, each fitting a design size onto a frame under a
 * different resolution policy. The fixture makes the shared GL context current, then the body
 * builds a view with the case's frame, applies the design size and policy, and compares the scale,
 * viewport, design size and visible area with the case. The last check reads the window size from
 * the Director, which has to have followed the view.
 */
#include "kite/frame/Director.h"
#include "kite/platform/GLView.h"
#include "tests/platform/FramedView.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

#include <ostream>
#include <string>

using namespace kite;

namespace {

using test::FramedView;

// The Director follows the design size, and applying its GL defaults needs a current context.
class DesignSizeFixture : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // A failed ASSERT here is fatal, so GoogleTest skips the test body rather than running it
        // without a current context.
        ASSERT_TRUE(test::headlessGLView()->getEAGLView()->makeCurrent());
    }
};

// The cases fill this by position, so a field added or moved here changes the meaning of the
// initialiser lists below.
struct PolicyCase
{
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Vec2 scale;
    // In frame pixels; the origin is negative where the scaled design is larger than the frame.
    Rect viewport;
    Size designAfter;
    Size visibleSize;
    Vec2 visibleOrigin;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PolicyCase.
void PrintTo(const PolicyCase& policyCase, std::ostream* os)
{
    *os << policyCase.name;
}

class ResolutionPolicyTest : public DesignSizeFixture,
                             public ::testing::WithParamInterface<PolicyCase>
{};

TEST_P(ResolutionPolicyTest, FitsTheDesignOntoTheFrame)
{
    const PolicyCase& c = GetParam();
    FramedView view(c.frame.width, c.frame.height);
    view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);

    // The expected rectangles are rounded to two decimals, hence this margin: 320 * 1136 / 480 is
    // 757.333, for example, and the case says 757.33.
    const float tolerance = 0.01f;
    EXPECT_NEAR(view.getScaleX(), c.scale.x, 1e-5);
    EXPECT_NEAR(view.getScaleY(), c.scale.y, 1e-5);
    EXPECT_NEAR(view.getViewPortRect().origin.x, c.viewport.origin.x, tolerance);
    EXPECT_NEAR(view.getViewPortRect().origin.y, c.viewport.origin.y, tolerance);
    EXPECT_NEAR(view.getViewPortRect().size.width, c.viewport.size.width, tolerance);
    EXPECT_NEAR(view.getViewPortRect().size.height, c.viewport.size.height, tolerance);
    EXPECT_EQ(view.getDesignResolutionSize(), c.designAfter);
    EXPECT_NEAR(view.getVisibleSize().width, c.visibleSize.width, tolerance);
    EXPECT_NEAR(view.getVisibleSize().height, c.visibleSize.height, tolerance);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.visibleOrigin.x, tolerance);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.visibleOrigin.y, tolerance);
    EXPECT_EQ(view.getVisibleRect().origin, view.getVisibleOrigin());
    EXPECT_EQ(director->getWinSize(), c.designAfter);
}

// ShowAll takes the smaller of 640 / 320 = 2 and 1136 / 480 = 2.3667, giving 640 x 960 with 88
// spare pixels at each end. NoBorder takes the larger: the width becomes 757.33, half the excess
// gives -58.67, and 640 / 2.3667 = 270.42 points stay visible, starting at 58.67 / 2.3667 = 24.79.
// FixedHeight scales by 1536 / 640 = 2.4; 2048 / 2.4 = 853.33 is rounded up to 854, which covers
// 2049.6 pixels, hence -0.8. FixedWidth gets 1536 / 2.1333 = 720, which needs no rounding.
INSTANTIATE_TEST_SUITE_P(Cases, ResolutionPolicyTest,
                         ::testing::Values(PolicyCase{"ShowAll",
                                                      {640, 1136},
                                                      {320, 480},
                                                      ResolutionPolicy::SHOW_ALL,
                                                      {2, 2},
                                                      {0, 88, 640, 960},
                                                      {320, 480},
                                                      {320, 480},
                                                      {0, 0}},
                                           PolicyCase{"NoBorder",
                                                      {640, 1136},
                                                      {320, 480},
                                                      ResolutionPolicy::NO_BORDER,
                                                      {2.3666666f, 2.3666666f},
                                                      {-58.67f, 0, 757.33f, 1136},
                                                      {320, 480},
                                                      {270.42f, 480},
                                                      {24.79f, 0}},
                                           PolicyCase{"ExactFit",
                                                      {640, 1136},
                                                      {320, 480},
                                                      ResolutionPolicy::EXACT_FIT,
                                                      {2, 2.3666666f},
                                                      {0, 0, 640, 1136},
                                                      {320, 480},
                                                      {320, 480},
                                                      {0, 0}},
                                           PolicyCase{"FixedHeightWidensTheDesign",
                                                      {2048, 1536},
                                                      {960, 640},
                                                      ResolutionPolicy::FIXED_HEIGHT,
                                                      {2.4f, 2.4f},
                                                      {-0.8f, 0, 2049.6f, 1536},
                                                      {854, 640},
                                                      {854, 640},
                                                      {0, 0}},
                                           PolicyCase{"FixedWidthHeightensTheDesign",
                                                      {2048, 1536},
                                                      {960, 640},
                                                      ResolutionPolicy::FIXED_WIDTH,
                                                      {2.1333333f, 2.1333333f},
                                                      {0, 0, 2048, 1536},
                                                      {960, 720},
                                                      {960, 720},
                                                      {0, 0}}),
                         [](const ::testing::TestParamInfo<PolicyCase>& info) {
                             // GoogleTest appends this to the test's name, so case names have to
                             // be unique and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

} // namespace
