/*
 * Feeds the image loader bytes built in memory and checks the kind it reports, the pixel format,
 * the premultiplied flag, the pixels and the log lines. The helpers here encode JPEG, TIFF and KTZ
 * data, ImageFixtures.h supplies PNG and TGA, and several tests run a table of cases through
 * load(). Refused input must leave no pixels behind, though the kind may still be known. The size
 * limits are static on Image and so shared by the tests, which is why the fixture puts them back
 * after each one.
 */
#include "kite/platform/Image.h"

#include "tests/platform/ImageFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Deflated.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace kite;
using namespace kite::test;

namespace {

class ImageTest : public testing::Test
{
protected:
    void TearDown() override
    {
        // Zero means that no size has been gathered, which brings back the built-in limit of
        // 16384. A limit of 1 or 8 left over from one test would make the next ones refuse
        // ordinary images.
        Image::setMaxTextureSize(0);
        Image::setMaxPixels(Image::DEFAULT_MAX_PIXELS);
    }
};

// The sizes are compared first so that the loop stays inside both vectors. The tolerance leaves
// room for lossy coding and rounding.
void expectNear(const Bytes& actual, const Bytes& expected, int tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "byte " << i;
    }
}

// Puts zlib data behind a 16-byte header that starts with CCZ! and ends with the unpacked size;
// the bytes between stay zero.
Bytes ktzBytes(const Bytes& plain)
{
    // This is the worst case, used to make room. compress2 replaces it with the true length, and
    // the second resize cuts off the unused tail.
    uLongf packedSize = compressBound(plain.size());
    Bytes out(16 + packedSize, 0);
    compress2(out.data() + 16, &packedSize, plain.data(), plain.size(), 9);
    out.resize(16 + packedSize);
    memcpy(out.data(), "CCZ!", 4);
    const uint32_t size = uint32_t(plain.size());
    // Highest byte first, whatever the host's own order: a size of 300 is written as 0, 0, 1, 44.
    const unsigned char length[4] = {
        static_cast<unsigned char>(size >> 24), static_cast<unsigned char>(size >> 16),
        static_cast<unsigned char>(size >> 8), static_cast<unsigned char>(size)};
    memcpy(out.data() + 12, length, 4);
    return out;
}

Bytes encodeJpeg(int width, int height, int components, const Bytes& pixels)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates this buffer with malloc and may replace it as the data grows, so pointer
    // and size are final only after jpeg_finish_compress. The caller has to free it, which happens
    // once the bytes are copied.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    // Anything but 1 is taken as RGB, so callers must pass 1 or 3 components.
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, which must therefore be set before. The
    // quality comes after them because they set a quality of their own.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, so the loop needs no counter and ends once the
    // last row is written.
    while (info.next_scanline < info.image_height)
    {
        // The row type of libjpeg is not const, but compressing only reads the pixels.
        JSAMPROW row = const_cast<unsigned char*>(pixels.data())
                       + info.next_scanline * size_t(width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    free(buffer);
    return out;
}

// An RGBA TIFF with straight (unassociated) alpha, written through libtiff to a file.
Bytes encodeTiff(int width, int height, const Bytes& rgba)
{
    // The file exists only between TIFFOpen and unlink. TIFFClose has to come before the reading,
    // since it writes out the remaining data and the directory.
    const std::string path = temporaryPath("fixture.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Marks the fourth sample as straight alpha, so that the loader has colours to multiply.
    const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    // One strip holds all rows, so there is a single strip offset and it fits inside its directory
    // entry. DecodesTiffPremultiplied relies on that when it overwrites the offset in place.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, uint32_t(height));
    for (int y = 0; y < height; ++y)
    {
        TIFFWriteScanline(tiff,
                          const_cast<unsigned char*>(rgba.data()) + size_t(y) * size_t(width) * 4,
                          uint32_t(y), 0);
    }
    TIFFClose(tiff);
    std::ifstream file(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    unlink(path.c_str());
    return bytes;
}

// Starts at the last byte, the highest one, and shifts it up as lower ones follow: the bytes 8, 1
// read as 264. The size may be at most 4.
uint32_t readLittleEndian(const unsigned char* p, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
    {
        value = (value << 8) | p[i];
    }
    return value;
}

bool load(Image& image, const Bytes& bytes)
{
    return image.initWithImageData(bytes.data(), ssize_t(bytes.size()));
}

} // namespace

TEST_F(ImageTest, ANewImageHasNoFormat)
{
    Image image;
    EXPECT_EQ(image.getBitPerPixel(), 0);
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_FALSE(image.isCompressed());
    // The flag starts out true even though there are neither pixels nor alpha.
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    EXPECT_EQ(image.getFileType(), Image::Format::UNRECOGNIZED);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::NONE);
    EXPECT_FALSE(image.initWithImageData(nullptr, 10));
}

TEST_F(ImageTest, RecognisesTheKindOfFilesItRefuses)
{
    // Version 2 carries its tag near the end of the 52-byte header, at byte 44, while version 3
    // starts with it. Both places have to be looked at to recognise the kind.
    Bytes pvr2(52, 0);
    memcpy(&pvr2[44], "PVR!", 4);
    Bytes pvr3(52, 0);
    memcpy(&pvr3[0], "PVR\x03", 4);
    Bytes pkm = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 4, 0, 6, 0, 4};
    Bytes dds(128, 0);
    memcpy(&dds[0], "DDS ", 4);
    Bytes ktx(64, 0);
    memcpy(&ktx[0], "\xABKTX 11\xBB", 8);
    const Bytes text = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e',
                        ',', ' ', 'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'};
    struct Case
    {
        const char* name;
        Bytes bytes;
        Image::Format format;
    };
    // The kind stays readable after a failed load. A bare PNG signature counts as unrecognised,
    // whereas the 40 bytes of PNG in EveryBrokenKindIsLoggedAndRefused are enough to be taken for
    // one.
    const Case cases[] = {
        {"PNG signature alone",
         {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A},
         Image::Format::UNRECOGNIZED},
        {"five JPEG bytes", {0xFF, 0xD8, 0xFF, 0xE0, 0x00}, Image::Format::JPG},
        {"TIFF header", {'I', 'I', 0x2A, 0, 8, 0, 0, 0, 0, 0}, Image::Format::TIFF},
        {"WebP header",
         {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P', 0},
         Image::Format::WEBP},
        {"PVR version 2", pvr2, Image::Format::PVR},
        {"PVR version 3", pvr3, Image::Format::PVR},
        {"PKM", pkm, Image::Format::ETC},
        {"DDS", dds, Image::Format::S3TC},
        {"KTX", ktx, Image::Format::ATITC},
        {"text", text, Image::Format::UNRECOGNIZED},
    };
    for (const Case& c : cases)
    {
        Image image;
        EXPECT_FALSE(load(image, c.bytes)) << c.name;
        EXPECT_EQ(image.getFileType(), c.format) << c.name;
        EXPECT_EQ(image.getData(), nullptr) << c.name;
    }
}

TEST_F(ImageTest, DecodesPngColourTypes)
{
    PngFixture rgba;
    rgba.width = 2;
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    // With alpha 128, 200 becomes 200 * 129 / 256, which is 100 after rounding down. Alpha 255
    // makes the factor exactly one, so 10, 20, 30 stay as they are.
    rgba.pixels = {200, 100, 50, 128, 10, 20, 30, 255};

    PngFixture palette;
    palette.width = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{200, 100, 50}, {0, 0, 255}};
    // Entry 0 gets the same colour and alpha as the first RGBA pixel above, so both cases expect
    // the same four bytes for it.
    palette.transparency = {128, 255};
    palette.pixels = {0, 1};

    PngFixture rgb16;
    rgb16.bitDepth = 16;
    // PNG stores 16-bit samples high byte first, and the result keeps that byte: 0x1234 becomes
    // 0x12.
    rgb16.pixels = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};

    PngFixture greyAlpha;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    // Grey with alpha is not premultiplied on loading: 90 stays 90 although its alpha is only 40.
    greyAlpha.pixels = {90, 40};

    PngFixture grey1;
    grey1.width = 8;
    grey1.colorType = PNG_COLOR_TYPE_GRAY;
    grey1.bitDepth = 1;
    // The highest bit is the leftmost pixel. 0xA0 is 1010 0000 in binary, and each set bit is
    // widened to 255.
    grey1.pixels = {0xA0};

    struct Case
    {
        const char* name;
        PngFixture fixture;
        PixelFormat format;
        bool premultiplied;
        Bytes pixels;
    };
    const Case cases[] = {
        // Colours are multiplied by (alpha + 1) / 256 while loading.
        {"RGBA", rgba, PixelFormat::RGBA8888, true, {100, 50, 25, 128, 10, 20, 30, 255}},
        {"palette with transparency",
         palette,
         PixelFormat::RGBA8888,
         true,
         {100, 50, 25, 128, 0, 0, 255, 255}},
        {"16-bit RGB", rgb16, PixelFormat::RGB888, false, {0x12, 0x56, 0x9A}},
        {"grey with alpha", greyAlpha, PixelFormat::AI88, false, {90, 40}},
        {"1-bit grey", grey1, PixelFormat::I8, false, {255, 0, 255, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        Image image;
        ASSERT_TRUE(load(image, encodePng(c.fixture))) << c.name;
        EXPECT_EQ(image.getFileType(), Image::Format::PNG) << c.name;
        EXPECT_EQ(image.getRenderFormat(), c.format) << c.name;
        EXPECT_EQ(image.hasPremultipliedAlpha(), c.premultiplied) << c.name;
        EXPECT_EQ(image.getWidth(), c.fixture.width) << c.name;
        EXPECT_EQ(image.getHeight(), 1) << c.name;
        EXPECT_EQ(imagePixels(image), c.pixels) << c.name;
    }
}

TEST_F(ImageTest, UnwrapsGzipAndKTZ)
{
    PngFixture fixture;
    fixture.width = 2;
    fixture.pixels = {1, 2, 3, 4, 5, 6};
    const Bytes png = encodePng(fixture);
    // Both wrappers hold the same PNG, so the kind reported must be that of the inner file and not
    // of the wrapper.
    for (const Bytes& wrapped : {deflated(png, DeflateStream::Gzip), ktzBytes(png)})
    {
        Image image;
        ASSERT_TRUE(load(image, wrapped));
        EXPECT_EQ(image.getFileType(), Image::Format::PNG);
        EXPECT_EQ(imagePixels(image), fixture.pixels);
    }
    Bytes brokenGzip = deflated(png, DeflateStream::Gzip);
    // Half of the stream is missing, so unpacking cannot reach its end; what was unpacked so far
    // must not pass for an image.
    brokenGzip.resize(brokenGzip.size() / 2);
    Image image;
    EXPECT_FALSE(load(image, brokenGzip));
}

TEST_F(ImageTest, RefusesBrokenAndOversizedPngs)
{
    PngFixture fixture;
    fixture.width = 20000;
    fixture.pixels.assign(20000 * 3, 7);
    const Bytes wide = encodePng(fixture);

    Image truncated;
    EXPECT_FALSE(load(truncated, Bytes(wide.begin(), wide.begin() + 100)));
    EXPECT_EQ(truncated.getData(), nullptr);

    // Above 16384 while no maximum texture size is gathered; a gathered size takes over.
    Image tooWide;
    EXPECT_FALSE(load(tooWide, wide));
    Image::setMaxTextureSize(32768);
    Image allowed;
    EXPECT_TRUE(load(allowed, wide));
    EXPECT_EQ(allowed.getDataLen(), 20000 * 3);
    // A gathered size can also lower the limit: a row of nine pixels is one too wide for 8.
    Image::setMaxTextureSize(8);
    PngFixture nine;
    nine.width = 9;
    nine.pixels.assign(27, 1);
    Image aboveGathered;
    EXPECT_FALSE(load(aboveGathered, encodePng(nine)));
}

// Sides within the texture limit may still ask for gigabytes: an 18-byte run-length TGA of
// 16384 x 16384 is refused by the pixel count its header gives, before anything is decoded, and a
// game may set that count.
TEST_F(ImageTest, ImagesOfTooManyPixelsAreRefusedBeforeDecoding)
{
    // Equal to the sides used below, so the texture limit lets them pass and the pixel count has
    // to do the refusing.
    Image::setMaxTextureSize(16384);
    {
        LogCapture log;
        Image huge;
        // 16384 * 16384 is 268435456 pixels, or 1 GiB at four bytes each. The log line checked
        // below shows that the count was the reason, not the empty payload.
        EXPECT_FALSE(load(huge, tgaFile(10, 16384, 16384, 32, 0, {})));
        EXPECT_EQ(huge.getData(), nullptr);
        EXPECT_TRUE(log.contains("16384 x 16384 is refused")) << log.text();
    }

    Image::setMaxPixels(100);
    auto png = [](int width) {
        PngFixture fixture;
        fixture.width = width;
        fixture.pixels.assign(size_t(width) * 3, 7);
        return encodePng(fixture);
    };
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool accepted;
    };
    // Exactly 100 pixels still pass; 101 and 110 do not. The TGA files have no payload, and the
    // accepted one shows that absent run-length data does not by itself fail a load.
    const Case cases[] = {
        {"TGA of 100 pixels", tgaFile(10, 10, 10, 32, 0, {}), true},
        {"TGA of 110 pixels", tgaFile(10, 11, 10, 32, 0, {}), false},
        {"PNG of 100 pixels", png(100), true},
        {"PNG of 101 pixels", png(101), false},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        Image image;
        EXPECT_EQ(load(image, c.bytes), c.accepted) << c.name;
        // The message must be there just when the image is refused, so a refusal for some other
        // reason fails the test too.
        EXPECT_EQ(log.contains("at most 100 pixels"), !c.accepted) << c.name << ": " << log.text();
    }
}

TEST_F(ImageTest, DecodesJpegWithinTolerance)
{
    Bytes rgb(16 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i += 3)
    {
        // The first half of the bytes is rows 0 to 7, the second half rows 8 to 15.
        const bool top = i < rgb.size() / 2;
        rgb[i] = top ? 200 : 30;
        rgb[i + 1] = top ? 40 : 160;
        rgb[i + 2] = top ? 90 : 220;
    }
    Image colour;
    ASSERT_TRUE(load(colour, encodeJpeg(16, 16, 3, rgb)));
    EXPECT_EQ(colour.getFileType(), Image::Format::JPG);
    EXPECT_EQ(colour.getRenderFormat(), PixelFormat::RGB888);
    EXPECT_FALSE(colour.hasPremultipliedAlpha());
    ASSERT_EQ(colour.getDataLen(), 16 * 16 * 3);
    const Bytes pixels = imagePixels(colour);
    // Rows 3 and 12 lie well away from the colour edge between rows 7 and 8, where JPEG blurs
    // most. Column 4 of row 3 is pixel 52, so its bytes start at 156.
    const size_t topSample = (3 * 16 + 4) * 3;
    const size_t bottomSample = (12 * 16 + 4) * 3;
    expectNear(Bytes(pixels.begin() + ssize_t(topSample), pixels.begin() + ssize_t(topSample) + 3),
               {200, 40, 90}, 8);
    expectNear(
        Bytes(pixels.begin() + ssize_t(bottomSample), pixels.begin() + ssize_t(bottomSample) + 3),
        {30, 160, 220}, 8);

    Image grey;
    ASSERT_TRUE(load(grey, encodeJpeg(8, 8, 1, Bytes(64, 120))));
    EXPECT_EQ(grey.getRenderFormat(), PixelFormat::I8);
    expectNear(imagePixels(grey), Bytes(64, 120), 3);

    Bytes broken = encodeJpeg(8, 8, 1, Bytes(64, 120));
    // Forty bytes end inside the header tables, before any picture data.
    broken.resize(40);
    Image truncated;
    EXPECT_FALSE(load(truncated, broken));
}

TEST_F(ImageTest, DecodesTiffPremultiplied)
{
    const Bytes straight = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
    const Bytes tiff = encodeTiff(2, 2, straight);
    Image image;
    ASSERT_TRUE(load(image, tiff));
    EXPECT_EQ(image.getFileType(), Image::Format::TIFF);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_TRUE(image.hasPremultipliedAlpha());
    // Green at alpha 128 drops from 255 to 128, and the pixel with alpha 0 loses its colour 10,
    // 20, 30 altogether.
    expectNear(imagePixels(image), {255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 255, 255, 0, 0, 0, 0}, 1);

    // The strip offset pointing past the end: the tags read, the pixels do not.
    Bytes unreadable = tiff;
    // The patching below reads low byte first, so the test stops here if libtiff wrote the file in
    // the other byte order.
    ASSERT_EQ(unreadable[0], 'I');
    // Bytes 4 to 7 give the place of the directory. It starts with a two-byte count, then come
    // entries of 12 bytes, each with its tag first and its value in the last four.
    const uint32_t directory = readLittleEndian(&unreadable[4], 4);
    const uint32_t entries = readLittleEndian(&unreadable[directory], 2);
    for (uint32_t i = 0; i < entries; ++i)
    {
        unsigned char* entry = &unreadable[directory + 2 + i * 12];
        if (readLittleEndian(entry, 2) == TIFFTAG_STRIPOFFSETS)
        {
            // These are the low bytes of the offset, so setting them moves it far beyond the end
            // of so small a file.
            entry[8] = entry[9] = entry[10] = 0xFF;
        }
    }
    Image broken;
    EXPECT_FALSE(load(broken, unreadable));
    EXPECT_EQ(broken.getData(), nullptr);

    // The same bytes loaded above; now both sides of 2 are over the limit.
    Image::setMaxTextureSize(1);
    Image tooLarge;
    EXPECT_FALSE(load(tooLarge, tiff));
}

TEST_F(ImageTest, DecodesWebpStraight)
{
    // The last alpha is 40 and not 0 because the lossless encoder may change colours under fully
    // transparent pixels, and the comparison below is exact.
    const Bytes rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 40};
    uint8_t* encoded = nullptr;
    // The 8 is the distance between rows in bytes, two pixels of four. A result of 0 means that
    // encoding failed.
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), 2, 2, 8, &encoded);
    ASSERT_GT(size, 0u);
    const Bytes webp(encoded, encoded + size);
    WebPFree(encoded);
    Image image;
    ASSERT_TRUE(load(image, webp));
    EXPECT_EQ(image.getFileType(), Image::Format::WEBP);
    EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
    EXPECT_FALSE(image.hasPremultipliedAlpha());
    EXPECT_EQ(imagePixels(image), rgba);
}

TEST_F(ImageTest, TgaRowsComeTopFirst)
{
    // Bottom row first in the file: blue, white; top row: red, green (BGRA).
    const Bytes bottomFirst = {255, 0, 0, 255, 255, 255, 255, 255, 0, 0, 255, 255, 0, 255, 0, 255};
    const Bytes topFirst = {0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255};
    const Bytes expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // The same pixels as bottomFirst, in three packets. A packet's first byte, with its high bit
    // clear, announces plain pixels and holds their number less one: 0x00 for one pixel, 0x01 for
    // two.
    const Bytes runLength = {0x00, 255, 0, 0,   255, 0x00, 255, 255, 255, 255,
                             0x01, 0,   0, 255, 255, 0,    255, 0,   255};
    struct Case
    {
        const char* name;
        Bytes file;
    };
    // In the descriptor, 8 is the number of alpha bits and 0x20 says that the top row comes first.
    // Without that bit the loader has to turn the rows over.
    const Case cases[] = {
        {"origin at the bottom", tgaFile(2, 2, 2, 32, 8, bottomFirst)},
        {"origin at the top", tgaFile(2, 2, 2, 32, 8 | 0x20, topFirst)},
        {"run-length", tgaFile(10, 2, 2, 32, 8, runLength)},
    };
    for (const Case& c : cases)
    {
        Image image;
        ASSERT_TRUE(load(image, c.file)) << c.name;
        EXPECT_EQ(image.getFileType(), Image::Format::TGA) << c.name;
        EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888) << c.name;
        EXPECT_FALSE(image.hasPremultipliedAlpha()) << c.name;
        EXPECT_EQ(imagePixels(image), expected) << c.name;
    }

    Image grey;
    // The descriptor of 0 puts the origin at the bottom, so 10 is the lower pixel and comes out
    // second.
    ASSERT_TRUE(load(grey, tgaFile(3, 1, 2, 8, 0, {10, 20})));
    EXPECT_EQ(grey.getRenderFormat(), PixelFormat::I8);
    EXPECT_EQ(imagePixels(grey), (Bytes{20, 10}));
    Image greyAlpha;
    EXPECT_FALSE(load(greyAlpha, tgaFile(3, 1, 1, 16, 0, {10, 20})));
}

TEST_F(ImageTest, SixteenBitTgaBecomesRGB5A1)
{
    // A1R5G5B5 words: opaque red, then green with the alpha bit clear.
    const Bytes words = {0x00, 0xFC, 0xE0, 0x03};
    auto converted = [](const Image& image) {
        uint16_t out[2];
        // Copied because the image holds plain bytes, which need not be aligned for 16-bit reads.
        memcpy(out, image.getData(), sizeof out);
        return std::vector<uint16_t>{out[0], out[1]};
    };
    Image withAlphaBit;
    ASSERT_TRUE(load(withAlphaBit, tgaFile(2, 2, 1, 16, 1, words)));
    EXPECT_EQ(withAlphaBit.getRenderFormat(), PixelFormat::RGB5A1);
    EXPECT_EQ(withAlphaBit.getBitPerPixel(), 16);
    EXPECT_FALSE(withAlphaBit.hasPremultipliedAlpha());
    // The alpha bit moves from the top to the bottom and the colours shift up by one. 0xFC00
    // becomes 0xF800 with the lowest bit set, 0xF801; 0x03E0 has no alpha and becomes 0x07C0.
    EXPECT_EQ(converted(withAlphaBit), (std::vector<uint16_t>{0xF801, 0x07C0}));

    // No attribute bits in the descriptor: every pixel is opaque.
    Image withoutAlphaBit;
    ASSERT_TRUE(load(withoutAlphaBit, tgaFile(2, 2, 1, 16, 0, words)));
    // The same green word now ends in 1, since its clear top bit no longer counts as alpha.
    EXPECT_EQ(converted(withoutAlphaBit), (std::vector<uint16_t>{0xF801, 0x07C1}));
}

TEST_F(ImageTest, RawDataChecksItsSides)
{
    const Bytes pixels(2 * 3 * 4, 9);
    struct Case
    {
        int width;
        int height;
        ssize_t length;
        bool accepted;
    };
    // -2 times -3 is 6 pixels again and would match 24 bytes, so the sides must be checked one by
    // one and not only by their product. 23 is one byte short of 2 * 3 * 4.
    const Case cases[] = {
        {2, 3, 24, true},    {0, 3, 24, false}, {2, 0, 24, false},
        {-2, -3, 24, false}, {2, 3, 23, false}, {20000, 1, 24, false},
    };
    for (const Case& c : cases)
    {
        Image image;
        EXPECT_EQ(image.initWithRawData(pixels.data(), c.length, c.width, c.height, 8, true),
                  c.accepted)
            << c.width << " x " << c.height << ", " << c.length << " bytes";
        if (c.accepted)
        {
            EXPECT_EQ(imagePixels(image), pixels);
            EXPECT_EQ(image.getRenderFormat(), PixelFormat::RGBA8888);
            EXPECT_TRUE(image.hasPremultipliedAlpha());
        }
        else
        {
            EXPECT_EQ(image.getData(), nullptr);
        }
    }
}

TEST_F(ImageTest, LoadsAFileByPath)
{
    PngFixture fixture;
    fixture.pixels = {1, 2, 3};
    const Bytes png = encodePng(fixture);
    const std::string path = writeTemporaryFile("file.png", std::string(png.begin(), png.end()));
    Image image;
    EXPECT_TRUE(image.initWithImageFile(path));
    EXPECT_EQ(image.getFilePath(), path);
    EXPECT_EQ(imagePixels(image), fixture.pixels);
    // Removing the file also sets up the next step, which loads the same path and must find
    // nothing there.
    unlink(path.c_str());

    // A missing file is the image's to report; one the file reader refused has the reader's line
    // alone.
    {
        LogCapture logs;
        Image missing;
        EXPECT_FALSE(missing.initWithImageFile(path));
        EXPECT_TRUE(logs.contains("Image: cannot read " + path)) << logs.text();
    }
    // A named pipe now takes the place of the file. Opening one for reading normally waits for a
    // writer, so a reader that did not refuse it could hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
        LogCapture logs;
        Image planted;
        EXPECT_FALSE(planted.initWithImageFile(path));
        EXPECT_EQ(logs.count("refused"), 1) << logs.text();
        EXPECT_FALSE(logs.contains("cannot read")) << logs.text();
    }
    unlink(path.c_str());
}

TEST_F(ImageTest, EveryBrokenKindIsLoggedAndRefused)
{
    PngFixture fixture;
    fixture.width = 4;
    fixture.height = 4;
    fixture.pixels.assign(4 * 4 * 3, 9);
    const Bytes png = encodePng(fixture);
    // The size field of 30 counts what follows the first 8 bytes, and the resize to 38 makes it
    // true. The outer frame therefore fits, and only the filler after the chunk name is bad.
    Bytes corruptWebp = {'R', 'I', 'F', 'F', 30, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L'};
    corruptWebp.resize(38, 0xA5);
    struct Case
    {
        const char* name;
        Bytes bytes;
        Image::Format kind;
        const char* logged;
    };
    // The 40 bytes of PNG cover the 8-byte signature and the 25-byte header chunk, then break off
    // at the start of the next chunk.
    const Case cases[] = {
        {"truncated PNG", Bytes(png.begin(), png.begin() + 40), Image::Format::PNG,
         "the PNG data could not be decoded"},
        {"five JPEG bytes",
         {0xFF, 0xD8, 0xFF, 0xE0, 0x00},
         Image::Format::JPG,
         "the JPEG data could not be decoded"},
        {"TIFF header alone",
         {'I', 'I', 0x2A, 0x00, 0xFF, 0xFF, 0xFF, 0x00},
         Image::Format::TIFF,
         "the TIFF data could not be decoded"},
        {"WebP of garbage", corruptWebp, Image::Format::WEBP, "the WebP data could not be decoded"},
        {"matching nothing",
         {1, 2, 3, 4, 5, 6, 7, 8},
         Image::Format::UNRECOGNIZED,
         "unrecognised image data"},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case, so a line logged by an earlier case cannot satisfy this
        // one.
        LogCapture logs;
        Image image;
        EXPECT_FALSE(load(image, c.bytes)) << c.name;
        EXPECT_EQ(image.getFileType(), c.kind) << c.name;
        EXPECT_EQ(image.getData(), nullptr) << c.name;
        EXPECT_TRUE(logs.contains(c.logged)) << c.name << ": " << logs.text();
    }
}
