/*
 * Builds the input of the tile map tests: PNG tilesets written to a temporary folder, and map
 * files as XML text. The XML helpers nest: layerData encodes the cells, layerXml wraps that in a
 * layer, tilesetXml describes an image, and mapXml encloses the joined pieces. Text is inserted
 * without escaping and sizes aren't compared with the number of GIDs, so callers keep both
 * consistent.
 */
#pragma once

#include "kite/platform/Image.h"
#include "tests/support/Base64Text.h"
#include "tests/support/TemporaryPath.h"
#include "tests/support/Deflated.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kite::test {

// Colours as 0xRRGGBBAA.
constexpr uint32_t kRed = 0xFF0000FFu;
constexpr uint32_t kGreen = 0x00FF00FFu;
constexpr uint32_t kBlue = 0x0000FFFFu;
constexpr uint32_t kYellow = 0xFFFF00FFu;
constexpr uint32_t kMagenta = 0xFF00FFFFu;
constexpr uint32_t kCyan = 0x00FFFFFFu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Alpha is zero here, unlike kOpaqueBlackRGB, so whatever lies behind such a pixel shows through.
constexpr uint32_t kClear = 0x00000000u;
// What an empty place of a frame shows.
constexpr uint32_t kOpaqueBlackRGB = 0x000000FFu;

// A fresh folder of the test run's temporary folder, with a trailing slash.
inline std::string tileMapFolder(const std::string& name)
{
    const std::string folder = temporaryPath("tmx-" + name) + "/";
    mkdir(folder.c_str(), 0755);
    return folder;
}

// Writes an RGBA PNG whose pixel (x, y), row 0 at the top, is pixel(x, y).
inline void writePng(const std::string& path, int width, int height,
                     const std::function<uint32_t(int, int)>& pixel)
{
    // The rows are appended from the top and each row from the left, four bytes a pixel, which is
    // the layout the raw data is read in.
    std::vector<unsigned char> bytes;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Shifting takes the bytes out in the order red, green, blue, alpha on any host:
            // 0xFFFF00FF becomes FF FF 00 FF. Copying the integer's memory would reverse them on a
            // little-endian machine.
            const uint32_t p = pixel(x, y);
            bytes.insert(bytes.end(),
                         {static_cast<unsigned char>(p >> 24), static_cast<unsigned char>(p >> 16),
                          static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)});
        }
    Image image;
    image.initWithRawData(bytes.data(), ssize_t(bytes.size()), width, height, 8);
    image.saveToFile(path, false);
}

// A tileset image of one row of solid tiles, the first tile of colours[0] and so on.
inline void writeSolidTileset(const std::string& path, int tileWidth, int tileHeight,
                              const std::vector<uint32_t>& colours)
{
    // The width is a whole number of tiles, so x / tileWidth stays within the colours: with three
    // tiles of 8, x runs to 23 and picks index 2 at most.
    writePng(path, tileWidth * int(colours.size()), tileHeight,
             [&](int x, int) { return colours[size_t(x / tileWidth)]; });
}

inline std::string base64(const std::vector<unsigned char>& bytes)
{
    return base64Text(bytes);
}

// Encoded TMX layer data stores each cell as four bytes, lowest first. A GID of 0x80000005, tile 5
// with its top flag set, becomes 05 00 00 80, so the flags travel in the last byte.
inline std::vector<unsigned char> littleEndian(const std::vector<uint32_t>& gids)
{
    std::vector<unsigned char> bytes;
    for (uint32_t gid : gids)
        bytes.insert(bytes.end(),
                     {static_cast<unsigned char>(gid), static_cast<unsigned char>(gid >> 8),
                      static_cast<unsigned char>(gid >> 16),
                      static_cast<unsigned char>(gid >> 24)});
    return bytes;
}

// XmlTiles writes one element per cell. The other three share the same little-endian bytes and
// base64 text, and differ only in whether and how the bytes are compressed before encoding.
enum class LayerFormat
{
    XmlTiles,
    Base64,
    Zlib,
    Gzip,
};

// The "data" element of a layer holding the GIDs in the format.
inline std::string layerData(const std::vector<uint32_t>& gids, LayerFormat format)
{
    switch (format)
    {
    case LayerFormat::XmlTiles:
    {
        std::string text = "<data>";
        // GIDs are written as unsigned decimals, flags included: 0x80000005 appears as 2147483653.
        for (uint32_t gid : gids)
            text += "<tile gid=\"" + std::to_string(gid) + "\"/>";
        return text + "</data>";
    }
    case LayerFormat::Base64:
        return "<data encoding=\"base64\">" + base64(littleEndian(gids)) + "</data>";
    case LayerFormat::Zlib:
        return "<data encoding=\"base64\" compression=\"zlib\">"
               + base64(deflated(littleEndian(gids), DeflateStream::Zlib)) + "</data>";
    case LayerFormat::Gzip:
        return "<data encoding=\"base64\" compression=\"gzip\">"
               + base64(deflated(littleEndian(gids), DeflateStream::Gzip)) + "</data>";
    }
    // Each enumerator returns above; this gives the function a value for anything else cast to the
    // enum.
    return {};
}

// The extra text lands inside the opening tag right after the height, so it must begin with a
// space, as in " visible=\"0\"". The GIDs run row by row from the top and should number width *
// height.
inline std::string layerXml(const std::string& name, int width, int height,
                            const std::vector<uint32_t>& gids,
                            LayerFormat format = LayerFormat::Base64, const std::string& extra = "")
{
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\""
           + std::to_string(height) + "\"" + extra + ">" + layerData(gids, format) + "</layer>";
}

inline std::string tilesetXml(int firstGid, int tileWidth, int tileHeight, const std::string& image,
                              const std::string& extra = "")
{
    return "<tileset name=\"tiles\" firstgid=\"" + std::to_string(firstGid) + "\" tilewidth=\""
           + std::to_string(tileWidth) + "\" tileheight=\"" + std::to_string(tileHeight) + "\""
           + extra + "><image source=\"" + image + "\"/></tileset>";
}

// Width and height count cells, while the tile sizes are in pixels. The body is inserted as given,
// so the order of its layers is the order in the map.
inline std::string mapXml(const std::string& orientation, int width, int height, int tileWidth,
                          int tileHeight, const std::string& body)
{
    return "<?xml version=\"1.0\"?><map version=\"1.0\" orientation=\"" + orientation
           + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height)
           + "\" tilewidth=\"" + std::to_string(tileWidth) + "\" tileheight=\""
           + std::to_string(tileHeight) + "\">" + body + "</map>";
}

} // namespace kite::test
