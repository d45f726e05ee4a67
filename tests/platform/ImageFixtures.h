/*
 * Builds PNG and TGA files in memory for the image tests and reads back the pixels a loaded image
 * holds. A PngFixture describes the picture and encodePng runs it through libpng, which hands its
 * output back in pieces through appendPngBytes. tgaFile writes the header by hand and takes the
 * payload as it comes, so a test can pair a header with too little data or none.
 */
#pragma once

// Small image files written by the tests themselves.

#include "kite/platform/Image.h"
#include "tests/support/TemporaryPath.h"

#include <png.h>

#include <algorithm>
#include <vector>

namespace kite::test {

using Bytes = std::vector<unsigned char>;

struct PngFixture
{
    int width = 1;
    int height = 1;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    // The length must be height times the packed row size, since encodePng derives the row size
    // from it: eight 1-bit pixels are one byte.
    Bytes pixels; // packed rows, top first
    std::vector<png_color> palette;
    Bytes transparency; // tRNS alpha per palette entry
};

// libpng may call this many times for one file, so each piece goes at the end of the vector given
// to png_set_write_fn.
inline void appendPngBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline Bytes encodePng(const PngFixture& fixture)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendPngBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(fixture.width), png_uint_32(fixture.height),
                 fixture.bitDepth, fixture.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!fixture.palette.empty())
    {
        png_set_PLTE(png, info, fixture.palette.data(), int(fixture.palette.size()));
    }
    if (!fixture.transparency.empty())
    {
        png_set_tRNS(png, info, fixture.transparency.data(), int(fixture.transparency.size()),
                     nullptr);
    }
    png_write_info(png, info);
    // Height must not be zero here. Dividing the data serves packed and 16-bit rows alike: 12
    // bytes over 2 rows give 6 a row.
    const size_t rowBytes = fixture.pixels.size() / size_t(fixture.height);
    for (int y = 0; y < fixture.height; ++y)
    {
        png_write_row(png, fixture.pixels.data() + size_t(y) * rowBytes);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A TGA file: the 18-byte header (image type, sides, bits per pixel, descriptor) and the payload as
// given.
inline Bytes tgaFile(unsigned char type, int width, int height, unsigned char depth,
                     unsigned char descriptor, const Bytes& payload)
{
    Bytes bytes(18 + payload.size(), 0);
    bytes[2] = type;
    // Both sides are stored as 16 bits, low byte first: 16384 becomes 0x00, 0x40.
    bytes[12] = static_cast<unsigned char>(width);
    bytes[13] = static_cast<unsigned char>(width >> 8);
    bytes[14] = static_cast<unsigned char>(height);
    bytes[15] = static_cast<unsigned char>(height >> 8);
    bytes[16] = depth;
    bytes[17] = descriptor;
    std::copy(payload.begin(), payload.end(), bytes.begin() + 18);
    return bytes;
}

// The decoded pixels of an image, as it holds them.
inline Bytes imagePixels(const Image& image)
{
    return Bytes(image.getData(), image.getData() + image.getDataLen());
}

} // namespace kite::test
