/*
 * Checks the static DrawPrimitives functions by drawing into headless frames and reading back
 * pixels, batch counts and vertex counts. Each test hands a lambda to drawInCommand, which wraps
 * it in a node whose draw queues a custom command, so the primitives run when the renderer reaches
 * that command. Draw colour and point size are static state that outlasts a frame and a fixture,
 * so TearDown puts them back for the next test.
 */
#include "kite/render/CustomCommand.h"
#include "kite/render/GLStateCache.h"
#include "kite/scene/DrawPrimitives.h"
#include "tests/scene/SolidSprites.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <functional>
#include <string>

namespace kite::test {
namespace {

class DrawPrimitivesTest : public PixelFrameFixture
{
protected:
    void TearDown() override
    {
        DrawPrimitives::drawColor4F(1, 1, 1, 1);
        DrawPrimitives::setPointSize(1);
        setContentScaleFactor(1);
        PixelFrameFixture::TearDown();
    }

    // Runs the drawing inside a custom command of a frame drawn on black.
    void drawInCommand(std::function<void()> drawing)
    {
        struct CommandNode : Node
        {
            // A member rather than a local of draw(), because the renderer is given its address
            // and the command must still exist after draw() has returned.
            CustomCommand command;
            void draw(Renderer* renderer, const Mat4&, uint32_t) override
            {
                command.init(0);
                renderer->addCommand(&command);
            }
        };
        auto* node = new CommandNode();
        node->autorelease();
        node->command.func = std::move(drawing);
        drawFrame(node);
    }
};

TEST_F(DrawPrimitivesTest, StartsWhiteWithOnePixelPoints)
{
    DrawPrimitives::free();
    // Half coordinates name a pixel centre, so a one-pixel point at (10.5, 10.5) fills pixel 10
    // and leaves pixel 11 black.
    drawInCommand([] { DrawPrimitives::drawPoint(Vec2(10.5f, 10.5f)); });
    EXPECT_EQ(readPixelRGBA(10, 10), kOpaqueWhite);
    EXPECT_EQ(readPixelRGBA(11, 10), kOpaqueBlack);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
}

TEST_F(DrawPrimitivesTest, PointSizeFollowsTheContentScale)
{
    setContentScaleFactor(2);
    DrawPrimitives::setPointSize(2);
    // The scale is multiplied in when the size is set, so going back to 1 here keeps the point at
    // 2 * 2 = 4 pixels. Around (20, 20) it covers 18 to 21 on each axis, while 17 and 22 stay
    // black.
    setContentScaleFactor(1);
    drawInCommand([] { DrawPrimitives::drawPoint(Vec2(20, 20)); });
    EXPECT_EQ(readPixelRGBA(18, 18), kOpaqueWhite);
    EXPECT_EQ(readPixelRGBA(21, 21), kOpaqueWhite);
    EXPECT_EQ(readPixelRGBA(22, 20), kOpaqueBlack);
    EXPECT_EQ(readPixelRGBA(17, 20), kOpaqueBlack);
}

TEST_F(DrawPrimitivesTest, ColoursOutlinesAndSolidShapes)
{
    drawInCommand([] {
        // The caller's blending applies: here, straight alpha.
        gl::Enable(GL_BLEND);
        GLStateCache::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        DrawPrimitives::drawColor4B(255, 0, 0, 128);
        DrawPrimitives::drawSolidRect(Vec2(0, 0), Vec2(8, 8), Color4F(0, 0, 1, 1));
        // A rectangle brings its own colour. If it replaced the current one, the line drawn next
        // would come out white.
        DrawPrimitives::drawSolidRect(Vec2(30, 30), Vec2(40, 40), Color4F(1, 1, 1, 1));
        // The current colour is still the half-transparent red.
        DrawPrimitives::drawLine(Vec2(10, 20.5f), Vec2(20, 20.5f));
        const Vec2 triangle[3] = {Vec2(40.5f, 4.5f), Vec2(60.5f, 4.5f), Vec2(40.5f, 20.5f)};
        DrawPrimitives::drawPoly(triangle, 3, true);
    });
    EXPECT_EQ(readPixelRGBA(4, 4), kOpaqueBlue);
    // Red at alpha 128 over black gives 255 * 128 / 255 = 128.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(15, 20), 128, 0, 0));
    // The closing edge of the polygon, from (40, 20) down to (40, 4).
    EXPECT_TRUE(isNearRGB(readPixelRGBA(40, 12), 128, 0, 0));
    // Four vertices for each rectangle, two for the line and three for the triangle make 13; the
    // closing edge adds none.
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 4 + 4 + 2 + 3);
}

TEST_F(DrawPrimitivesTest, CircleWithTheLineToTheCentreIsOneSixPointStrip)
{
    // Four segments take five points, the last one closing the ring, and the centre makes six.
    drawInCommand([] { DrawPrimitives::drawCircle(Vec2(32, 24), 10, 0, 4, true); });
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
    EXPECT_EQ(renderer.get()->getDrawnVertices(), 6);
}

TEST_F(DrawPrimitivesTest, RefusesSegmentCountsThatWouldOverflow)
{
    LogCapture log;
    drawInCommand([] {
        // 4294967294 is 2^32 - 2, so adding a circle's two extra points in 32 bits would wrap to
        // 0.
        DrawPrimitives::drawCircle(Vec2::ZERO, 5, 0, 4294967294u, false);
        DrawPrimitives::drawQuadBezier(Vec2::ZERO, Vec2(1, 1), Vec2(2, 0), 4294967294u);
        DrawPrimitives::drawCubicBezier(Vec2::ZERO, Vec2(1, 1), Vec2(2, 1), Vec2(3, 0),
                                        4294967294u);
        DrawPrimitives::drawCardinalSpline(nullptr, 0.5f, 10);
    });
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);
    EXPECT_NE(log.text().find("drawCubicBezier: refused 4294967294 segments"), std::string::npos);
}

TEST_F(DrawPrimitivesTest, DrawsAgainAfterTheDirectorsReset)
{
    drawInCommand([] { DrawPrimitives::drawPoint(Vec2(5.5f, 5.5f)); });
    DrawPrimitives::free();
    drawInCommand([] { DrawPrimitives::drawPoint(Vec2(5.5f, 5.5f)); });
    EXPECT_EQ(readPixelRGBA(5, 5), kOpaqueWhite);
}

} // namespace
} // namespace kite::test
