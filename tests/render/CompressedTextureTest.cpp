/*
 * Loads generated compressed files through Image, uploads them as Texture2D objects and compares
 * the pixels they draw. Where a format has two routes, one through the driver and one through the
 * software decoder, the same bytes go down both and the results are set side by side. The route is
 * chosen when an image is loaded, so the process-wide format override has to be set before loading
 * and taken back in teardown. The last test sends damaged files through the texture cache's loader
 * thread and checks the answers as they come back over the following frames.
 */
#include "kite/platform/ETC1Decoder.h"
#include "kite/render/TextureCache.h"
#include "kite/render/Configuration.h"
#include "tests/platform/DamagedContainers.h"
#include "tests/render/TextureFixture.h"
#include "tests/support/TextureContainers.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace kite;
using namespace kite::test;

namespace {

using Flags = Configuration::CompressedTextureFlags;

// Textures from compressed files on Mesa, which takes S3TC and ETC1 but neither PVRTC nor ATC.
class CompressedTextureTest : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        Configuration::getInstance()->gatherGPUInfo();
    }

    void TearDown() override
    {
        // The override is static and would outlive the fixture, so it is dropped here rather than
        // at the end of a test, where a failed ASSERT could skip it.
        Configuration::overrideCompressedTextureFlags(std::nullopt);
        TextureFixture::TearDown();
    }

    Bytes drawn(Texture2D& texture) { return drawnTexturePixels(renderer.get(), &texture); }

    // The pixels Mesa decodes from ETC1 blocks of that size.
    Bytes mesaETC1(const unsigned char* blocks, int width, int height)
    {
        Texture2D texture;
        // ETC1 stores each 4 by 4 block in 8 bytes, and a partly filled block still takes a whole
        // one. 64 by 48 gives 16 * 12 * 8 = 1536 bytes, and a 2 by 2 or 1 by 1 level gives 8.
        const ssize_t length = ssize_t(((width + 3) / 4) * ((height + 3) / 4) * 8);
        EXPECT_TRUE(texture.initWithData(blocks, length, PixelFormat::ETC, width, height, Size()));
        return drawn(texture);
    }
};

// The caller owns the reference from new and must release it. A failed load is reported but the
// image is still returned, since a gtest ASSERT cannot be used in a function that returns a value.
Image* loaded(const Bytes& file)
{
    auto* image = new Image();
    EXPECT_TRUE(image->initWithImageData(file.data(), ssize_t(file.size())));
    return image;
}

// RGB888 pixels as RGBA8888 with alpha 255.
Bytes opaque(const unsigned char* rgb, size_t pixels)
{
    Bytes rgba;
    for (size_t i = 0; i < pixels; ++i)
        rgba.insert(rgba.end(), {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255});
    return rgba;
}

} // namespace

TEST_F(CompressedTextureTest, DdsGoesToTheGPUAndDrawsAsTheSoftwareDecoderDoes)
{
    ASSERT_TRUE(Configuration::getInstance()->supportsS3TC());
    DdsFields fields;
    fields.width = fields.height = 64;
    // Seven levels run from 64 down to 1. DXT5 takes 16 bytes per 4 by 4 block, so the levels need
    // 4096, 1024, 256 and 64 bytes, then 16 each for sides 4, 2 and 1.
    fields.mipmapCount = 7;
    fields.fourCC = "DXT5";
    const Bytes file = ddsFile(fields, randomBlocks(4096 + 1024 + 256 + 64 + 16 * 3));

    Image* kept = loaded(file);
    EXPECT_EQ(kept->getRenderFormat(), PixelFormat::S3TC_DXT5);
    Texture2D onGPU;
    ASSERT_TRUE(onGPU.initWithImage(kept));
    EXPECT_TRUE(onGPU.hasMipmaps());
    EXPECT_EQ(gl::GetError(), GLenum(GL_NO_ERROR));
    kept->release();

    // This must follow the load above: the same bytes now load as RGBA8888, while the first
    // texture was already uploaded in its compressed form.
    Configuration::overrideCompressedTextureFlags(Flags{});
    Image* decoded = loaded(file);
    EXPECT_EQ(decoded->getRenderFormat(), PixelFormat::RGBA8888);
    Texture2D inSoftware;
    ASSERT_TRUE(inSoftware.initWithImage(decoded));
    decoded->release();

    // Mesa widens 5- and 6-bit colours by replicating bits and rounds; the decoder shifts and
    // truncates.
    const Bytes gpu = drawn(onGPU);
    const Bytes software = drawn(inSoftware);
    ASSERT_EQ(gpu.size(), software.size());
    // Each fourth byte is alpha and may differ by 1, the colour bytes by 11. A 5-bit 31 becomes
    // 255 when its bits are replicated but 248 when shifted, so 7 is lost before the blending
    // between colours adds its rounding.
    for (size_t i = 0; i < gpu.size(); ++i)
        ASSERT_NEAR(gpu[i], software[i], i % 4 == 3 ? 1 : 11) << "byte " << i;
}

TEST_F(CompressedTextureTest, Etc1DecodesExactlyAsMesaDoes)
{
    // 192 random blocks: every mode, table and overflowing difference turns up.
    const Bytes blocks = randomBlocks(192 * 8);
    PkmFields fields;
    // 64 by 48 pixels are 16 by 12 blocks, which uses up exactly the 192 above.
    fields.width = 64;
    fields.height = 48;
    Image* image = loaded(pkmFile(fields, blocks));
    // The software decoder yields three bytes per pixel, so alpha is added before the comparison
    // with the RGBA pixels read back.
    EXPECT_EQ(opaque(image->getData(), 64 * 48), mesaETC1(blocks.data(), 64, 48));
    image->release();

    // ETC1 in a version 3 PVR: each level from its own slice.
    const Bytes chain = randomBlocks(32 + 8 + 8 + 8, 7);
    PvrV3Fields pvr;
    // An 8 by 8 level holds four blocks, 32 bytes; the 4, 2 and 1 pixel levels take one block of 8
    // bytes each. That gives the offsets 0, 32, 40 and 48 used below, and 56 bytes in total.
    pvr.pixelFormat = 6;
    pvr.width = pvr.height = 8;
    pvr.mipmapCount = 4;
    Image* levels = loaded(pvrV3File(pvr, chain));
    ASSERT_EQ(levels->getNumberOfMipmaps(), 4);
    const size_t offsets[4] = {0, 32, 40, 48};
    for (int level = 0; level < 4; ++level)
    {
        const int side = 8 >> level;
        EXPECT_EQ(opaque(levels->getMipmaps()[level].address, size_t(side * side)),
                  mesaETC1(chain.data() + offsets[level], side, side))
            << "level " << level;
    }
    levels->release();
}

TEST_F(CompressedTextureTest, PremultipliedChainsKeepTheirFlag)
{
    // Half-transparent red, premultiplied: (128, 0, 0, 128) in every pixel of every level.
    Bytes pixels;
    // The 2 by 2 level has four pixels and the 1 by 1 level has one.
    for (int i = 0; i < 4 + 1; ++i)
        pixels.insert(pixels.end(), {128, 0, 0, 128});
    PvrV3Fields fields;
    fields.flags = 2;
    fields.width = fields.height = 2;
    fields.mipmapCount = 2;
    Image* chain = loaded(pvrV3File(fields, pixels));
    fields.mipmapCount = 1;
    // The first 16 bytes are the four pixels of the base level, so both files show the same
    // picture and differ in having a chain.
    Image* one = loaded(pvrV3File(fields, Bytes(pixels.begin(), pixels.begin() + 16)));
    Texture2D fromChain;
    Texture2D fromSingle;
    ASSERT_TRUE(fromChain.initWithImage(chain));
    ASSERT_TRUE(fromSingle.initWithImage(one));
    chain->release();
    one->release();
    EXPECT_TRUE(fromChain.hasPremultipliedAlpha());
    EXPECT_TRUE(fromSingle.hasPremultipliedAlpha());

    // Drawn on black with the blending each texture's flag calls for, as sprites do.
    auto drawOnBlack = [this](Texture2D& texture) {
        Mat4 projection;
        Mat4::createOrthographicOffCenter(0, 64, 0, 48, -1, 1, &projection);
        renderer->getMatrixStack().load(MatrixStackType::PROJECTION, projection);
        renderer->getMatrixStack().loadIdentity(MatrixStackType::MODELVIEW);
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        // With GL_ONE the red stays 128. If a texture lost its flag, GL_SRC_ALPHA would multiply
        // it by alpha again, 128 * 128 / 255, and about 64 would be read back.
        GLStateCache::blendFunc(texture.hasPremultipliedAlpha() ? GL_ONE : GL_SRC_ALPHA,
                                GL_ONE_MINUS_SRC_ALPHA);
        texture.setAliasTexParameters();
        texture.drawAtPoint(Vec2(0, 0));
        return readPixelRGBA(1, 1) >> 8;
    };
    // The shift in the lambda dropped alpha and left red in bits 16 to 23.
    const uint32_t single = drawOnBlack(fromSingle);
    EXPECT_NEAR(int(single >> 16), 128, 1);
    EXPECT_EQ(drawOnBlack(fromChain), single);
}

TEST_F(CompressedTextureTest, DamagedFilesAnswerNullThroughTheLoaderThread)
{
    TextureCache* cache = textureCache;
    const std::vector<DamagedContainer> damaged = damagedContainers();
    std::vector<Texture2D*> answers;
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        const std::string name = "damaged" + std::to_string(i);
        writeAsset(name, damaged[i].file);
        // The callbacks hold a reference to the local vector, so they must have run before the
        // test returns. Answers are matched to files by index, which relies on their arriving in
        // the order of the requests.
        cache->addImageAsync(name, [&answers](Texture2D* texture) { answers.push_back(texture); });
    }
    // The loader thread still answers afterwards.
    writeAsset("sound.pvr", pvrV3File(PvrV3Fields(), randomBlocks(64)));
    cache->addImageAsync("sound.pvr",
                         [&answers](Texture2D* texture) { answers.push_back(texture); });
    ASSERT_TRUE(cache->waitForAnswers(int(damaged.size()) + 1));
    stepFrames(int(damaged.size()) + 2);
    // The count is asserted first because the indexing and back() below need that many entries.
    ASSERT_EQ(answers.size(), damaged.size() + 1);
    for (size_t i = 0; i < damaged.size(); ++i)
        EXPECT_EQ(answers[i], nullptr) << damaged[i].name;
    ASSERT_NE(answers.back(), nullptr);
    EXPECT_EQ(answers.back()->getPixelsWide(), 4);
}
