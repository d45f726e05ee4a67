/*
 * Decodes compressed blocks whose colours can be worked out by hand, then loads whole container
 * files built in memory around such blocks. The container tests rely on the decoder tests: a
 * loaded image's pixels are compared with a direct decoder call on the same bytes. Whether a file
 * keeps its blocks or is decoded depends on override flags shared by the whole process, so the
 * fixture starts each test with them off, tests switch on the kind they need before loading, and
 * the override is lifted afterwards. Files that must not load are checked for the state they leave
 * in the image as well as for the failure.
 */
#include "kite/platform/ATITCDecoder.h"
#include "kite/platform/ETC1Decoder.h"
#include "kite/platform/Image.h"
#include "kite/platform/PVRTCDecoder.h"
#include "kite/platform/PixelFormat.h"
#include "kite/platform/S3TCDecoder.h"
#include "kite/render/Configuration.h"
#include "tests/platform/DamagedContainers.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TextureContainers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using namespace kite;
using namespace kite::test;

namespace {

using Rgba = std::array<int, 4>;
using Flags = Configuration::CompressedTextureFlags;

// Every test starts on the software path for every compressed kind, whatever the GPU offers.
class ImageCompressedTest : public testing::Test
{
protected:
    void SetUp() override { Configuration::overrideCompressedTextureFlags(Flags{}); }
    void TearDown() override
    {
        // Both settings are shared by the whole process. An empty optional removes the override
        // rather than setting all flags to false, and the PVR flag would otherwise carry over into
        // later tests.
        Configuration::overrideCompressedTextureFlags(std::nullopt);
        Image::setPVRImagesHavePremultipliedAlpha(false);
    }
};

// Rows are packed without padding at four bytes a pixel: in a 6-wide image, pixel (4, 0) starts at
// byte 16 and (0, 5) at byte 120. Nothing is bounds-checked, so the caller must pass the real
// width.
Rgba pixelAt(const unsigned char* pixels, int width, int x, int y)
{
    const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Rgba pixelAt(const Bytes& pixels, int width, int x, int y)
{
    return pixelAt(pixels.data(), width, x, y);
}

// The 4 x 1 first row of a single decoded block.
std::array<Rgba, 4> firstRow(void (*decode)(const unsigned char*, unsigned char*, int, int,
                                            BlockKind),
                             const Bytes& block, BlockKind kind)
{
    // The buffer holds just one row of 16 bytes. The decoder is told the height is 1 and must drop
    // the block's other three rows.
    Bytes out(4 * 4);
    decode(block.data(), out.data(), 4, 1, kind);
    return {pixelAt(out, 4, 0, 0), pixelAt(out, 4, 1, 0), pixelAt(out, 4, 2, 0),
            pixelAt(out, 4, 3, 0)};
}

// Two colours (little-endian) and the indices 0, 1, 2, 3 along the first row.
Bytes colorBlock(unsigned color0, unsigned color1)
{
    // 0xE4 is binary 11 10 01 00. Indices are read from the lowest bits up, which gives 0, 1, 2, 3
    // from left to right; the zero bytes give the other three rows index 0.
    return {uint8_t(color0),
            uint8_t(color0 >> 8),
            uint8_t(color1),
            uint8_t(color1 >> 8),
            0xE4,
            0,
            0,
            0};
}

// An interpolated alpha block of a0, a1 whose first eight pixels take the codes 0 to 7.
Bytes interpolatedAlphaBlock(uint8_t a0, uint8_t a1)
{
    // Pixel i has its 3-bit code at bit 3 * i, so codes 0 to 7 fill the low 24 bits. The block
    // stores 48 bits, lowest byte first, and the upper 24 stay zero, which gives pixels 8 to 15
    // code 0.
    uint64_t codes = 0;
    for (uint64_t i = 0; i < 8; ++i)
        codes |= i << (3 * i);
    Bytes block = {a0, a1};
    for (int i = 0; i < 6; ++i)
        block.push_back(uint8_t(codes >> (8 * i)));
    return block;
}

// The first argument is taken by value, so appending to it leaves the caller's bytes unchanged.
Bytes concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

bool load(Image& image, const Bytes& bytes)
{
    return image.initWithImageData(bytes.data(), ssize_t(bytes.size()));
}

std::vector<int> levelLengths(Image& image)
{
    std::vector<int> lengths;
    for (int i = 0; i < image.getNumberOfMipmaps(); ++i)
        lengths.push_back(image.getMipmaps()[i].len);
    return lengths;
}

} // namespace

TEST(S3TCDecoder, ColourBlocksFollowTheirModes)
{
    using Row = std::array<Rgba, 4>;
    // A full 5-bit channel comes out as 248, which is 31 * 8. The two blends follow the decoder's
    // integer arithmetic, giving 162 and 81 where exact thirds of 248 would be 165.3 and 82.7.
    EXPECT_EQ(firstRow(s3tcDecode, colorBlock(0xF800, 0x001F), BlockKind::COLOR),
              (Row{{{248, 0, 0, 255}, {0, 0, 248, 255}, {162, 0, 81, 255}, {81, 0, 162, 255}}}));
    // The smaller colour first: three colours and transparent black.
    EXPECT_EQ(firstRow(s3tcDecode, colorBlock(0x001F, 0xF800), BlockKind::COLOR),
              (Row{{{0, 0, 248, 255}, {248, 0, 0, 255}, {124, 0, 124, 255}, {0, 0, 0, 0}}}));
    // With an alpha block the same colours keep four-colour mode.
    const Row withAlpha =
        firstRow(s3tcDecode, concat(interpolatedAlphaBlock(255, 0), colorBlock(0x001F, 0xF800)),
                 BlockKind::INTERPOLATED_ALPHA);
    // Index 2 is two parts blue to one part red, where three-colour mode would give an even 124 of
    // each. Its alpha is code 2 of the 255 to 0 ramp: 6 * 255 / 7, cut to 218.
    EXPECT_EQ(withAlpha[2], (Rgba{81, 0, 162, 218}));
}

TEST(S3TCDecoder, AlphaBlocks)
{
    Bytes out(8 * 4);
    s3tcDecode(concat(interpolatedAlphaBlock(255, 0), colorBlock(0xFFFF, 0)).data(), out.data(), 4,
               2, BlockKind::INTERPOLATED_ALPHA);
    // Codes 0 and 1 are the two ends. With a0 above a1, codes 2 to 7 step down in sevenths,
    // rounded down: code 3 is 5 * 255 / 7 = 182 and code 7 is 255 / 7 = 36.
    const int expected[8] = {255, 0, 218, 182, 145, 109, 72, 36};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[size_t(i) * 4 + 3], expected[i]) << "code " << i;

    // a0 below a1: four steps, then 0 and 255.
    s3tcDecode(concat(interpolatedAlphaBlock(0, 255), colorBlock(0xFFFF, 0)).data(), out.data(), 4,
               2, BlockKind::INTERPOLATED_ALPHA);
    // The steps are now fifths: code 2 is 255 / 5 = 51 and code 5 is 4 * 51 = 204.
    const int fewer[8] = {0, 255, 51, 102, 153, 204, 0, 255};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[size_t(i) * 4 + 3], fewer[i]) << "code " << i;
    // Equal ends count as the six-step palette: codes 6 and 7 are still 0 and 255.
    s3tcDecode(concat(interpolatedAlphaBlock(156, 156), colorBlock(0xFFFF, 0)).data(), out.data(),
               4, 2, BlockKind::INTERPOLATED_ALPHA);
    // The output is 4 pixels wide and 2 high, so pixel number and code are the same: bytes 27 and
    // 31 are the alphas of codes 6 and 7.
    EXPECT_EQ(out[6 * 4 + 3], 0);
    EXPECT_EQ(out[7 * 4 + 3], 255);

    // Each pixel has four bits, low half of the byte first, so 0x10 gives pixel 0 the value 0 and
    // pixel 1 the value 1. A value widens to 8 bits by multiplying by 17, which takes 15 to 255.
    const Bytes explicitAlpha = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE};
    Bytes all(16 * 4);
    s3tcDecode(concat(explicitAlpha, colorBlock(0xFFFF, 0)).data(), all.data(), 4, 4,
               BlockKind::EXPLICIT_ALPHA);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(all[size_t(i) * 4 + 3], i * 17) << "pixel " << i;
}

TEST(S3TCDecoder, PartialBlocksWriteOnlyTheirPixelsInside)
{
    // 6 x 6: four blocks, each a different colour; a sentinel after the 36 pixels stays.
    Bytes blocks;
    const unsigned colors[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    // The index bytes are zero, so every pixel of a block takes its first colour and the pixel
    // checks below show which block was written where.
    for (unsigned color : colors)
        blocks = concat(blocks, {uint8_t(color), uint8_t(color >> 8), 0, 0, 0, 0, 0, 0});
    Bytes out(6 * 6 * 4 + 4, 0xAB);
    s3tcDecode(blocks.data(), out.data(), 6, 6, BlockKind::COLOR);
    // One pixel from each block: columns and rows 0 to 3 belong to the first block across and
    // down, 4 and 5 to the second. Full 6-bit green widens to 255, while full 5-bit red and blue
    // stop at 248.
    EXPECT_EQ(pixelAt(out, 6, 3, 3), (Rgba{248, 0, 0, 255}));
    EXPECT_EQ(pixelAt(out, 6, 4, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(out, 6, 0, 5), (Rgba{0, 0, 248, 255}));
    EXPECT_EQ(pixelAt(out, 6, 5, 5), (Rgba{248, 255, 248, 255}));
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), Bytes(4, 0xAB));

    // The 2 x 2 and 1 x 1 levels hold the top-left pixels of their block.
    const Bytes gradient = colorBlock(0xF800, 0x001F);
    // A full 4 x 4 decode serves as the reference. The smaller outputs must match it at the same
    // coordinates and must not touch the four sentinel bytes after their last pixel.
    Bytes full(16 * 4);
    s3tcDecode(gradient.data(), full.data(), 4, 4, BlockKind::COLOR);
    for (int side : {2, 1})
    {
        Bytes small(size_t(side * side) * 4 + 4, 0xAB);
        s3tcDecode(gradient.data(), small.data(), side, side, BlockKind::COLOR);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                EXPECT_EQ(pixelAt(small, side, x, y), pixelAt(full, 4, x, y)) << side;
        EXPECT_EQ(Bytes(small.end() - 4, small.end()), Bytes(4, 0xAB)) << side;
    }
}

TEST(ATITCDecoder, ColourModes)
{
    using Row = std::array<Rgba, 4>;
    // Mode bit clear: red 5-5-5 and blue 5-6-5, interpolated like S3TC.
    EXPECT_EQ(firstRow(atitcDecode, colorBlock(0x7C00, 0x001F), BlockKind::COLOR),
              (Row{{{248, 0, 0, 255}, {162, 0, 81, 255}, {81, 0, 162, 255}, {0, 0, 248, 255}}}));
    // Mode bit set: opaque black, c0 − c1 / 4 stopped at 0, c0, c1.
    EXPECT_EQ(firstRow(atitcDecode, colorBlock(0x8000 | 0x7C00, 0xF81F), BlockKind::COLOR),
              (Row{{{0, 0, 0, 255}, {186, 0, 0, 255}, {248, 0, 0, 255}, {248, 0, 248, 255}}}));
    // The alpha kinds take their alpha from the alpha block, black included.
    const Row withAlpha =
        firstRow(atitcDecode, concat(interpolatedAlphaBlock(255, 0), colorBlock(0x8000, 0)),
                 BlockKind::INTERPOLATED_ALPHA);
    // Both stored colours are black here, so the pixels differ in alpha alone: codes 0 and 1
    // select the ends 255 and 0.
    EXPECT_EQ(withAlpha[0], (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(withAlpha[1], (Rgba{0, 0, 0, 0}));
    const Row explicitAlpha =
        firstRow(atitcDecode, concat({0x10, 0x32, 0, 0, 0, 0, 0, 0}, colorBlock(0x7C00, 0x001F)),
                 BlockKind::EXPLICIT_ALPHA);
    // Pixel 3 takes the high half of 0x32, and 3 * 17 = 51. Its index 3 selects the second stored
    // colour, blue.
    EXPECT_EQ(explicitAlpha[3], (Rgba{0, 0, 248, 51}));
}

TEST(ETC1Decoder, PixelSizesAndPartialBlocks)
{
    // A 6 x 6 image needs 2 x 2 blocks of 8 bytes each, since partial blocks are stored whole.
    const Bytes blocks = randomBlocks(4 * 8);
    Bytes rgb(6 * 6 * 3 + 3, 0xAB);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), rgb.data(), 6, 6, 3, 6 * 3), 0);
    EXPECT_EQ(Bytes(rgb.end() - 3, rgb.end()), Bytes(3, 0xAB));

    Bytes words(6 * 6 * 2);
    ASSERT_EQ(etc1DecodeImage(blocks.data(), words.data(), 6, 6, 2, 6 * 2), 0);
    for (size_t i = 0; i < 36; ++i)
    {
        const unsigned char* p = &rgb[i * 3];
        // Rebuilds the expected 16-bit word from the 3-byte result by dropping low bits: 5 of red
        // at the top, 6 of green, 5 of blue. The decoder must store it low byte first. Shifts bind
        // tighter than the bitwise or, so the last term needs no brackets.
        const unsigned word = unsigned(p[0] >> 3) << 11 | unsigned(p[1] >> 2) << 5 | p[2] >> 3;
        EXPECT_EQ(words[i * 2], word & 0xFF) << i;
        EXPECT_EQ(words[i * 2 + 1], word >> 8) << i;
    }
    // Pixel sizes 2 and 3 are accepted above; 4 must be reported as an error.
    EXPECT_EQ(etc1DecodeImage(blocks.data(), rgb.data(), 6, 6, 4, 6 * 4), -1);
}

TEST_F(ImageCompressedTest, PkmFilesDecodeToRGB888AndOddHeadersAreNotPkm)
{
    const Bytes blocks = randomBlocks(4 * 8);
    Image image;
    PkmFields fields;
    fields.width = 6;
    fields.height = 6;
    ASSERT_TRUE(load(image, pkmFile(fields, blocks)));
    EXPECT_EQ(image.getFileType(), Image::Format::ETC);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    Bytes expected(6 * 6 * 3);
    // The expected pixels come from the decoder called directly, with a row length of 6 * 3 = 18
    // bytes.
    etc1DecodeImage(blocks.data(), expected.data(), 6, 6, 3, 18);
    EXPECT_EQ(imagePixels(image), expected);

    PkmFields format1 = fields;
    format1.format = 1;
    PkmFields padded = fields;
    // A width of 6 rounds up to 8 in whole blocks, so 10 contradicts the header's own size. Such a
    // file must fail at recognition, which is why its type is checked as well.
    padded.paddedWidth = 10;
    for (const PkmFields& odd : {format1, padded})
    {
        Image notPkm;
        EXPECT_FALSE(load(notPkm, pkmFile(odd, blocks)));
        EXPECT_EQ(notPkm.getFileType(), Image::Format::UNRECOGNIZED);
    }
}

TEST_F(ImageCompressedTest, DdsChainsKeptOrDecoded)
{
    // 64 x 64 DXT5 with 7 levels: 4096 + 1024 + 256 + 64 + 16 + 16 + 16 bytes of blocks.
    const Bytes levels = randomBlocks(4096 + 1024 + 256 + 64 + 16 * 3);
    DdsFields fields;
    fields.width = fields.height = 64;
    fields.mipmapCount = 7;
    fields.fourCC = "DXT5";
    const Bytes file = ddsFile(fields, levels);

    Image decoded;
    ASSERT_TRUE(load(decoded, file));
    EXPECT_EQ(decoded.getRenderFormat(), PixelFormat::RGBA8888);
    // The sum of the decoded levels at four bytes a pixel, from 64 * 64 * 4 = 16384 down to 4 for
    // the 1 x 1 level. The blocks of the last two levels hold more pixels than the levels keep.
    EXPECT_EQ(decoded.getDataLen(), 21844);
    EXPECT_EQ(levelLengths(decoded), (std::vector<int>{16384, 4096, 1024, 256, 64, 16, 4}));
    EXPECT_FALSE(decoded.hasPremultipliedAlpha());
    Bytes level1(32 * 32 * 4);
    // The two 4096s differ in meaning: the offset skips the 256 blocks of 16 bytes in level 0,
    // while the length compared below is 32 * 32 pixels of 4 bytes.
    s3tcDecode(levels.data() + 4096, level1.data(), 32, 32, BlockKind::INTERPOLATED_ALPHA);
    EXPECT_EQ(Bytes(decoded.getMipmaps()[1].address, decoded.getMipmaps()[1].address + 4096),
              level1);

    // The second flag turns on S3TC, so the same file now keeps its blocks. The lengths then stop
    // shrinking at 16, the size of one block.
    Configuration::overrideCompressedTextureFlags(Flags{false, true, false});
    Image kept;
    ASSERT_TRUE(load(kept, file));
    EXPECT_EQ(kept.getRenderFormat(), PixelFormat::S3TC_DXT5);
    // Pins the numeric value of the enumerator, so reordering the pixel formats fails here.
    EXPECT_EQ(int(kept.getRenderFormat()), 17);
    EXPECT_EQ(levelLengths(kept), (std::vector<int>{4096, 1024, 256, 64, 16, 16, 16}));
    EXPECT_TRUE(kept.isCompressed());
    EXPECT_TRUE(kept.hasAlpha());
    EXPECT_EQ(kept.getBitPerPixel(), 8);

    // The other two codes keep their blocks in their own rows: both with alpha.
    const struct
    {
        const char* code;
        PixelFormat format;
        int bits;
    } codes[] = {{"DXT1", PixelFormat::S3TC_DXT1, 4}, {"DXT3", PixelFormat::S3TC_DXT3, 8}};
    for (const auto& code : codes)
    {
        DdsFields one;
        one.fourCC = code.code;
        Image image;
        ASSERT_TRUE(load(image, ddsFile(one, randomBlocks(16))));
        EXPECT_EQ(image.getRenderFormat(), code.format);
        EXPECT_TRUE(image.hasAlpha());
        EXPECT_TRUE(image.isCompressed());
        EXPECT_EQ(image.getBitPerPixel(), code.bits);
    }

    // Back on the software path. A level count of 0 must be read as one level, even though the
    // payload still holds the whole chain.
    Configuration::overrideCompressedTextureFlags(Flags{});
    fields.mipmapCount = 0;
    Image single;
    ASSERT_TRUE(load(single, ddsFile(fields, levels)));
    EXPECT_EQ(single.getNumberOfMipmaps(), 1);
    EXPECT_EQ(single.getDataLen(), 64 * 64 * 4);
}

TEST_F(ImageCompressedTest, KtxLevelsStartAfterTheirSizeWords)
{
    // The 16 x 16 level has 16 blocks of 16 bytes and the 8 x 8 level has 4. The contents differ,
    // so a wrong start for the second level would show in its pixels.
    const Bytes level0 = randomBlocks(16 * 16, 1);
    const Bytes level1 = randomBlocks(4 * 16, 2);
    KtxFields fields;
    fields.internalFormat = 0x87EE;
    fields.width = fields.height = 16;
    // Puts key and value data between the header and the first level, which the loader has to skip
    // to find the size words.
    fields.keyValueLength = 12;
    Image image;
    ASSERT_TRUE(load(image, ktxFile(fields, {level0, level1})));
    EXPECT_EQ(image.getFileType(), Image::Format::ATITC);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
    ASSERT_EQ(image.getNumberOfMipmaps(), 2);
    Bytes expected(8 * 8 * 4);
    atitcDecode(level1.data(), expected.data(), 8, 8, BlockKind::INTERPOLATED_ALPHA);
    const MipmapInfo& second = image.getMipmaps()[1];
    EXPECT_EQ(Bytes(second.address, second.address + second.len), expected);

    // With ATC on the GPU the levels stay compressed, in the formats of the new rows.
    Configuration::overrideCompressedTextureFlags(Flags{false, false, true});
    const struct
    {
        uint32_t internalFormat;
        PixelFormat format;
        bool alpha;
        int bits;
    } kinds[] = {{0x8C92, PixelFormat::ATC_RGB, false, 4},
                 {0x8C93, PixelFormat::ATC_EXPLICIT_ALPHA, true, 8},
                 {0x87EE, PixelFormat::ATC_INTERPOLATED_ALPHA, true, 8}};
    for (const auto& kind : kinds)
    {
        fields.internalFormat = kind.internalFormat;
        // A block covers 16 pixels, so 4 bits a pixel make 8 bytes and 8 bits make 16. The 16 x 16
        // level needs 16 such blocks.
        const int blockBytes = kind.bits == 4 ? 8 : 16;
        Image kept;
        ASSERT_TRUE(load(kept, ktxFile(fields, {randomBlocks(16 * blockBytes)})));
        EXPECT_EQ(kept.getRenderFormat(), kind.format);
        EXPECT_TRUE(kept.isCompressed());
        EXPECT_EQ(kept.hasAlpha(), kind.alpha);
        EXPECT_EQ(kept.getBitPerPixel(), kind.bits);
    }
}

TEST_F(ImageCompressedTest, PvrtcBlocksTwiddleAndModulate)
{
    // 32 x 32, 4 bits: 8 x 8 blocks; each 16 x 16 quadrant made of blocks of one solid colour.
    const unsigned quadrantColors[4][3] = {{31, 0, 0}, {0, 31, 0}, {0, 0, 30}, {31, 31, 0}};
    Bytes blocks(8 * 8 * 8);
    for (unsigned y = 0; y < 8; ++y)
        for (unsigned x = 0; x < 8; ++x)
        {
            // Picks the quadrant from the block position: block (5, 1) gives 0 * 2 + 1, the top
            // right one.
            const unsigned* c = quadrantColors[(y / 4) * 2 + x / 4];
            // Both of the block's colours are the same, so its modulation bits cannot change the
            // result. The block is then stored at its twiddled index rather than in row order, 8
            // bytes per index.
            const Bytes block = pvrtcBlock(0x55555555, c[0], c[1], c[2], c[0], c[1], c[2]);
            std::copy(block.begin(), block.end(), blocks.begin() + 8 * pvrtcTwiddle(x, y, 8, 8));
        }
    Bytes out(32 * 32 * 4);
    pvrtcDecompress(blocks.data(), 32, 32, out.data(), false);
    for (int quadrant = 0; quadrant < 4; ++quadrant)
    {
        const unsigned* c = quadrantColors[quadrant];
        // PVRTC blends the colours of neighbouring blocks, so pixels near a quadrant's edge are
        // mixed. Starting 4 pixels in and checking 8 of the 16 stays where the colour is pure.
        const int left = (quadrant % 2) * 16 + 4;
        const int top = (quadrant / 2) * 16 + 4;
        for (int y = top; y < top + 8; ++y)
            for (int x = left; x < left + 8; ++x)
            {
                const Rgba pixel = pixelAt(out, 32, x, y);
                for (int channel = 0; channel < 3; ++channel)
                    ASSERT_NEAR(pixel[channel], int(c[channel]) * 255 / 31, 8)
                        << "quadrant " << quadrant << " at " << x << ", " << y;
                ASSERT_EQ(pixel[3], 255);
            }
    }

    // Colour A black, B white; modulation 0, 1, 2, 3 along every row.
    const Bytes ramp = pvrtcBlock(0xE4E4E4E4, 0, 0, 0, 31, 31, 31);
    // An 8 x 8 image of four identical blocks: blending between neighbours then changes nothing,
    // and modulation alone decides each pixel.
    Bytes uniform;
    for (int i = 0; i < 4; ++i)
        uniform = concat(uniform, ramp);
    pvrtcDecompress(uniform.data(), 8, 8, out.data(), false);
    // The four modulation values weigh white by 0, 3/8, 5/8 and 1: 255 * 3 / 8 is about 96 and 255
    // * 5 / 8 about 159.
    const int greys[4] = {0, 96, 159, 255};
    for (int x = 0; x < 4; ++x)
        EXPECT_NEAR(pixelAt(out, 8, x, 1)[0], greys[x], 8) << x;

    // Punch-through: value 2 has alpha 0.
    const Bytes punch = pvrtcBlock(0xAAAAAAAA, 0, 0, 0, 31, 31, 31, true);
    Bytes punched;
    for (int i = 0; i < 4; ++i)
        punched = concat(punched, punch);
    pvrtcDecompress(punched.data(), 8, 8, out.data(), false);
    EXPECT_EQ(pixelAt(out, 8, 1, 1)[3], 0);
    EXPECT_NEAR(pixelAt(out, 8, 1, 1)[0], 128, 8);

    // 2 bits a pixel: a uniform 16 x 8 image of 2 x 2 blocks decodes to its colour.
    const Bytes solid = pvrtcBlock(0x12345678, 20, 10, 6, 20, 10, 6);
    Bytes twoBit;
    for (int i = 0; i < 4; ++i)
        twoBit = concat(twoBit, solid);
    pvrtcDecompress(twoBit.data(), 16, 8, out.data(), true);
    for (int i = 0; i < 16 * 8; ++i)
    {
        const Rgba pixel = pixelAt(out.data(), 16, i % 16, i / 16);
        ASSERT_NEAR(pixel[0], 20 * 255 / 31, 8) << i;
        ASSERT_NEAR(pixel[1], 10 * 255 / 31, 8) << i;
        ASSERT_NEAR(pixel[2], 6 * 255 / 31, 8) << i;
    }
}

TEST_F(ImageCompressedTest, PvrtcFilesKeptOrDecodedByLevel)
{
    // 256 x 256, 4 bits, a full chain of 9 levels.
    const std::vector<int> sizes = {32768, 8192, 2048, 512, 128, 32, 32, 32, 32};
    // At 4 bits a pixel, level 0 takes 256 * 256 / 2 = 32768 bytes. From 8 x 8 down a level stays
    // at 32 bytes, because PVRTC stores at least 2 x 2 blocks of 8 bytes.
    size_t total = 0;
    for (int size : sizes)
        total += size_t(size);
    const Bytes chain = randomBlocks(total);
    PvrV3Fields fields;
    fields.pixelFormat = 3;
    fields.width = fields.height = 256;
    fields.mipmapCount = 9;
    const Bytes file = pvrV3File(fields, chain);

    Configuration::overrideCompressedTextureFlags(Flags{true, false, false});
    Image kept;
    ASSERT_TRUE(load(kept, file));
    EXPECT_EQ(kept.getRenderFormat(), PixelFormat::PVRTC4A);
    EXPECT_EQ(levelLengths(kept), sizes);
    // Kept levels are not unpacked into separate buffers; the decoded image below reports the
    // opposite.
    EXPECT_FALSE(kept.isUnpacked());

    // Without PVRTC a version 2 file decodes each level into a buffer of its own.
    Configuration::overrideCompressedTextureFlags(Flags{});
    PvrV2Fields v2;
    v2.width = v2.height = 256;
    v2.formatCode = 0x19;
    Image decoded;
    ASSERT_TRUE(load(decoded, pvrV2File(v2, chain)));
    EXPECT_EQ(decoded.getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(decoded.isUnpacked());
    ASSERT_EQ(decoded.getNumberOfMipmaps(), 9);
    for (int level = 0; level < 9; ++level)
    {
        const int side = 256 >> level;
        EXPECT_EQ(decoded.getMipmaps()[level].len, side * side * 4) << level;
    }
    // The image's own data pointer and length describe level 0 alone once each level has its own
    // buffer.
    EXPECT_EQ(decoded.getData(), decoded.getMipmaps()[0].address);
    EXPECT_EQ(decoded.getDataLen(), 256 * 256 * 4);
    Bytes level2(64 * 64 * 4);
    // Level 2 starts after the first two levels, at 32768 + 8192 = 40960, and decodes to 64 * 64 *
    // 4 = 16384 bytes.
    pvrtcDecompress(chain.data() + 32768 + 8192, 64, 64, level2.data(), false);
    EXPECT_EQ(Bytes(decoded.getMipmaps()[2].address, decoded.getMipmaps()[2].address + 16384),
              level2);
}

TEST_F(ImageCompressedTest, PvrPixelFormatTables)
{
    const struct
    {
        uint32_t code;
        PixelFormat format;
    } v2Codes[] = {{0x10, PixelFormat::RGBA4444}, {0x11, PixelFormat::RGB5A1},
                   {0x12, PixelFormat::RGBA8888}, {0x13, PixelFormat::RGB565},
                   {0x15, PixelFormat::RGB888},   {0x16, PixelFormat::I8},
                   {0x17, PixelFormat::AI88},     {0x18, PixelFormat::PVRTC2A},
                   {0x19, PixelFormat::PVRTC4A},  {0x1B, PixelFormat::A8}};
    const struct
    {
        uint64_t value;
        PixelFormat format;
    } v3Formats[] = {{0, PixelFormat::PVRTC2},
                     {1, PixelFormat::PVRTC2A},
                     {2, PixelFormat::PVRTC4},
                     {3, PixelFormat::PVRTC4A},
                     {6, PixelFormat::RGB888}, // ETC1, decoded
                     {0x0808080861626772, PixelFormat::RGBA8888},
                     {0x0404040461626772, PixelFormat::RGBA4444},
                     {0x0105050561626772, PixelFormat::RGB5A1},
                     {0x0005060500626772, PixelFormat::RGB565},
                     {0x0008080800626772, PixelFormat::RGB888},
                     {0x0000000800000061, PixelFormat::A8},
                     {0x000000080000006C, PixelFormat::I8},
                     {0x000008080000616C, PixelFormat::AI88}};
    // PVRTC is on so that its formats keep their blocks and can be told apart by render format.
    // S3TC is on so that the refusal of DXT5 further down cannot be put down to missing support.
    Configuration::overrideCompressedTextureFlags(Flags{true, true, false});
    const Bytes payload = randomBlocks(8 * 8 * 4);
    for (const auto& row : v2Codes)
    {
        PvrV2Fields fields;
        fields.width = fields.height = 8;
        fields.formatCode = row.code;
        const uint64_t bits = pixelFormatInfo(row.format)->bpp;
        // Cuts the payload to one 8 x 8 level: 64 pixels times the bits per pixel, in bytes, but
        // at least 32. RGB565 gives 64 * 16 / 8 = 128, and the 2-bit format would give 16 and so
        // takes 32.
        const size_t bytes = row.code == 0x18 ? 32 : size_t(std::max<uint64_t>(64 * bits / 8, 32));
        Image image;
        ASSERT_TRUE(load(image, pvrV2File(fields, Bytes(payload.begin(), payload.begin() + bytes))))
            << std::hex << row.code;
        EXPECT_EQ(image.getRenderFormat(), row.format) << std::hex << row.code;
    }
    for (const auto& row : v3Formats)
    {
        PvrV3Fields fields;
        fields.width = fields.height = 8;
        fields.pixelFormat = row.value;
        Image image;
        ASSERT_TRUE(load(image, pvrV3File(fields, payload))) << std::hex << row.value;
        EXPECT_EQ(image.getRenderFormat(), row.format) << std::hex << row.value;
    }

    // RGB 555, DXT5 even with S3TC, and BGRA8888 without the GPU's support are refused.
    PvrV2Fields rgb555;
    rgb555.formatCode = 0x14;
    PvrV2Fields bgraV2;
    bgraV2.formatCode = 0x1A;
    PvrV3Fields dxt5;
    dxt5.pixelFormat = 11;
    PvrV3Fields bgraV3;
    bgraV3.pixelFormat = 0x0808080861726762;
    // Each refusal must give its reason in the log and leave the image without data.
    for (const Bytes& file : {pvrV2File(rgb555, payload), pvrV2File(bgraV2, payload),
                              pvrV3File(dxt5, payload), pvrV3File(bgraV3, payload)})
    {
        LogCapture log;
        Image image;
        EXPECT_FALSE(load(image, file));
        EXPECT_TRUE(log.contains("refused")) << log.text();
        EXPECT_EQ(image.getData(), nullptr);
    }
}

TEST_F(ImageCompressedTest, PvrLevelSizesAndPremultipliedFlags)
{
    // Plain layouts take w x h x bpp / 8 bytes a level, however small.
    PvrV3Fields rgba;
    // The levels are 4 x 2, 2 x 1 and 1 x 1: a side that has reached 1 stays there while the other
    // goes on halving. At four bytes a pixel that makes 32, 8 and 4 bytes.
    rgba.width = 4;
    rgba.height = 2;
    rgba.mipmapCount = 3;
    Image image;
    ASSERT_TRUE(load(image, pvrV3File(rgba, randomBlocks(32 + 8 + 4))));
    EXPECT_EQ(levelLengths(image), (std::vector<int>{32, 8, 4}));
    EXPECT_TRUE(image.hasPremultipliedAlpha()); // flags 0 leave a new image's flag

    PvrV2Fields v2;
    // The files are alike in both rounds, so the image's flag can only follow the class-wide
    // setting.
    for (bool classWide : {false, true})
    {
        Image::setPVRImagesHavePremultipliedAlpha(classWide);
        Image fromV2;
        ASSERT_TRUE(load(fromV2, pvrV2File(v2, randomBlocks(64))));
        EXPECT_EQ(fromV2.hasPremultipliedAlpha(), classWide);
    }

    // ETC1 in version 3: every level from its own 4-bit-per-pixel slice.
    const Bytes blocks = randomBlocks(4 * 8 + 8 + 8 + 8);
    PvrV3Fields etc;
    etc.pixelFormat = 6;
    etc.width = etc.height = 8;
    etc.mipmapCount = 4;
    Image etcImage;
    ASSERT_TRUE(load(etcImage, pvrV3File(etc, blocks)));
    EXPECT_TRUE(etcImage.isUnpacked());
    EXPECT_EQ(levelLengths(etcImage), (std::vector<int>{192, 48, 12, 3}));
    const size_t offsets[4] = {0, 32, 40, 48};
    for (int level = 0; level < 4; ++level)
    {
        const unsigned side = 8u >> level;
        Bytes expected(side * side * 3);
        etc1DecodeImage(blocks.data() + offsets[level], expected.data(), side, side, 3, side * 3);
        const MipmapInfo& info = etcImage.getMipmaps()[level];
        EXPECT_EQ(Bytes(info.address, info.address + info.len), expected) << level;
    }
}

TEST_F(ImageCompressedTest, DamagedContainersAreRefusedWithOneLine)
{
    for (const DamagedContainer& c : damagedContainers())
    {
        // A fresh capture for each container keeps the line count below to that one file.
        LogCapture log;
        Image image;
        // A copy of exactly the file's size, so any read past it is caught under AddressSanitizer.
        unsigned char* exact = static_cast<unsigned char*>(malloc(c.file.size()));
        std::copy(c.file.begin(), c.file.end(), exact);
        EXPECT_FALSE(image.initWithImageData(exact, ssize_t(c.file.size()))) << c.name;
        free(exact);
        const std::string text = log.text();
        // Exactly one line is allowed, so a loader that logs at two depths for the same failure
        // does not pass.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.name << ": " << text;
        EXPECT_NE(text.find("refused"), std::string::npos) << c.name << ": " << text;
        // A refused load must leave nothing half built: no pixels, no levels and no unpacked flag.
        EXPECT_EQ(image.getData(), nullptr) << c.name;
        EXPECT_EQ(image.getNumberOfMipmaps(), 0) << c.name;
        EXPECT_FALSE(image.isUnpacked()) << c.name;
    }
}
