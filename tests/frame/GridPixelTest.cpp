/*
 * Runs grid actions on the fixture's node up to a chosen moment, draws one frame and checks the
 * pixels read back. The tests fill the node with flat-coloured rectangles, let runAt place the
 * action, then call drawFrame and sample with rgbAt. The wave and flip tests compare through
 * nearColour, while the tile test wants exact colours.
 */
#include "kite/actions/FlipX3D.h"
#include "kite/actions/StopGrid.h"
#include "kite/actions/TurnOffTiles.h"
#include "kite/actions/Waves3D.h"
#include "kite/runtime/Vec4.h"
#include "tests/frame/GridFrameFixture.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace kite::test {
namespace {

using GridPixelTest = GridFrameFixture;

std::uint32_t checkerColour(int column, int row)
{
    // Column 1, row 1 gives red 100, green 110 and blue 30. Neighbouring squares differ by at
    // least 60 in a channel, far beyond nearColour's tolerance; columns up to 3 and rows up to 2
    // keep each channel within a byte.
    return std::uint32_t(40 + 60 * column) << 16 | std::uint32_t(40 + 70 * row) << 8
           | std::uint32_t((column + row) % 2 ? 220 : 30);
}

bool nearColour(std::uint32_t pixel, std::uint32_t rgb)
{
    // Blue, green and red are compared separately, and a difference of 8 still passes.
    for (int shift : {0, 8, 16})
    {
        if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 8)
            return false;
    }
    return true;
}

TEST_F(GridPixelTest, Waves3DMovesTheCheckerCornersWhereTheProjectionPutsThem)
{
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            node->addChild(
                rectangle(checkerColour(column, row), column * 16.0f, row * 16.0f, 16, 16));
    runAt(Waves3D::create(1, Size(4, 3), 1, 6), 0.25f);
    drawFrame(node);

    // Where the point (x, y) of a corner lands: the wave lifts it, the 3D projection spreads it.
    auto projected = [&](float x, float y) {
        // A quarter of the way through, the wave's phase is a quarter turn, so corner (16, 16)
        // rises by sin(1.57 + 0.32) × 6, about 5.7.
        const float z = std::sin(1.5707964f + (x + y) * 0.01f) * 6;
        Vec4 clip(x, y, z, 1);
        director->getMatrix(MatrixStackType::PROJECTION).transformVector(&clip);
        // Dividing by w gives -1 to 1 on both axes, which is stretched to 64 x 48 pixels.
        return Vec2((clip.x / clip.w + 1) * 32, (clip.y / clip.w + 1) * 24);
    };
    struct Corner
    {
        int column;
        int row;
        Vec2 expected;
    };
    for (const Corner& c : {Corner{1, 1, Vec2(13.5f, 14.7f)}, Corner{2, 1, Vec2(32.0f, 14.8f)},
                            Corner{3, 2, Vec2(49.8f, 32.9f)}})
    {
        const Vec2 at = projected(c.column * 16.0f, c.row * 16.0f);
        SCOPED_TRACE(testing::Message() << "corner " << c.column << ", " << c.row);
        EXPECT_NEAR(at.x, c.expected.x, 0.1f);
        EXPECT_NEAR(at.y, c.expected.y, 0.1f);
        // Reads two pixels diagonally off the corner. A step of -1 maps to the square before and
        // +1 to the corner's own: for corner 1, 1 the read at (11, 12) expects square 0, 0.
        for (int dx : {-1, 1})
            for (int dy : {-1, 1})
                EXPECT_TRUE(
                    nearColour(rgbAt(int(at.x + 2 * dx), int(at.y + 2 * dy)),
                               checkerColour(c.column + (dx - 1) / 2, c.row + (dy - 1) / 2)))
                    << dx << ", " << dy;
    }
    // Around the rest position the lower-left read already falls in the next square.
    EXPECT_FALSE(nearColour(rgbAt(14, 14), checkerColour(0, 0)));
}

TEST_F(GridPixelTest, FlipX3DShowsThePictureMirrored)
{
    node->addChild(rectangle(0xFF0000, 0, 0, 32, 48));
    node->addChild(rectangle(0x0000FF, 32, 0, 32, 48));
    runAt(FlipX3D::create(1), 1.0f);
    drawFrame(node);
    EXPECT_TRUE(nearColour(rgbAt(8, 24), 0x0000FF));
    EXPECT_TRUE(nearColour(rgbAt(56, 24), 0xFF0000));
}

TEST_F(GridPixelTest, TurnOffTilesLeavesItsFirstHalfAtTheClearColourUntilStopped)
{
    node->addChild(rectangle(0xFFFFFF, 0, 0, 64, 48));
    // The shuffle below predicts the tile order from seed 0, so the reads hold only if the action
    // turns tiles off in that order.
    std::srand(0);
    std::vector<unsigned int> order(16);
    std::iota(order.begin(), order.end(), 0u);
    for (int k = 15; k >= 0; --k)
        std::swap(order[size_t(k)], order[size_t(std::rand() % (k + 1))]);

    runAt(TurnOffTiles::create(1, Size(4, 4)), 0.5f);
    drawFrame(node);
    for (unsigned int n = 0; n < 16; ++n)
    {
        // Cells are numbered up each column: cell 6 is column 1, row 2, read at its centre (24,
        // 30). Half the duration turns off 8 of 16.
        const int column = int(order[n] / 4);
        const int row = int(order[n] % 4);
        EXPECT_EQ(rgbAt(column * 16 + 8, row * 12 + 6), n < 8 ? 0x000000u : 0xFFFFFFu)
            << "cell " << column << ", " << row;
    }

    StopGrid::create()->startWithTarget(node);
    drawFrame(node);
    for (unsigned int cell = 0; cell < 16; ++cell)
        EXPECT_EQ(rgbAt(int(cell / 4) * 16 + 8, int(cell % 4) * 12 + 6), 0xFFFFFFu);
}

} // namespace
} // namespace kite::test
