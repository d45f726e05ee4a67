#include "kite/editor-support/spine/PolygonBatch.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace spine::test {
namespace {

using kite::test::readPixelRGBA;

constexpr std::uint32_t kSpineRed = 0xFF0000FFu;
constexpr std::uint32_t kSpineGreen = 0x00FF00FFu;
constexpr std::uint32_t kSpineBlue = 0x0000FFFFu;
constexpr std::uint32_t kSpineYellow = 0xFFFF00FFu;
constexpr std::uint32_t kSpineBlack = 0x000000FFu;

// Each channel within a few steps of the expected one: the view's colour buffer keeps 5 or 6 bits.
::testing::AssertionResult nearSpineColour(std::uint32_t actual, std::uint32_t expected)
{
    for (int shift = 8; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF)
                     - static_cast<int>((expected >> shift) & 0xFF))
            > 4)
            return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
    return ::testing::AssertionSuccess();
}

class SpineDrawTest : public SpineFixture
{
protected:
    SkeletonRenderer* loadAt(const std::string& name, const SpineFigure& figure,
                             const std::vector<SpinePage>& pages, const kite::Vec2& position)
    {
        SkeletonRenderer* skeleton = load(name, figure, pages);
        EXPECT_NE(skeleton, nullptr);
        if (skeleton != nullptr)
            skeleton->setPosition(position);
        return skeleton;
    }
};

TEST_F(SpineDrawTest, EachRunOfOnePageAndOneBlendModeIsOneDrawCall)
{
    const std::vector<SpinePage> page = {solidPage("runs.png")};
    const struct
    {
        const char* label;
        std::vector<bool> additive;
        long drawCalls;
    } cases[] = {
        {"all normal", {false, false, false, false}, 1},
        {"alternating", {false, true, false, true}, 4},
        {"two runs", {false, false, true, true}, 2},
    };
    for (const auto& c : cases)
    {
        std::vector<SpineAttachment> attachments;
        for (std::size_t i = 0; i < c.additive.size(); ++i)
            attachments.push_back(region("slot" + std::to_string(i), "red", 0, 0));
        SkeletonRenderer* skeleton = load("runs", rootFigure(attachments, c.additive), page);
        ASSERT_NE(skeleton, nullptr) << c.label;
        const auto counts = drawCounts(skeleton);
        EXPECT_EQ(counts.first, c.drawCalls) << c.label;
        EXPECT_EQ(counts.second, 16) << c.label;
    }
}

TEST_F(SpineDrawTest, ABatchMakesEachAttachmentsIndicesRelativeToTheBatch)
{
    PolygonBatch* batch = PolygonBatch::createWithCapacity(2000);
    ASSERT_NE(batch, nullptr);
    const float world[8] = {0, 0, 0, 1, 1, 1, 1, 0};
    const float uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    const std::uint16_t quad[6] = {0, 1, 2, 2, 3, 0};
    writeFiles("batch", rootFigure({}), {solidPage("batch.png")});
    const kite::Texture2D* page = director->getTextureCache()->addImage("batch.png");
    ASSERT_NE(page, nullptr);
    batch->add(nullptr, page, world, uvs, 8, quad, 6, kite::Color4B(1, 2, 3, 4));
    batch->add(nullptr, page, world, uvs, 8, quad, 6, kite::Color4B(1, 2, 3, 4));
    ASSERT_EQ(batch->getVerticesCount(), 8);
    ASSERT_EQ(batch->getTrianglesCount(), 12);
    const std::uint16_t expected[12] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(batch->getTriangles()[i], expected[i]) << "index " << i;
    EXPECT_EQ(batch->getVertices()[5].colors.b, 3);
    EXPECT_FLOAT_EQ(batch->getVertices()[6].vertices.x, 1);
    EXPECT_FLOAT_EQ(batch->getVertices()[6].texCoords.v, 0);
}

TEST_F(SpineDrawTest, ColoursFollowTheNodeTheSlotAndPremultiplication)
{
    const std::vector<SpinePage> page = {solidPage("tint.png")};
    // A white picture on a slot at half alpha, drawn over black.
    const struct
    {
        bool premultiplied;
        std::uint32_t pixel;
    } cases[] = {
        // Bytes (127, 127, 127, 127) blended with (ONE, ONE_MINUS_SRC_ALPHA) over black.
        {true, 0x7F7F7FFFu},
        // Bytes (255, 255, 255, 127): the colour is taken as already premultiplied.
        {false, 0xFFFFFFFFu},
    };
    for (const auto& c : cases)
    {
        SkeletonRenderer* skeleton =
            loadAt("tint", rootFigure({region("white", "white", 0, 0)}), page, {32, 24});
        ASSERT_NE(skeleton, nullptr);
        skeleton->getSkeleton()->findSlot("white")->color.a = 0.5f;
        EXPECT_TRUE(skeleton->isOpacityModifyRGB());
        skeleton->setOpacityModifyRGB(c.premultiplied);
        drawCounts(skeleton);
        EXPECT_TRUE(nearSpineColour(readPixelRGBA(32, 24), c.pixel)) << c.premultiplied;
    }

    SkeletonRenderer* skeleton =
        loadAt("tint", rootFigure({region("white", "white", 0, 0)}), page, {32, 24});
    ASSERT_NE(skeleton, nullptr);
    skeleton->setColor(kite::Color3B(255, 128, 0));
    drawCounts(skeleton);
    const spColor& colour = skeleton->getSkeleton()->color;
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    EXPECT_NEAR(colour.g, 0.50196f, 1e-5);
    EXPECT_FLOAT_EQ(colour.b, 0.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    EXPECT_TRUE(nearSpineColour(readPixelRGBA(32, 24), 0xFF8000FFu));
}

TEST_F(SpineDrawTest, TheBoundingBoxCoversTheAttachmentsAtTheNodesScale)
{
    const std::vector<SpinePage> page = {solidPage("box.png")};
    const struct
    {
        const char* label;
        std::vector<SpineAttachment> attachments;
        float scale;
        kite::Rect box;
    } cases[] = {
        // Left of and below the origin: the box ends left of and below the node.
        {"left and below",
         {region("a", "red", -20, -20), region("b", "red", -10, -30)},
         1,
         {100 - 24, 100 - 34, 18, 18}},
        {"scaled",
         {region("a", "red", 4, 4), squareMesh("m", "green", -4, -4)},
         2,
         {100 - 16, 100 - 16, 32, 32}},
        // Only a bounding box: nothing to measure.
        {"nothing drawn",
         {{"box", "box", "boundingbox", "", 0, 0, 0, 0, 0, "", {-5, -5, 5, 5}}},
         1,
         {100, 100, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SkeletonRenderer* skeleton = load("box", rootFigure(c.attachments), page);
        ASSERT_NE(skeleton, nullptr) << c.label;
        skeleton->setPosition(100, 100);
        skeleton->setScale(c.scale);
        const kite::Rect box = skeleton->getBoundingBox();
        EXPECT_FLOAT_EQ(box.origin.x, c.box.origin.x) << c.label;
        EXPECT_FLOAT_EQ(box.origin.y, c.box.origin.y) << c.label;
        EXPECT_FLOAT_EQ(box.size.width, c.box.size.width) << c.label;
        EXPECT_FLOAT_EQ(box.size.height, c.box.size.height) << c.label;
    }
}

TEST_F(SpineDrawTest, TheTimeScaleScalesTheClock)
{
    SkeletonRenderer* skeleton = load("clock", rootFigure({}), {solidPage("clock.png")});
    ASSERT_NE(skeleton, nullptr);
    const struct
    {
        float scale;
        float advance;
    } cases[] = {{1, 0.25f}, {0.5f, 0.125f}, {0, 0}};
    for (const auto& c : cases)
    {
        skeleton->setTimeScale(c.scale);
        const float before = skeleton->getSkeleton()->time;
        skeleton->update(0.25f);
        EXPECT_FLOAT_EQ(skeleton->getSkeleton()->time - before, c.advance) << c.scale;
    }
    // Running in the scene, the update is scheduled.
    skeleton->setTimeScale(0.5f);
    scene->addChild(skeleton);
    stepFrames(1, 0);
    const float before = skeleton->getSkeleton()->time;
    stepFrames(2, 0.1);
    EXPECT_NEAR(skeleton->getSkeleton()->time - before, 0.1f, 1e-5);
}

TEST_F(SpineDrawTest, DebugSlotsOutlineRegionAttachmentsOnly)
{
    const std::vector<SpinePage> page = {solidPage("debug.png")};
    const struct
    {
        const char* label;
        std::vector<SpineAttachment> attachments;
        long outlines;
    } cases[] = {
        {"a region", {region("a", "red", 0, 0)}, 1},
        {"a mesh", {squareMesh("m", "green", 0, 0)}, 0},
        {"both", {region("a", "red", 0, 0), squareMesh("m", "green", 0, 0)}, 1},
    };
    for (const auto& c : cases)
    {
        SkeletonRenderer* skeleton = load("debug", rootFigure(c.attachments), page);
        ASSERT_NE(skeleton, nullptr) << c.label;
        const long plain = drawCounts(skeleton).first;
        skeleton->setDebugSlotsEnabled(true);
        EXPECT_EQ(drawCounts(skeleton).first - plain, c.outlines) << c.label;
    }
}

TEST_F(SpineDrawTest, AnAttachmentOnAPageThatDidNotLoadIsSkipped)
{
    // With or without the page's "size:" line, the page stays without a texture.
    for (const bool sized : {true, false})
    {
        SCOPED_TRACE(sized ? "with a size line" : "without a size line");
        SpinePage missing{"missing.png", 16, 16, {{"lost", 0, 0, 8, 8, kSpineRed}}};
        missing.writeImage = false;
        missing.writeSize = sized;
        SpinePage present{"present.png", 16, 16, {{"kept", 0, 0, 8, 8, kSpineGreen}}};
        kite::test::LogCapture log;
        SkeletonRenderer* skeleton = loadAt(
            "pages", rootFigure({region("lost", "lost", -16, 0), region("kept", "kept", 16, 0)}),
            {missing, present}, {32, 24});
        ASSERT_NE(skeleton, nullptr);
        const std::string text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find("missing.png"), std::string::npos) << text;
        const auto counts = drawCounts(skeleton);
        EXPECT_EQ(counts.first, 1);
        EXPECT_EQ(counts.second, 4);
        EXPECT_EQ(readPixelRGBA(48, 24), kSpineGreen);
        EXPECT_EQ(readPixelRGBA(16, 24), kSpineBlack);
        // The bounding box still counts it.
        EXPECT_FLOAT_EQ(skeleton->getBoundingBox().getMinX(), 32 - 20);
    }
}

TEST_F(SpineDrawTest, PixelsShowRegionsMeshesAdditiveSlotsAndDebugBones)
{
    const std::vector<SpinePage> page = {solidPage("pixels.png")};
    SpineFigure figure =
        rootFigure({region("red", "red", -16, 0), squareMesh("mesh", "green", 16, 0),
                    region("glow", "green", -16, 4)},
                   {false, false, true});
    figure.bones[0].length = 20;
    figure.bones.push_back({"tip", "root", 0, -16});
    SkeletonRenderer* skeleton = loadAt("pixels", figure, page, {32, 24});
    ASSERT_NE(skeleton, nullptr);
    drawCounts(skeleton);
    EXPECT_EQ(readPixelRGBA(16, 21), kSpineRed);
    EXPECT_EQ(readPixelRGBA(48, 24), kSpineGreen);
    // The additive green picture covers the red one's top half (y 24 to 28): they sum to yellow.
    EXPECT_EQ(readPixelRGBA(16, 27), kSpineYellow);
    EXPECT_EQ(readPixelRGBA(16, 31), kSpineGreen);

    skeleton->setDebugBonesEnabled(true);
    drawCounts(skeleton);
    // The root's line runs right along x; its point is blue, the next bone's green.
    EXPECT_EQ(readPixelRGBA(44, 24), kSpineRed);
    EXPECT_EQ(readPixelRGBA(32, 24), kSpineBlue);
    EXPECT_EQ(readPixelRGBA(32, 8), kSpineGreen);
}

} // namespace
} // namespace spine::test
