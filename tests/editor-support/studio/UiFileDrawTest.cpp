/*
 * Checks by single pixels that solid colours, gradients, pictures and clipping in a UI file land
 * where the file puts them. A test writes a JSON file and its binary twin once, then loads a form
 * under the JSON name, draws it and samples chosen points. Pixel y counts up from the bottom of
 * the frame, as panel positions do, while picture rows count down from the top.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace studio;
using kite::test::isNearRGB;
using kite::test::readPixelRGBA;
using kite::test::uiFile;
using kite::test::uiPanel;

namespace {

// Put before a panel's other keys, hence the trailing comma. Without it a JSON panel starts at
// background opacity 100, and the full colours expected here would come out blended with what lies
// behind.
const char* const kOpaqueBackground = "\"bgColorOpacity\":255,";

// Panels of UI files, each drawn alone.
class UiFileDrawTest : public kite::test::UiFileFrameFixture
{
protected:
    // Loads the file in the form asked for and draws it as a frame of its own.
    void draw(const std::string& jsonName, bool binary)
    {
        kite::ui::Widget* root = loadUiFile(jsonName, binary);
        // A failed assertion leaves only this function, so the test that called it still runs its
        // pixel checks.
        ASSERT_NE(root, nullptr);
        drawFrame(root);
    }

    static bool near(int x, int y, int red, int green, int blue)
    {
        return isNearRGB(readPixelRGBA(x, y), red, green, blue);
    }
};

TEST_F(UiFileDrawTest, ASolidPanelFillsItsRectangleOnly)
{
    kite::test::writeUiFileAndTwin(
        pictures, "solid.json",
        uiFile(uiPanel(std::string(kOpaqueBackground)
                       + "\"width\":40,\"height\":30,\"x\":12,\"y\":9,\"colorType\":1,"
                         "\"bgColorR\":200,\"bgColorG\":40,\"bgColorB\":0")));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        draw("solid.json", binary);
        // The panel spans x 12 to 52 and y 9 to 39: (32, 24) is its centre, and (4, 4) is outside
        // on both axes.
        EXPECT_TRUE(near(32, 24, 200, 40, 0)) << std::hex << readPixelRGBA(32, 24);
        EXPECT_TRUE(near(4, 4, 0, 0, 0)) << std::hex << readPixelRGBA(4, 4);
    }
}

// The binary form has no vector of its own to fall back on, so only JSON draws the default.
TEST_F(UiFileDrawTest, AGradientPanelRunsDownTheDefaultVector)
{
    kite::test::writeUiFileAndTwin(
        pictures, "gradient.json",
        uiFile(uiPanel(std::string(kOpaqueBackground)
                       + "\"width\":64,\"height\":48,\"colorType\":2,\"bgStartColorR\":255,"
                         "\"bgStartColorG\":255,\"bgStartColorB\":255,\"bgEndColorR\":0,"
                         "\"bgEndColorG\":0,\"bgEndColorB\":0")));
    draw("gradient.json", false);
    // The ramp covers 255 levels in 48 rows, about 5 a row, so 24 forgives an end that is off by
    // four rows.
    const int tolerance = 24;
    // Row 47 is the top one, where the start colour belongs.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 47), 255, 255, 255, tolerance))
        << std::hex << readPixelRGBA(32, 47);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 0), 0, 0, 0, tolerance))
        << std::hex << readPixelRGBA(32, 0);
}

TEST_F(UiFileDrawTest, ABackgroundImageShowsEachQuadrantInPlace)
{
    // Rows run from the top of the picture.
    pictures.writePng("quadrants.png", 32, 32, [](int x, int y) -> std::uint32_t {
        // Colours are packed as red, green, blue, alpha from the high byte down, so 0xFF0000FF is
        // opaque red.
        if (y < 16)
            return x < 16 ? 0xFF0000FFu : 0x00FF00FFu;
        return x < 16 ? 0x0000FFFFu : 0xFFFFFFFFu;
    });
    kite::test::writeUiFileAndTwin(
        pictures, "image.json",
        uiFile(uiPanel(std::string(kOpaqueBackground)
                       + "\"width\":32,\"height\":32,\"x\":16,\"y\":8,\"colorType\":0,"
                         "\"backGroundImageData\":{\"path\":\"quadrants.png\",\"plistFile\":\"\","
                         "\"resourceType\":0}")));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        draw("image.json", binary);
        // The picture fills a panel at (16, 8), and each sample is the centre of a 16 by 16
        // quadrant: the top left one is at 16 + 8 = 24 across and 8 + 16 + 8 = 32 up.
        EXPECT_TRUE(near(24, 32, 255, 0, 0)) << "top left " << std::hex << readPixelRGBA(24, 32);
        EXPECT_TRUE(near(40, 32, 0, 255, 0)) << "top right " << std::hex << readPixelRGBA(40, 32);
        EXPECT_TRUE(near(24, 16, 0, 0, 255)) << "bottom left " << std::hex << readPixelRGBA(24, 16);
        EXPECT_TRUE(near(40, 16, 255, 255, 255))
            << "bottom right " << std::hex << readPixelRGBA(40, 16);
    }
}

TEST_F(UiFileDrawTest, AClippingPanelHidesWhatItsChildDrawsOutsideIt)
{
    const std::string red = uiPanel(std::string(kOpaqueBackground)
                                    + "\"width\":64,\"height\":48,\"colorType\":1,"
                                      "\"bgColorR\":255,\"bgColorG\":0,\"bgColorB\":0");
    kite::test::writeUiFileAndTwin(
        pictures, "clip.json",
        uiFile(uiPanel("\"width\":32,\"height\":24,\"colorType\":0,\"clipAble\":true", red)));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        draw("clip.json", binary);
        EXPECT_TRUE(near(16, 12, 255, 0, 0)) << std::hex << readPixelRGBA(16, 12);
        // This point lies inside the 64 by 48 child but outside its 32 by 24 parent, so only
        // clipping can keep it black.
        EXPECT_TRUE(near(48, 36, 0, 0, 0)) << std::hex << readPixelRGBA(48, 36);
    }
}

} // namespace
