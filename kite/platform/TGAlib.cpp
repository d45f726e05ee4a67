/*
 * Turns the bytes of a TGA file into pixel rows in memory, with red first and the bottom row
 * first. tgaLoadBuffer drives the steps: header, type and depth checks, allocation, decoding, then
 * a flip if the rows came top-first. The sizes are worked out from the header fields in the
 * record, so the header must be loaded before anything touches pixels. Past the null check, a
 * failure still returns a record, which the caller must destroy.
 */
#include "kite/platform/TGAlib.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kite {

namespace {

constexpr ssize_t HEADER_SIZE = 18;

size_t bytesPerPixel(const TGAImage* info)
{
    return info->pixelDepth / 8;
}

size_t rowSize(const TGAImage* info)
{
    // Rows are packed without padding: 5 pixels of 24 bits take 15 bytes.
    return bytesPerPixel(info) * size_t(info->width);
}

size_t imageSize(const TGAImage* info)
{
    return rowSize(info) * size_t(info->height);
}

// TGA stores blue first; the engine wants red first with alpha last.
void swapRedAndBlue(unsigned char* pixel, size_t pixelSize)
{
    // Pixels of one or two bytes have no separate colour bytes to swap and stay as stored.
    if (pixelSize >= 3)
    {
        std::swap(pixel[0], pixel[2]);
    }
}

bool isSupportedDepth(uint8_t depth)
{
    return depth == 8 || depth == 16 || depth == 24 || depth == 32;
}

// Packets of pixels: a header byte (bit 7 set for a run of one repeated pixel, low bits the count
// minus one), then one pixel for a run or count pixels for a raw packet. Pixels the buffer cannot
// supply stay 0.
void decodeRunLength(const unsigned char* buffer, ssize_t length, TGAImage* info)
{
    const size_t pixelSize = bytesPerPixel(info);
    const size_t total = size_t(info->width) * size_t(info->height);
    const size_t end = size_t(length);
    size_t position = HEADER_SIZE;
    size_t remaining = 0;
    bool run = false;
    unsigned char pixel[4] = {};
    auto readPixel = [&]() {
        // A pixel cut short by the end of the buffer is not read at all, which ends the decoding.
        if (position + pixelSize > end)
        {
            return false;
        }
        memcpy(pixel, buffer + position, pixelSize);
        position += pixelSize;
        swapRedAndBlue(pixel, pixelSize);
        return true;
    };

    // Counts output pixels rather than packets, so a packet may cross row ends, and one that
    // claims more pixels than the image has left is cut off at the last pixel.
    for (size_t i = 0; i < total; ++i)
    {
        if (remaining == 0)
        {
            if (position >= end)
            {
                return;
            }
            const unsigned char header = buffer[position++];
            run = (header & 0x80) != 0;
            // Header 0x82 is a run of 2 + 1 = 3 pixels from one stored pixel; 0x02 is three pixels
            // stored one by one.
            remaining = size_t(header & 0x7F) + 1;
            // The first pixel of either kind of packet is read here; the branch below reads only
            // the later pixels of a raw packet.
            if (!readPixel())
            {
                return;
            }
        }
        else if (!run && !readPixel())
        {
            return;
        }
        --remaining;
        memcpy(info->imageData + i * pixelSize, pixel, pixelSize);
    }
}

} // namespace

bool tgaLoadHeader(const unsigned char* buffer, ssize_t length, TGAImage* info)
{
    if (!buffer || length < HEADER_SIZE)
    {
        return false;
    }
    info->type = buffer[2];
    // The low byte comes first: 0x40, 0x01 gives 64 + 256 = 320.
    info->width = buffer[12] | (buffer[13] << 8);
    info->height = buffer[14] | (buffer[15] << 8);
    info->pixelDepth = buffer[16];
    info->attributeBits = buffer[17] & 0x0F;
    info->flipped = (buffer[17] & 0x20) ? 1 : 0;
    return true;
}

bool tgaLoadImageData(const unsigned char* buffer, ssize_t length, TGAImage* info)
{
    // Needs the header fields filled in and `imageData` already allocated to this size.
    const size_t size = imageSize(info);
    // The header test comes first so that the subtraction cannot go negative and turn into a huge
    // unsigned size.
    if (length < HEADER_SIZE || size_t(length - HEADER_SIZE) < size)
    {
        return false;
    }
    memcpy(info->imageData, buffer + HEADER_SIZE, size);
    const size_t pixelSize = bytesPerPixel(info);
    if (pixelSize >= 3)
    {
        for (size_t i = 0; i < size; i += pixelSize)
        {
            swapRedAndBlue(info->imageData + i, pixelSize);
        }
    }
    return true;
}

bool tgaReverseRows(TGAImage* info)
{
    const size_t row = rowSize(info);
    // malloc may return null for zero bytes, so at least one is requested and null means only
    // failure.
    unsigned char* spare = static_cast<unsigned char*>(malloc(std::max<size_t>(row, 1)));
    if (!spare)
    {
        return false;
    }
    // Swaps rows from the outside in; with 5 rows, 0 and 4 then 1 and 3 trade places and row 2
    // stays.
    for (int y = 0; y < info->height / 2; ++y)
    {
        unsigned char* top = info->imageData + size_t(y) * row;
        unsigned char* bottom = info->imageData + size_t(info->height - 1 - y) * row;
        memcpy(spare, top, row);
        memcpy(top, bottom, row);
        memcpy(bottom, spare, row);
    }
    free(spare);
    return true;
}

void tgaFlipImage(TGAImage* info)
{
    // On failure `flipped` stays 1, which is how tgaLoadBuffer notices.
    if (tgaReverseRows(info))
    {
        info->flipped = 0;
    }
}

TGAImage* tgaLoadBuffer(const unsigned char* buffer, ssize_t length)
{
    if (!buffer)
    {
        return nullptr;
    }
    auto* info = new TGAImage();
    if (!tgaLoadHeader(buffer, length, info))
    {
        info->status = TGAImage::OUT_OF_MEMORY;
        return info;
    }
    if (info->type == 1)
    {
        info->status = TGAImage::INDEXED_COLOUR;
        return info;
    }
    if ((info->type != 2 && info->type != 3 && info->type != 10)
        || !isSupportedDepth(info->pixelDepth))
    {
        info->status = TGAImage::UNSUPPORTED_TYPE;
        return info;
    }
    // A header alone must not be able to ask for gigabytes.
    if (!Image::isSizeAcceptable(info->width, info->height)
        || !(info->imageData = static_cast<unsigned char*>(calloc(imageSize(info), 1))))
    {
        info->status = TGAImage::OUT_OF_MEMORY;
        return info;
    }
    if (info->type == 10)
    {
        decodeRunLength(buffer, length, info);
    }
    else if (!tgaLoadImageData(buffer, length, info))
    {
        info->status = TGAImage::READ_ERROR;
        return info;
    }
    info->status = TGAImage::OK;
    if (info->flipped)
    {
        tgaFlipImage(info);
        if (info->flipped)
        {
            info->status = TGAImage::OUT_OF_MEMORY;
        }
    }
    return info;
}

TGAImage* tgaLoad(const std::string& fileName)
{
    Data bytes = FileUtils::getInstance()->getDataFromFile(fileName);
    if (bytes.isNull())
    {
        return nullptr;
    }
    // The pixels are copied into the record, so the file's bytes can go when this returns.
    return tgaLoadBuffer(bytes.getBytes(), bytes.getSize());
}

void tgaDestroy(TGAImage* info)
{
    if (info)
    {
        // The pixels come from calloc and the record from new, hence the two ways of release. A
        // record that failed before allocation has null pixels, which free accepts.
        free(info->imageData);
        delete info;
    }
}

} // namespace kite
