#include "kite/platform/GLView.h"
#include "tests/platform/FramedView.h"
#include "tests/support/HeadlessGL.h"

#include <vector>

using namespace kite;

namespace {

using test::FramedView;

// Viewports and scissors are GL state: the shared context is current.
using GLViewTest = test::HeadlessGLTest;

TEST_F(GLViewTest, ADesignSideOfZeroChangesNothing)
{
    FramedView view(640, 1136);
    view.setDesignResolutionSize(320, 480, ResolutionPolicy::NO_BORDER);
    const Rect viewport = view.getViewPortRect();

    view.setDesignResolutionSize(0, 480, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view.getResolutionPolicy(), ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(view.getViewPortRect(), viewport);

    // A frame without area keeps the last scales and viewport, though the new design size is kept.
    view.setFrameSize(0, 0);
    view.setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view.getViewPortRect(), viewport);
    EXPECT_NEAR(view.getScaleX(), 2.3666666f, 1e-5);
}

TEST_F(GLViewTest, RectanglesInPointsMapOntoTheViewportInPixels)
{
    FramedView view(640, 1136);
    view.setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL);

    view.setViewPortInPoints(0, 0, 320, 480);
    GLint box[4] = {};
    gl::GetIntegerv(GL_VIEWPORT, box);
    EXPECT_EQ((std::vector<GLint>(box, box + 4)), (std::vector<GLint>{0, 88, 640, 960}));

    // Truncated toward zero on the way to pixels.
    view.setScissorInPoints(1.3f, 2.2f, 10.7f, 20.9f);
    const Rect scissor = view.getScissorRect();
    EXPECT_FLOAT_EQ(scissor.origin.x, 1);
    EXPECT_FLOAT_EQ(scissor.origin.y, 2);
    EXPECT_FLOAT_EQ(scissor.size.width, 10.5f);
    EXPECT_FLOAT_EQ(scissor.size.height, 20.5f);
    gl::Disable(GL_SCISSOR_TEST);
    EXPECT_FALSE(view.isScissorEnabled());
    gl::Enable(GL_SCISSOR_TEST);
    EXPECT_TRUE(view.isScissorEnabled());
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, 64, 48);
}

} // namespace
