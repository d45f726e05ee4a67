/*
 * Builds TGA files in memory, loads them and checks the status, some header fields and the decoded
 * bytes. Colour pixels are expected in red, green, blue order, with alpha last at 32 bits, and
 * with the bottom row first whichever row the file starts with. A refused file still gives a
 * record, whose status tells the reason, so the tests look at the status before the pixels.
 */
#include "kite/platform/TGAlib.h"

#include "tests/platform/ImageFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kite;

namespace {

using test::Bytes;
using test::tgaFile;
using Record = std::unique_ptr<TGAImage, decltype(&tgaDestroy)>;

// The result owns the loaded record, so tgaDestroy also frees the records of failed loads.
Record load(const Bytes& bytes)
{
    return Record(tgaLoadBuffer(bytes.data(), ssize_t(bytes.size())), tgaDestroy);
}

Bytes pixels(const Record& record)
{
    // Depth counts bits, so a 2 x 2 image at 32 bits holds 2 * 2 * 4 = 16 bytes.
    const size_t size = size_t(record->width) * size_t(record->height) * (record->pixelDepth / 8);
    return Bytes(record->imageData, record->imageData + size);
}

// 2 x 2 BGRA pixels, bottom row first.
const Bytes BGRA_2X2 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

} // namespace

TEST(TGAlib, HeaderAndTypeFailuresSetTheStatus)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int status;
    };
    // A TGA header takes 18 bytes, so 17 is the longest input that still ends inside it.
    const Case cases[] = {
        {"3 bytes", {0, 0, 2}, TGAImage::OUT_OF_MEMORY},
        {"17 bytes", Bytes(17, 0), TGAImage::OUT_OF_MEMORY},
        {"colour-mapped", tgaFile(1, 2, 2, 8, 0, Bytes(4)), TGAImage::INDEXED_COLOUR},
        {"type 9", tgaFile(9, 2, 2, 8, 0, Bytes(4)), TGAImage::UNSUPPORTED_TYPE},
        {"depth 0", tgaFile(2, 2, 2, 0, 0, Bytes(4)), TGAImage::UNSUPPORTED_TYPE},
        {"depth 15", tgaFile(2, 2, 2, 15, 0, Bytes(8)), TGAImage::UNSUPPORTED_TYPE},
        {"width 0", tgaFile(2, 0, 2, 32, 0, {}), TGAImage::OUT_OF_MEMORY},
        // Above the largest accepted side: refused before any pixels are allocated.
        {"width 40000", tgaFile(2, 40000, 40000, 32, 0, {}), TGAImage::OUT_OF_MEMORY},
        {"raw data one byte short",
         tgaFile(2, 2, 2, 32, 0, Bytes(BGRA_2X2.begin(), BGRA_2X2.end() - 1)),
         TGAImage::READ_ERROR},
    };
    for (const Case& c : cases)
    {
        Record record = load(c.bytes);
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->status, c.status) << c.name;
    }
    // A null buffer gives no record at all, unlike the failures above.
    EXPECT_EQ(tgaLoadBuffer(nullptr, 10), nullptr);
}

TEST(TGAlib, RawTrueColourSwapsRedAndBlue)
{
    Record record = load(tgaFile(2, 2, 2, 32, 8, BGRA_2X2));
    ASSERT_EQ(record->status, TGAImage::OK);
    EXPECT_EQ(record->width, 2);
    EXPECT_EQ(record->height, 2);
    EXPECT_EQ(record->attributeBits, 8);
    // The first and third byte of each pixel change places and the alpha stays: 1, 2, 3, 4 becomes
    // 3, 2, 1, 4.
    EXPECT_EQ(pixels(record), (Bytes{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}));

    Record rgb = load(tgaFile(2, 1, 1, 24, 0, {10, 20, 30}));
    ASSERT_EQ(rgb->status, TGAImage::OK);
    EXPECT_EQ(pixels(rgb), (Bytes{30, 20, 10}));

    // Grey has one byte per pixel, so there is nothing to swap.
    Record grey = load(tgaFile(3, 2, 2, 8, 0, {1, 2, 3, 4}));
    ASSERT_EQ(grey->status, TGAImage::OK);
    EXPECT_EQ(pixels(grey), (Bytes{1, 2, 3, 4}));
}

TEST(TGAlib, TopOriginFilesAreStoredBottomFirst)
{
    // The same picture, written once from the top row and once from the bottom row.
    const Bytes topFirst = {9, 10, 11, 12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8};
    // Bit 0x20 of the descriptor marks a file whose first row is the top one.
    Record fromTop = load(tgaFile(2, 2, 2, 32, 0x20, topFirst));
    Record fromBottom = load(tgaFile(2, 2, 2, 32, 0, BGRA_2X2));
    ASSERT_EQ(fromTop->status, TGAImage::OK);
    // The stored rows are already bottom first, and flipped reads 0 for them.
    EXPECT_EQ(fromTop->flipped, 0);
    EXPECT_EQ(pixels(fromTop), pixels(fromBottom));
}

TEST(TGAlib, RunLengthPackets)
{
    // A run of four, then (3 x 2 image) a raw packet of two.
    Record record = load(tgaFile(10, 3, 2, 24, 0, {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(record->status, TGAImage::OK);
    // 0x83 has the high bit set, so it is a run of 3 + 1 = 4 pixels, which passes the end of the
    // 3-pixel row; 0x01 is a raw packet of 1 + 1 = 2.
    EXPECT_EQ(pixels(record), (Bytes{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4, 9, 8, 7}));

    // Data that ends early leaves the remaining pixels 0.
    Record truncated = load(tgaFile(10, 2, 2, 8, 0, {0x81, 7, 0x01, 8}));
    ASSERT_EQ(truncated->status, TGAImage::OK);
    // 0x81 repeats the 7 twice; 0x01 promises two raw pixels but only the 8 follows, and the load
    // still counts as OK.
    EXPECT_EQ(pixels(truncated), (Bytes{7, 7, 8, 0}));
}
