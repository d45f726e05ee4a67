#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/spAtlas.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/render/Texture2D.h"
#include "tests/editor-support/spine/SpineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace spine::test {
namespace {

class SpineAtlasTest : public SpineFixture
{
protected:
    std::unique_ptr<spAtlas> loadFigureAtlas()
    {
        writeFiles("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
        std::string error;
        std::unique_ptr<spAtlas> atlas = spAtlas::createFromFile("figure.atlas", error);
        EXPECT_TRUE(atlas) << error;
        return atlas;
    }

    static void expectUVs(const float* actual, const std::vector<float>& expected,
                          const char* label)
    {
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_FLOAT_EQ(actual[i], expected[i]) << label << " coordinate " << i;
    }
};

TEST_F(SpineAtlasTest, PagesAndRegionsGiveSizesTexturesAndCoordinates)
{
    std::unique_ptr<spAtlas> atlas = loadFigureAtlas();
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->getPages().size(), 2u);
    const spAtlasPage& first = *atlas->getPages()[0];
    const spAtlasPage& second = *atlas->getPages()[1];
    EXPECT_EQ(first.width, 32);
    EXPECT_EQ(first.height, 16);
    // Two pages, two textures of their own.
    ASSERT_NE(first.rendererObject, nullptr);
    ASSERT_NE(second.rendererObject, nullptr);
    EXPECT_NE(first.rendererObject, second.rendererObject);
    EXPECT_EQ(static_cast<kite::Texture2D*>(second.rendererObject)->getPixelsWide(), 16);
    EXPECT_EQ(atlas->findRegion("yellow")->page, &second);

    const struct
    {
        const char* name;
        float u, v, u2, v2;
    } regions[] = {
        {"green", 8 / 32.f, 0, 16 / 32.f, 8 / 16.f},
        // 8 x 4 stored turned: it covers 4 x 8 pixels of the page.
        {"blue", 16 / 32.f, 0, 20 / 32.f, 8 / 16.f},
        {"trimmed", 24 / 32.f, 0, 30 / 32.f, 4 / 16.f},
    };
    for (const auto& r : regions)
    {
        const spAtlasRegion* region = atlas->findRegion(r.name);
        ASSERT_NE(region, nullptr) << r.name;
        EXPECT_FLOAT_EQ(region->u, r.u) << r.name;
        EXPECT_FLOAT_EQ(region->v, r.v) << r.name;
        EXPECT_FLOAT_EQ(region->u2, r.u2) << r.name;
        EXPECT_FLOAT_EQ(region->v2, r.v2) << r.name;
    }
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST_F(SpineAtlasTest, RegionAttachmentsTurnRotatedCoordinatesAndPlaceTrimmedQuads)
{
    std::unique_ptr<spAtlas> atlas = loadFigureAtlas();
    ASSERT_TRUE(atlas);
    const spAtlasRegion* green = atlas->findRegion("green");
    const spAtlasRegion* blue = atlas->findRegion("blue");
    const spAtlasRegion* trimmed = atlas->findRegion("trimmed");

    // Corners run bottom left, top left, top right, bottom right; v grows downwards.
    spRegionAttachment plain("plain");
    plain.width = 8;
    plain.height = 8;
    plain.configure(green);
    expectUVs(plain.uvs, {0.25f, 0.5f, 0.25f, 0, 0.5f, 0, 0.5f, 0.5f}, "plain");

    // Turned a quarter: the picture's bottom left lies at the covered rectangle's top left.
    spRegionAttachment turned("turned");
    turned.width = 8;
    turned.height = 4;
    turned.configure(blue);
    expectUVs(turned.uvs, {0.5f, 0, 0.625f, 0, 0.625f, 0.5f, 0.5f, 0.5f}, "turned");
    expectUVs(turned.offset, {-4, -2, -4, 2, 4, 2, 4, -2}, "turned corners");

    // 6 x 4 kept of a 10 x 8 picture, at offset (2, 1): inside the full rectangle -5..5, -4..4.
    spRegionAttachment cut("cut");
    cut.width = 10;
    cut.height = 8;
    cut.configure(trimmed);
    expectUVs(cut.offset, {-3, -3, -3, 1, 3, 1, 3, -3}, "trimmed corners");
    // Drawn at twice the picture's size, the kept part and its offset double too.
    cut.width = 20;
    cut.height = 16;
    cut.x = 1;
    cut.configure(trimmed);
    expectUVs(cut.offset, {-5, -6, -5, 2, 7, 2, 7, -6}, "scaled trimmed corners");
}

TEST_F(SpineAtlasTest, AllocatorBlocksAreReturnedWhenSkeletonsGo)
{
    const long before = liveAllocationCount();
    {
        writeFiles("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
        SkeletonRenderer* skeleton =
            SkeletonRenderer::createWithFile("figure.json", "figure.atlas");
        ASSERT_NE(skeleton, nullptr);
        EXPECT_GT(liveAllocationCount(), before);
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    EXPECT_EQ(liveAllocationCount(), before);
}

} // namespace
} // namespace spine::test
