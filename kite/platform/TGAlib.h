#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

namespace kite {

// One TGA file, uncompressed or run-length encoded. Rows are kept bottom-first, as in a TGA file
// with its origin at the bottom; the tile-map atlas reads its index map by position in that order.
struct TGAImage
{
    enum Status
    {
        OK = 0,
        FILE_OPEN_ERROR = 1,
        READ_ERROR = 2,
        INDEXED_COLOUR = 3,
        OUT_OF_MEMORY = 4,
        UNSUPPORTED_TYPE = 5,
    };

    int status = OK;
    uint8_t type = 0;
    uint8_t pixelDepth = 0;
    // Read as unsigned 16-bit; a side of 0 or above the image size limit is refused.
    int width = 0;
    int height = 0;
    unsigned char* imageData = nullptr;
    // 1 while the rows are still top-first.
    int flipped = 0;
    // The descriptor's attribute (alpha) bits per pixel.
    uint8_t attributeBits = 0;
};

bool tgaLoadHeader(const unsigned char* buffer, ssize_t length, TGAImage* info);
bool tgaLoadImageData(const unsigned char* buffer, ssize_t length, TGAImage* info);
// Reverses the row order in place; false, leaving the rows as they were, when no row buffer
// could be allocated.
bool tgaReverseRows(TGAImage* info);
// Turns top-first rows bottom-first and clears flipped.
void tgaFlipImage(TGAImage* info);
// A new record (released with tgaDestroy), or null for a null buffer; failures are in its status.
TGAImage* tgaLoadBuffer(const unsigned char* buffer, ssize_t length);
// Reads the file at the path as given; null when it cannot be read.
TGAImage* tgaLoad(const std::string& fileName);
void tgaDestroy(TGAImage* info);

} // namespace kite
