/*
 * Checks TextureAtlas as an ordered array of quads and as a source of batched draws. The editing
 * tests give each quad a number as its tag and read the sequence back after every edit, with no
 * texture involved. The drawing test sends a full atlas through BatchCommand and the renderer,
 * once with and once without vertex array objects, and compares call counts and pixels. Capacity
 * and the number of quads in use are separate: several checks read beyond the latter on purpose,
 * but within the former.
 */
#include "kite/render/TextureAtlas.h"

#include "kite/render/BatchCommand.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Configuration.h"
#include "kite/runtime/Mat4.h"
#include "tests/render/RendererFixture.h"
#include "tests/render/TextureFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

// A quad whose every coordinate holds `tag`, so the order of quads can be read back.
V3F_C4B_T2F_Quad tagged(float tag)
{
    // Value-initialised, so colours and texture coordinates are zero, and tag 0 looks the same as
    // an empty quad.
    V3F_C4B_T2F_Quad quad{};
    for (V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
        vertex->vertices = Vec3(tag, tag, tag);
    return quad;
}

// Reads raw storage without looking at getTotalQuads, so count may exceed it but must not exceed
// the capacity.
std::vector<float> tags(TextureAtlas& atlas, ssize_t count)
{
    std::vector<float> result;
    const V3F_C4B_T2F_Quad* quads = atlas.getQuads();
    for (ssize_t i = 0; i < count; ++i)
        result.push_back(quads[i].tl.vertices.x);
    return result;
}

// A quad of one pixel's size, the whole texture, white, at (x, y).
V3F_C4B_T2F_Quad pixelQuad(float x, float y)
{
    V3F_C4B_T2F_Quad quad{};
    const Color4B white(255, 255, 255, 255);
    quad.tl = {Vec3(x, y + 1, 0), white, Tex2F(0, 0)};
    quad.bl = {Vec3(x, y, 0), white, Tex2F(0, 1)};
    quad.tr = {Vec3(x + 1, y + 1, 0), white, Tex2F(1, 0)};
    quad.br = {Vec3(x + 1, y, 0), white, Tex2F(1, 1)};
    return quad;
}

class TextureAtlasTest : public TextureFixture
{
protected:
    // Atlases on a sequence 0..count-1 of tagged quads.
    void fill(TextureAtlas& atlas, int count)
    {
        // Writing an index past the end raises the total; writing below it does not lower the
        // total. Refilling an atlas that holds more quads therefore leaves the later ones in
        // place.
        for (int i = 0; i < count; ++i)
            atlas.updateQuad(tagged(float(i)), i);
    }
};

} // namespace

TEST_F(TextureAtlasTest, EditsKeepTheQuadsInOrder)
{
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.initWithTexture(nullptr, 10));
    // Writing index 5 of an empty atlas makes the total 6, and the five skipped quads stay zero.
    atlas.updateQuad(tagged(7), 5);
    EXPECT_EQ(atlas.getTotalQuads(), 6);
    EXPECT_EQ(tags(atlas, 6), (std::vector<float>{0, 0, 0, 0, 0, 7}));

    atlas.removeAllQuads();
    fill(atlas, 8);
    // The arguments are the old index, the amount and the new index. Quads 5 and 6 go to index 1,
    // and 1 to 4 shift right by two.
    atlas.moveQuadsFromIndex(5, 2, 1);
    EXPECT_EQ(tags(atlas, 8), (std::vector<float>{0, 5, 6, 1, 2, 3, 4, 7}));

    fill(atlas, 8);
    // Moving forwards, the new index is where the block starts in the result: 3, 4 and 5 close up
    // first, then 1 and 2 stand at index 4.
    atlas.moveQuadsFromIndex(1, 2, 4);
    EXPECT_EQ(tags(atlas, 8), (std::vector<float>{0, 3, 4, 5, 1, 2, 6, 7}));

    fill(atlas, 3);
    atlas.removeAllQuads();
    // Removing all quads only set the total to zero. Raising it by three brings the old quads 0, 1
    // and 2 back, as nothing has overwritten them.
    atlas.increaseTotalQuadsWith(3);
    // Index 3 equals the total, so this appends; the next insert shifts quads 1, 2 and 9 to the
    // right.
    atlas.insertQuad(tagged(9), 3);
    atlas.insertQuad(tagged(8), 1);
    EXPECT_EQ(tags(atlas, 5), (std::vector<float>{0, 8, 1, 2, 9}));
    atlas.removeQuadAtIndex(4);
    atlas.removeQuadsAtIndex(0, 2);
    EXPECT_EQ(atlas.getTotalQuads(), 2);
    EXPECT_EQ(tags(atlas, 2), (std::vector<float>{1, 2}));

    // Without an amount, everything from index 0 moves to index 3, which needs 3 + 2 = 5 places of
    // the capacity of 10. The total stays 2, so the gap and the moved quads must be tracked by the
    // caller.
    atlas.moveQuadsFromIndex(0, 3);
    atlas.fillWithEmptyQuadsFromIndex(0, 3);
    EXPECT_EQ(tags(atlas, 5), (std::vector<float>{0, 0, 0, 1, 2}));
    EXPECT_EQ(atlas.getDescription(), "<TextureAtlas | totalQuads = 2>");
}

TEST_F(TextureAtlasTest, ResizingKeepsWhatFitsAndZeroesTheRest)
{
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.initWithTexture(nullptr, 10));
    fill(atlas, 8);
    // Shrinking below the eight quads in use cuts the total to four. Growing again must show zeros
    // in places 4 to 9, not the old quads or stray memory.
    ASSERT_TRUE(atlas.resizeCapacity(4));
    EXPECT_EQ(atlas.getTotalQuads(), 4);
    EXPECT_EQ(atlas.getCapacity(), 4);
    ASSERT_TRUE(atlas.resizeCapacity(10));
    EXPECT_EQ(tags(atlas, 10), (std::vector<float>{0, 1, 2, 3, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(atlas.resizeCapacity(0));
    EXPECT_EQ(atlas.getTotalQuads(), 0);
}

// Sixteen-bit indices reach 65536 vertices, and at four vertices a quad that is room for 16384
// quads. A refused init leaves an empty atlas; a refused resize leaves the old capacity and quads
// untouched.
TEST_F(TextureAtlasTest, CapacitiesBeyondSixteenBitIndicesAreRefused)
{
    LogCapture log;
    TextureAtlas tooLarge;
    EXPECT_FALSE(tooLarge.initWithTexture(nullptr, TextureAtlas::MAX_CAPACITY + 1));
    EXPECT_EQ(tooLarge.getCapacity(), 0);
    EXPECT_EQ(tooLarge.getQuads(), nullptr);

    TextureAtlas atlas;
    ASSERT_TRUE(atlas.initWithTexture(nullptr, TextureAtlas::MAX_CAPACITY));
    fill(atlas, 3);
    EXPECT_FALSE(atlas.resizeCapacity(TextureAtlas::MAX_CAPACITY + 1));
    EXPECT_EQ(atlas.getCapacity(), TextureAtlas::MAX_CAPACITY);
    EXPECT_EQ(atlas.getTotalQuads(), 3);
    EXPECT_FALSE(atlas.resizeCapacity(-1));
    const std::string text = log.text();
    size_t refusals = 0;
    // Each search starts one character after the last hit, so every message counts once: the
    // refused init, the oversized resize and the negative one.
    for (size_t at = text.find("TextureAtlas: capacity"); at != std::string::npos;
         at = text.find("TextureAtlas: capacity", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 3u);
}

// Atlases drawn by the renderer through a batch command, on each attribute path.
class TextureAtlasDrawTest : public RendererFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // Chooses the attribute path from the test parameter.
    bool useVertexArrayObjects() const override { return GetParam(); }
};

// The quads form a block 50 pixels wide and 2 high: quad 99 sits at (49, 1), and (50, 0) is the
// first pixel outside it.
TEST_P(TextureAtlasDrawTest, HundredQuadsDrawInOneCall)
{
    if (GetParam() && !Configuration::getInstance()->supportsShareableVAO())
        GTEST_SKIP() << "the driver offers no vertex array objects";

    const Bytes green = {0, 255, 0, 255};
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(green.data(), 4, PixelFormat::RGBA8888, 1, 1, Size()));
    TextureAtlas atlas;
    ASSERT_TRUE(atlas.initWithTexture(&texture, 100));
    for (int i = 0; i < 100; ++i)
        atlas.updateQuad(pixelQuad(float(i % 50), float(i / 50)), i);

    GLProgram* program = GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColor");
    ASSERT_NE(program, nullptr);
    BatchCommand command;
    command.init(0, program, BlendFunc::DISABLE, &atlas, Mat4::IDENTITY, 0);
    // The renderer is given a pointer, so the command and the atlas must live until render has
    // run.
    renderer->addCommand(&command);
    const ssize_t batchesBefore = renderer->getDrawnBatches();
    const ssize_t verticesBefore = renderer->getDrawnVertices();
    GLCallCounter::reset();
    renderer->render();

    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    EXPECT_EQ(renderer->getDrawnBatches(), batchesBefore + 1);
    // Vertices are counted as indices drawn, six for the two triangles of a quad: 100 * 6 = 600.
    EXPECT_EQ(renderer->getDrawnVertices(), verticesBefore + 600);
    EXPECT_FALSE(atlas.isDirty());
    EXPECT_EQ(readPixelRGBA(0, 0), 0x00FF00FFu);
    EXPECT_EQ(readPixelRGBA(49, 1), 0x00FF00FFu);
    EXPECT_EQ(readPixelRGBA(50, 0), 0x000000FFu);
    // Mapping only on the VAO path, and only where the driver offers it.
    const bool canMap = Configuration::getInstance()->checkForGLExtension("GL_OES_mapbuffer");
    EXPECT_EQ(GLCallCounter::get(GLFunction::MapBufferOES), GetParam() && canMap ? 1u : 0u);

    // Unchanged quads are not uploaded again; a run of them draws from its first index.
    GLCallCounter::reset();
    // Draws three quads from index 97, the last ones in the atlas. They add 3 * 6 = 18 vertices,
    // giving 618 in total.
    atlas.drawNumberOfQuads(3, 97);
    EXPECT_EQ(GLCallCounter::get(GLFunction::BufferData)
                  + GLCallCounter::get(GLFunction::BufferSubData),
              0u);
    EXPECT_EQ(renderer->getDrawnVertices(), verticesBefore + 618);
    // A count of zero must return before any GL call: draw calls stay at one and batches at two.
    atlas.drawNumberOfQuads(0, 0);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    EXPECT_EQ(renderer->getDrawnBatches(), batchesBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(VertexArrays, TextureAtlasDrawTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two runs readable names in place of the parameter's
                             // index.
                             return info.param ? "WithVAO" : "WithoutVAO";
                         });
