/*
 * Tests the vector layer itself by drawing shapes on a small view and reading pixels back, and
 * tests its recording variant by looking at the stored calls. SetUp clears the view and opens a
 * frame and a path, so a simple test only adds geometry and paints it. The layer holds its drawing
 * back until nvgEndFrame, so pixels are read after that call. Shifting a pixel right by 24 bits
 * gives its red part, which over the black background shows how much paint landed there.
 */
#include "kite/scene/vector/NVG.h"
#include "tests/scene/SolidSprites.h"

#include <cmath>

namespace kite::test {
namespace {

using namespace kite::extension;

// Draws with the vector layer straight onto the 64 x 48 view: one unit per pixel, y from the top.
class VectorLayerTest : public StencilFrameFixture
{
protected:
    void SetUp() override
    {
        StencilFrameFixture::SetUp();
        ctx = nvgCreateGLES2(NVG_ANTIALIAS | NVG_STENCIL_STROKES);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // ctx without checking it.
        ASSERT_NE(ctx, nullptr);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        nvgBeginFrame(ctx, 64, 48, 1);
        nvgBeginPath(ctx);
    }

    void TearDown() override
    {
        // The context owns GL objects, so it goes before the base fixture is torn down.
        nvgDelete(ctx);
        StencilFrameFixture::TearDown();
    }

    // The pixel at (x, y) of the layer's frame, y from the top.
    std::uint32_t at(int x, int y) const { return readPixelRGBA(x, 47 - y); }

    NVGcontext* ctx = nullptr;
};

TEST_F(VectorLayerTest, FilledCircleHasASoftEdgeAndNothingBeyond)
{
    nvgCircle(ctx, 32, 24, 10);
    nvgFillColor(ctx, nvgRGBAf(1, 0, 0, 1));
    nvgFill(ctx);
    nvgEndFrame(ctx);
    EXPECT_EQ(at(32, 24), 0xFF0000FFu);
    EXPECT_EQ(at(32 + 12, 24), kOpaqueBlack);
    EXPECT_EQ(at(32, 24 - 12), kOpaqueBlack);
    // Counts half-covered pixels in the lower right quarter of the circle. Without a soft edge
    // each pixel would be fully red or black, and the count would stay at 0.
    int partly = 0;
    for (int x = 32; x < 48; ++x)
        for (int y = 24; y < 40; ++y)
        {
            const int r = int(at(x, y) >> 24);
            partly += r > 20 && r < 235;
        }
    EXPECT_GT(partly, 4);
}

TEST_F(VectorLayerTest, ConcavePolygonFillsByTheNonZeroRule)
{
    // An L: the notch at its top right stays clear.
    nvgMoveTo(ctx, 10, 4);
    nvgLineTo(ctx, 20, 4);
    nvgLineTo(ctx, 20, 30);
    nvgLineTo(ctx, 40, 30);
    nvgLineTo(ctx, 40, 40);
    nvgLineTo(ctx, 10, 40);
    nvgClosePath(ctx);
    nvgFillColor(ctx, nvgRGBAf(0, 1, 0, 1));
    nvgFill(ctx);
    nvgEndFrame(ctx);
    EXPECT_EQ(at(15, 10), kOpaqueGreen);
    EXPECT_EQ(at(15, 35), kOpaqueGreen);
    EXPECT_EQ(at(35, 35), kOpaqueGreen);
    // Right of the upright, which ends at x = 20, and above the foot, which starts at y = 30.
    EXPECT_EQ(at(32, 15), kOpaqueBlack);
}

TEST_F(VectorLayerTest, StrokeCoversItsWidth)
{
    nvgMoveTo(ctx, 4, 20);
    nvgLineTo(ctx, 60, 20);
    nvgStrokeColor(ctx, nvgRGBAf(1, 1, 1, 1));
    nvgStrokeWidth(ctx, 4);
    nvgStroke(ctx);
    nvgEndFrame(ctx);
    int covered = 0;
    for (int y = 10; y < 30; ++y)
        covered += (at(30, y) >> 24) > 128;
    // A width of 4 centred on y = 20 covers rows 18 to 21. One row either way is allowed for the
    // soft edges.
    EXPECT_GE(covered, 3);
    EXPECT_LE(covered, 5);
    // Butt ends: nothing before the first point.
    EXPECT_EQ(at(1, 20), kOpaqueBlack);
}

TEST_F(VectorLayerTest, TranslucentStrokeDoesNotDarkenWhereItCrossesItself)
{
    // Without stencil strokes the crossing is drawn twice and comes out brighter.
    NVGcontext* overlapping = nvgCreateGLES2(NVG_ANTIALIAS);
    for (NVGcontext* context : {ctx, overlapping})
    {
        // Both contexts draw onto the same view, so the first one's strokes must be gone before
        // the second is measured.
        gl::Clear(GL_COLOR_BUFFER_BIT);
        nvgBeginFrame(context, 64, 48, 1);
        nvgBeginPath(context);
        nvgMoveTo(context, 10, 10);
        nvgLineTo(context, 50, 40);
        nvgLineTo(context, 50, 10);
        nvgLineTo(context, 10, 40);
        nvgStrokeColor(context, nvgRGBAf(1, 1, 1, 0.5f));
        nvgStrokeWidth(context, 6);
        nvgStroke(context);
        nvgEndFrame(context);
        // The two diagonals cross at (30, 25).
        const int crossing = int(at(30, 25) >> 24);
        // On the first diagonal, away from the crossing: at x = 20 it has dropped to y = 17.5.
        const int elsewhere = int(at(20, 17) >> 24);
        // Half-transparent white over black gives about 127 when drawn once and about 191 when
        // drawn twice, so the margin of 40 below separates the two cases.
        EXPECT_GT(elsewhere, 100);
        if (context == ctx)
            EXPECT_NEAR(crossing, elsewhere, 2);
        else
            EXPECT_GT(crossing, elsewhere + 40);
    }
    // The fixture knows only ctx, so this context is deleted here. The checks above do not leave
    // the function on failure, so this line is still reached.
    nvgDelete(overlapping);
}

TEST_F(VectorLayerTest, ArcsOfOppositeDirectionsAreComplementary)
{
    // From 0 to a quarter turn: clockwise (y downward) through the lower right, the other way
    // round through the three other quarters.
    const float quarter = float(M_PI / 2);
    for (int direction : {NVG_CW, NVG_CCW})
    {
        SCOPED_TRACE(direction);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        nvgBeginFrame(ctx, 64, 48, 1);
        nvgBeginPath(ctx);
        nvgArc(ctx, 32, 24, 15, 0, quarter, direction);
        nvgStrokeColor(ctx, nvgRGBAf(1, 1, 1, 1));
        nvgStrokeWidth(ctx, 3);
        nvgStroke(ctx);
        nvgEndFrame(ctx);
        // The arc's midpoint lies 15 / sqrt(2), about 10.6, from the centre along both axes. That
        // samples pixels (42, 34) and (21, 13), both within the 3-wide stroke.
        const float diagonal = 15 / std::sqrt(2.0f);
        const bool lowerRight = (at(int(32 + diagonal), int(24 + diagonal)) >> 24) > 128;
        const bool upperLeft = (at(int(32 - diagonal), int(24 - diagonal)) >> 24) > 128;
        EXPECT_EQ(lowerRight, direction == NVG_CW);
        EXPECT_EQ(upperLeft, direction == NVG_CCW);
    }
}

// Needs no fixture, since a recording context draws nothing.
TEST(VectorLayerRecording, KeepsTheCallsInsteadOfDrawing)
{
    NVGcontext* ctx = nvgCreateRecording();
    nvgBeginFrame(ctx, 10, 20, 1);
    nvgArc(ctx, 1, 2, 3, 0, 1, NVG_CW);
    nvgStrokeColor(ctx, nvgRGBAf(0.25f, 0.5f, 0.75f, 1));
    nvgStroke(ctx);
    nvgEndFrame(ctx);
    // A reference into the context, valid only until nvgDelete.
    const std::vector<NVGcall>& calls = nvgRecordedCalls(ctx);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].name, "Arc");
    EXPECT_EQ(calls[1].args, (std::vector<float>{1, 2, 3, 0, 1, NVG_CW}));
    // These fractions are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(calls[2].args, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
    nvgClearRecordedCalls(ctx);
    EXPECT_TRUE(nvgRecordedCalls(ctx).empty());
    nvgDelete(ctx);
}

} // namespace
} // namespace kite::test
