/*
 * Checks how Texture2D converts pixel data, uploads it to GL, filters it and draws it. The
 * conversion and format tests are plain TESTs that compare bytes or table values on the CPU; the
 * others run on TextureFixture, upload small known pictures and ask GL for the result through
 * read-back pixels, texture parameters and call counts. The helpers at the top hide buffer
 * ownership and the texture binding. GLCallCounter, the content scale factor, the default pixel
 * format and the maximum image size are shared state, so the order in which a test sets or resets
 * them and then uploads matters.
 */
#include "kite/render/Texture2D.h"

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Rect.h"
#include "tests/render/TextureFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace kite;
using namespace kite::test;

namespace {

using Texture2DTest = TextureFixture;

// The outcome of one conversion, holding its own copy of the bytes so that it stays valid after
// the converter's buffer is freed.
struct Converted
{
    PixelFormat format;
    Bytes bytes;
    bool inPlace;
};

// Runs the converter and settles who owns its output. A converted result arrives in a heap buffer
// that the caller must free; a pair the converter does not handle hands back the input pointer
// itself.
Converted convert(const Bytes& input, PixelFormat from, PixelFormat to)
{
    unsigned char* out = nullptr;
    ssize_t outLen = 0;
    const PixelFormat format = Texture2D::convertDataToFormat(input.data(), ssize_t(input.size()),
                                                              from, to, &out, &outLen);
    // The bytes are copied before the free below. Comparing the pointers tells the two kinds of
    // output apart: when they are equal the memory belongs to the input vector, and freeing it
    // would corrupt the heap.
    Converted result{format, Bytes(out, out + outLen), out == input.data()};
    if (!result.inPlace)
        free(out);
    return result;
}

// Lays 16-bit pixels out in the machine's own byte order, as a converter storing uint16_t values
// does, so the expected values in the table can be written as plain numbers on either endianness.
Bytes words(std::initializer_list<uint16_t> values)
{
    Bytes bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// The unpack alignment is global GL state, not part of a texture. It keeps the value of the last
// upload, which is how a test can still read it once initWithData has returned.
GLint boundUnpackAlignment()
{
    GLint alignment = 0;
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    return alignment;
}

// Reads a parameter of the given texture from GL itself, not from the object's fields. Binding
// goes through GLStateCache so that the cache and GL agree afterwards; the texture stays bound on
// return.
GLint textureParameter(const Texture2D& texture, GLenum name)
{
    GLStateCache::bindTexture2D(texture.getName());
    GLint value = 0;
    gl::GetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// Returns an image the caller must release. The check is an EXPECT because gtest's ASSERT macros
// need a function returning void; after a failed decode the image is still returned, and the test
// goes on with it.
Image* decoded(const Bytes& file)
{
    auto* image = new Image();
    EXPECT_TRUE(image->initWithImageData(file.data(), ssize_t(file.size())));
    return image;
}

} // namespace

// Every row must give the wanted format in a new buffer with exactly the expected bytes. Narrow
// channels keep their top bits: 0x10, 0x20, 0x30, 0x40 become the four nibbles of 0x1234. Sources
// without alpha come out opaque, and grey from colour is weighted, so pure red gives 0.299 * 255,
// cut to 76.
TEST(Texture2DConversion, ConvertsEachSourceByTheTable)
{
    struct Case
    {
        const char* name;
        Bytes input;
        PixelFormat from, to;
        Bytes expected;
    };
    // The first two rows pin the one-bit alpha at its threshold. Red 255 gives 31 in the top five
    // bits (0xF800), green 128 gives 16 in the next five (0x0400), blue 0 adds nothing, and the
    // alpha bit is the top bit of the byte: 127 leaves 0xFC00, 128 makes 0xFC01. In the same
    // layout I8 0x08 becomes 1 in each colour plus the opaque bit: 0x0800 + 0x0040 + 0x0002 +
    // 0x0001 = 0x0843.
    const Case cases[] = {
        {"RGBA8888 to RGB5A1, alpha 127",
         {255, 128, 0, 127},
         PixelFormat::RGBA8888,
         PixelFormat::RGB5A1,
         words({0xFC00})},
        {"RGBA8888 to RGB5A1, alpha 128",
         {255, 128, 0, 128},
         PixelFormat::RGBA8888,
         PixelFormat::RGB5A1,
         words({0xFC01})},
        {"RGB888 to I8 (luma)",
         {255, 255, 255, 0, 0, 0, 255, 0, 0},
         PixelFormat::RGB888,
         PixelFormat::I8,
         {255, 0, 76}},
        {"RGB888 to AI88", {255, 0, 0}, PixelFormat::RGB888, PixelFormat::AI88, {76, 255}},
        {"RGB888 to RGBA8888",
         {1, 2, 3},
         PixelFormat::RGB888,
         PixelFormat::RGBA8888,
         {1, 2, 3, 255}},
        {"RGBA8888 to RGB565",
         {255, 255, 0, 9},
         PixelFormat::RGBA8888,
         PixelFormat::RGB565,
         words({0xFFE0})},
        {"RGBA8888 to RGBA4444",
         {0x10, 0x20, 0x30, 0x40},
         PixelFormat::RGBA8888,
         PixelFormat::RGBA4444,
         words({0x1234})},
        {"RGBA8888 to A8", {1, 2, 3, 4}, PixelFormat::RGBA8888, PixelFormat::A8, {4}},
        {"I8 to RGB565", {0xFF}, PixelFormat::I8, PixelFormat::RGB565, words({0xFFFF})},
        {"I8 to RGBA4444", {0x80}, PixelFormat::I8, PixelFormat::RGBA4444, words({0x888F})},
        {"I8 to RGB5A1", {0x08}, PixelFormat::I8, PixelFormat::RGB5A1, words({0x0843})},
        {"I8 to AI88", {7, 9}, PixelFormat::I8, PixelFormat::AI88, {7, 255, 9, 255}},
        {"AI88 to RGBA8888", {7, 9}, PixelFormat::AI88, PixelFormat::RGBA8888, {7, 7, 7, 9}},
        {"AI88 to A8", {7, 9}, PixelFormat::AI88, PixelFormat::A8, {9}},
        {"AI88 to I8", {7, 9}, PixelFormat::AI88, PixelFormat::I8, {7}},
        {"AI88 to RGB5A1", {0xFF, 0x80}, PixelFormat::AI88, PixelFormat::RGB5A1, words({0xFFFF})},
    };
    for (const Case& c : cases)
    {
        const Converted result = convert(c.input, c.from, c.to);
        EXPECT_EQ(result.format, c.to) << c.name;
        EXPECT_FALSE(result.inPlace) << c.name;
        EXPECT_EQ(result.bytes, c.expected) << c.name;
    }
}

// For these pairs the converter reports the source format, not the wanted one, and returns the
// input pointer. A caller must therefore go on with the returned format; trusting the requested
// one would misread the bytes.
TEST(Texture2DConversion, PairsWithoutAnEntryPassTheDataThrough)
{
    struct Case
    {
        PixelFormat from, to;
    };
    const Case cases[] = {
        {PixelFormat::RGBA8888, PixelFormat::RGBA8888},
        {PixelFormat::RGBA8888, PixelFormat::AUTO},
        {PixelFormat::I8, PixelFormat::A8},
        {PixelFormat::RGB888, PixelFormat::A8},
        {PixelFormat::RGBA8888, PixelFormat::BGRA8888},
        {PixelFormat::RGBA8888, PixelFormat::PVRTC4},
        {PixelFormat::RGB565, PixelFormat::RGBA8888},
        {PixelFormat::A8, PixelFormat::RGBA8888},
    };
    // Six bytes are no whole number of RGBA8888 pixels, which does not matter here because nothing
    // is converted and the length comes back as given.
    const Bytes input = {1, 2, 3, 4, 5, 6};
    for (const Case& c : cases)
    {
        const Converted result = convert(input, c.from, c.to);
        // The formats are cast to int since a scoped enum cannot be streamed into the failure
        // message.
        EXPECT_EQ(result.format, c.from) << int(c.from) << " -> " << int(c.to);
        EXPECT_TRUE(result.inPlace) << int(c.from) << " -> " << int(c.to);
        EXPECT_EQ(result.bytes, input);
    }
}

TEST(Texture2DFormats, NamesAndBitsPerPixel)
{
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::AUTO), 0u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::NONE), 0u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::ETC), 4u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::S3TC_DXT5), 8u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::PVRTC2), 2u);
    EXPECT_EQ(Texture2D::getBitsPerPixelForFormat(PixelFormat::RGB888), 24u);
    // The size of the format table is fixed here, so adding or dropping a format means changing
    // this number as well.
    EXPECT_EQ(Texture2D::getPixelFormatInfoMap().size(), 20u);
    EXPECT_TRUE(Texture2D::getPixelFormatInfo(PixelFormat::S3TC_DXT1)->alpha);
    EXPECT_FALSE(Texture2D::getPixelFormatInfo(PixelFormat::ATC_RGB)->alpha);
    EXPECT_TRUE(Texture2D::getPixelFormatInfo(PixelFormat::ETC)->compressed);
    EXPECT_FALSE(Texture2D::getPixelFormatInfo(PixelFormat::A8)->alpha);

    // A fresh texture is AUTO: no name and no bits.
    Texture2D texture;
    EXPECT_EQ(texture.getStringForFormat(), nullptr);
    EXPECT_EQ(texture.getBitsPerPixelForFormat(), 0u);
}

// The row length in bytes decides the alignment: 3 * 3 = 9 is odd and allows only 1, 1 * 2 = 2
// allows 2, 2 * 2 = 4 allows 4 and 2 * 4 = 8 allows 8. With too large a value GL would skip
// padding bytes that the tightly packed rows do not have, and the picture would come out skewed.
TEST_F(Texture2DTest, UploadsChooseTheWidestUnpackAlignmentTheRowsAllow)
{
    struct Case
    {
        const char* name;
        PixelFormat format;
        int width;
        GLint alignment;
    };
    const Case cases[] = {
        {"3-wide RGB888, 9-byte rows", PixelFormat::RGB888, 3, 1},
        {"2-wide RGB565, 4-byte rows", PixelFormat::RGB565, 2, 4},
        {"2-wide RGBA8888, 8-byte rows", PixelFormat::RGBA8888, 2, 8},
        {"1-wide AI88, 2-byte rows", PixelFormat::AI88, 1, 2},
    };
    // One buffer serves all cases: the largest, 2 x 2 in RGBA8888, reads 16 of its 64 bytes.
    const Bytes pixels(64, 0x7F);
    for (const Case& c : cases)
    {
        Texture2D texture;
        ASSERT_TRUE(texture.initWithData(pixels.data(), ssize_t(pixels.size()), c.format, c.width,
                                         2, Size()))
            << c.name;
        EXPECT_EQ(boundUnpackAlignment(), c.alignment) << c.name;
    }

    // Several levels always upload with alignment 1.
    MipmapInfo levels[3];
    // The levels may share one block because only the GL state is checked, not the pixels. In
    // RGBA8888 they take 16, 8 and 4 bytes for widths 4, 2 and 1, so 32 is enough for each.
    for (MipmapInfo& level : levels)
    {
        level.address = const_cast<unsigned char*>(pixels.data());
        level.len = 32;
    }
    Texture2D mipmapped;
    // Reset after the single-level uploads above, so that the count of three below is one
    // TexImage2D for each level of this texture.
    GLCallCounter::reset();
    ASSERT_TRUE(mipmapped.initWithMipmaps(levels, 3, PixelFormat::RGBA8888, 4, 1));
    EXPECT_EQ(boundUnpackAlignment(), 1);
    EXPECT_TRUE(mipmapped.hasMipmaps());
    EXPECT_EQ(textureParameter(mipmapped, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(GLCallCounter::get(GLFunction::TexImage2D), 3u);
}

// Follows one texture through upload, a change of scale, a second upload and release, checking the
// object's fields and GL's own parameters side by side.
TEST_F(Texture2DTest, AnUploadSetsSizesFormatAndFilters)
{
    const Bytes pixels(200 * 100 * 2, 0);
    Texture2D texture;
    // The Size(1, 1) argument does not become the content size: the checks below expect the full
    // 200 x 100 pixels.
    ASSERT_TRUE(texture.initWithData(pixels.data(), ssize_t(pixels.size()), PixelFormat::RGB565,
                                     200, 100, Size(1, 1)));
    EXPECT_NE(texture.getName(), 0u);
    EXPECT_EQ(texture.getPixelsWide(), 200);
    EXPECT_EQ(texture.getPixelsHigh(), 100);
    EXPECT_EQ(texture.getContentSizeInPixels(), Size(200, 100));
    EXPECT_STREQ(texture.getStringForFormat(), "RGB565");
    EXPECT_FLOAT_EQ(texture.getMaxS(), 1.0f);
    EXPECT_FALSE(texture.hasMipmaps());
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);

    // The scale is applied when the size is asked for, not at upload: the same texture now reports
    // 200 / 2 by 100 / 2 points, while its size in pixels stays put.
    setContentScaleFactor(2.0f);
    EXPECT_EQ(texture.getContentSize(), Size(100, 50));
    EXPECT_EQ(texture.getContentSizeInPixels(), Size(200, 100));

    const std::string expected = "<Texture2D | Name = " + std::to_string(texture.getName())
                                 + " | Dimensions = 200 x 100 | Coordinates = (1.00, 1.00)>";
    EXPECT_EQ(texture.getDescription(), expected);

    // A second upload replaces the GL texture.
    const GLuint first = texture.getName();
    ASSERT_TRUE(texture.initWithData(pixels.data(), 4, PixelFormat::RGBA8888, 1, 1, Size()));
    // This holds only if the new texture got another name. Had GL handed the old number out again,
    // IsTexture would answer true for it.
    EXPECT_FALSE(gl::IsTexture(first));

    // Releasing drops the GL name only; the dimensions of the last upload, 1 x 1, can still be
    // read.
    texture.releaseGLTexture();
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_EQ(texture.getPixelsWide(), 1);
}

// The refusals cover an empty level list, a format of AUTO, ETC data given as plain pixels, a null
// image and an update with no GL texture to write to. The state to keep is that of a fresh object,
// with name 0 and width 0.
TEST_F(Texture2DTest, RefusedUploadsKeepThePreviousState)
{
    const Bytes pixels(16, 0);
    Texture2D texture;
    EXPECT_FALSE(texture.initWithMipmaps(nullptr, 0, PixelFormat::RGBA8888, 1, 1));
    EXPECT_FALSE(texture.initWithData(pixels.data(), 16, PixelFormat::AUTO, 2, 2, Size()));
    EXPECT_FALSE(texture.initWithData(pixels.data(), 16, PixelFormat::ETC, 2, 2, Size()));
    EXPECT_FALSE(texture.initWithImage(nullptr));
    EXPECT_FALSE(texture.updateWithData(pixels.data(), 0, 0, 1, 1));
    EXPECT_EQ(texture.getName(), 0u);
    EXPECT_EQ(texture.getPixelsWide(), 0);
    // No name was even generated, so each refusal comes before the first step that would have to
    // be undone.
    EXPECT_EQ(GLCallCounter::get(GLFunction::GenTextures), 0u);
}

// The object remembers its filter mode, and a call that asks for the mode already set makes no GL
// call.
TEST_F(Texture2DTest, AliasParametersChangeGLOnlyWhenTheyChange)
{
    const Bytes pixels(4, 255);
    Texture2D texture;
    ASSERT_TRUE(texture.initWithData(pixels.data(), 4, PixelFormat::RGBA8888, 1, 1, Size()));
    GLCallCounter::reset();
    texture.setAliasTexParameters();
    // Two calls, one for the minifying and one for the magnifying filter. The repeat below must
    // leave the total at two.
    EXPECT_EQ(GLCallCounter::get(GLFunction::TexParameteri), 2u);
    texture.setAliasTexParameters();
    EXPECT_EQ(GLCallCounter::get(GLFunction::TexParameteri), 2u);
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    texture.setAntiAliasTexParameters();
    EXPECT_EQ(textureParameter(texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

    // Without a GL texture only the flag changes, and the next upload filters nearest.
    Texture2D empty;
    // The reset clears the counts of the first texture, so the zero below speaks for the empty one
    // alone.
    GLCallCounter::reset();
    empty.setAliasTexParameters();
    EXPECT_EQ(GLCallCounter::get(GLFunction::TexParameteri), 0u);
    EXPECT_FALSE(empty.isAntiAliasEnabled());
    ASSERT_TRUE(empty.initWithData(pixels.data(), 4, PixelFormat::RGBA8888, 1, 1, Size()));
    EXPECT_EQ(textureParameter(empty, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
}

// Uploads decoded pictures with AUTO, with a named format and with the default, and then updates
// one texel. AUTO keeps the picture's own format and its premultiplied flag.
TEST_F(Texture2DTest, ImagesBecomeTexturesInTheWantedFormat)
{
    Image* png = decoded(twoByTwoPng());
    {
        Texture2D kept;
        ASSERT_TRUE(kept.initWithImage(png, PixelFormat::AUTO));
        EXPECT_EQ(kept.getPixelFormat(), PixelFormat::RGBA8888);
        EXPECT_EQ(kept.hasPremultipliedAlpha(), png->hasPremultipliedAlpha());
        EXPECT_EQ(readTexturePixels(&kept), twoByTwoRGBA());

        Texture2D narrowed;
        ASSERT_TRUE(narrowed.initWithImage(png, PixelFormat::RGB565));
        EXPECT_EQ(narrowed.getPixelFormat(), PixelFormat::RGB565);
    }
    png->release();

    // With a game's default (RGBA8888) an RGB888 picture gains an opaque alpha.
    ASSERT_EQ(Texture2D::getDefaultAlphaPixelFormat(), PixelFormat::RGBA8888);
    auto* rgb = new Image();
    const Bytes raw = {10, 20, 30, 40, 50, 60};
    PngFixture fixture;
    fixture.width = 2;
    fixture.pixels = raw;
    const Bytes file = encodePng(fixture);
    ASSERT_TRUE(rgb->initWithImageData(file.data(), ssize_t(file.size())));
    // The picture must really decode to three channels; otherwise the added alpha checked below
    // would prove nothing.
    ASSERT_EQ(rgb->getRenderFormat(), PixelFormat::RGB888);
    Texture2D expanded;
    ASSERT_TRUE(expanded.initWithImage(rgb));
    EXPECT_EQ(expanded.getPixelFormat(), PixelFormat::RGBA8888);
    EXPECT_EQ(readTexturePixels(&expanded), (Bytes{10, 20, 30, 255, 40, 50, 60, 255}));

    // Part of the texture is replaced in place.
    const Bytes white = {255, 255, 255, 255};
    // Offset (1, 0) and size 1 x 1 address the second texel, so bytes 4 to 7 turn white and the
    // first four stay.
    ASSERT_TRUE(expanded.updateWithData(white.data(), 1, 0, 1, 1));
    EXPECT_EQ(readTexturePixels(&expanded), (Bytes{10, 20, 30, 255, 255, 255, 255, 255}));

    // An image wider than the GPU allows makes no texture.
    Image::setMaxTextureSize(1);
    Texture2D tooWide;
    EXPECT_FALSE(tooWide.initWithImage(rgb));
    EXPECT_EQ(tooWide.getName(), 0u);
    rgb->release();
}

namespace {

// The two-by-two picture, decoded once from PNG and once from TGA, into the two textures.
void loadFromPngAndTga(Texture2D* fromPng, Texture2D* fromTga)
{
    Image* png = decoded(twoByTwoPng());
    Image* tga = decoded(twoByTwoTga());
    const bool pngLoaded = fromPng->initWithImage(png);
    const bool tgaLoaded = fromTga->initWithImage(tga);
    png->release();
    tga->release();
    ASSERT_TRUE(pngLoaded);
    ASSERT_TRUE(tgaLoaded);
}

} // namespace

TEST_F(Texture2DTest, TgaAndPngOfOnePictureHoldTheSamePixels)
{
    Texture2D fromPng;
    Texture2D fromTga;
    ASSERT_NO_FATAL_FAILURE(loadFromPngAndTga(&fromPng, &fromTga));
    EXPECT_EQ(readTexturePixels(&fromTga), twoByTwoRGBA());
    // The first check compares with the known picture, this one with the PNG's texture, so a
    // failure shows whether TGA alone is off or both are.
    EXPECT_EQ(readTexturePixels(&fromTga), readTexturePixels(&fromPng));
}

// Draws the two textures side by side, each enlarged to 32 x 32, and a third time at its own size
// above them, then samples single pixels. It catches a picture that is flipped when drawn though
// its stored bytes are right.
TEST_F(Texture2DTest, TgaAndPngOfOnePictureDrawTheSamePixels)
{
    Texture2D fromPng;
    Texture2D fromTga;
    ASSERT_NO_FATAL_FAILURE(loadFromPngAndTga(&fromPng, &fromTga));
    ASSERT_NE(fromPng.getGLProgram(), nullptr);
    // Nearest filtering keeps each enlarged texel one flat colour; linear filtering would blend
    // neighbours and the exact comparisons would fail.
    fromPng.setAliasTexParameters();
    fromTga.setAliasTexParameters();

    // One GL unit per pixel of the 64 x 48 view; each texel covers 16 x 16 pixels.
    Mat4 projection;
    // With bottom 0 and top 48, y grows upwards, as it does in GL's pixel read-back, so drawing
    // and sampling use the same coordinates.
    Mat4::createOrthographicOffCenter(0, 64, 0, 48, -1, 1, &projection);
    renderer->getMatrixStack().load(MatrixStackType::PROJECTION, projection);
    renderer->getMatrixStack().loadIdentity(MatrixStackType::MODELVIEW);
    // Source times one plus target times zero simply overwrites, so a pixel read back equals the
    // texel whatever its alpha. Clearing to zero makes untouched pixels recognisable.
    GLStateCache::blendFunc(GL_ONE, GL_ZERO);
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    fromPng.drawInRect(Rect(0, 0, 32, 32));
    fromTga.drawInRect(Rect(32, 0, 32, 32));
    fromTga.drawAtPoint(Vec2(48, 32));

    struct Texel
    {
        int x, y;
        uint32_t rgba;
    };
    // Top row red and green, bottom row blue and white: the picture stands upright.
    const Texel texels[] = {
        {8, 24, 0xFF0000FF}, {24, 24, 0x00FF00FF}, {8, 8, 0x0000FFFF}, {24, 8, 0xFFFFFFFF}};
    for (const Texel& texel : texels)
    {
        EXPECT_EQ(readPixelRGBA(texel.x, texel.y), texel.rgba)
            << "PNG at " << texel.x << ", " << texel.y;
        // The TGA copy starts at x = 32, so the same points moved by 32 must show the same
        // colours.
        EXPECT_EQ(readPixelRGBA(texel.x + 32, texel.y), texel.rgba)
            << "TGA at " << texel.x << ", " << texel.y;
    }
    // At a point the texture keeps its size in pixels.
    EXPECT_EQ(readPixelRGBA(48, 32), 0x0000FFFFu);
    // The 2 x 2 picture covers x 48 to 49 and y 32 to 33: blue at its lower left, green at its
    // upper right. The next pixel on the diagonal, (50, 34), is outside and keeps the clear
    // colour.
    EXPECT_EQ(readPixelRGBA(49, 33), 0x00FF00FFu);
    EXPECT_EQ(readPixelRGBA(50, 34), 0u);
}
