/*
 * Gives picture tests real files to load: it encodes PNGs from a colour function and writes them
 * into a temporary folder. PictureFolder replaces the FileUtils singleton with a fresh one rooted
 * in that folder and drops it again at the end, so only one should be alive at a time. Its write
 * methods join folder path and name as they are, adding no separator.
 */
#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/platform/linux/FileUtilsLinux.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/platform/ImageFixtures.h"
#include "tests/scene/PixelColours.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kite::test {

constexpr std::uint32_t kOpaqueRed = 0xFF0000FFu;

// Writes an opaque RGBA PNG to `path`; `colour` gives pixel (x, y), y counted from the top row, as
// 0xRRGGBBAA.
inline void writePngFile(const std::string& path, int width, int height,
                         const std::function<std::uint32_t(int x, int y)>& colour)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The top byte is red: 0x11223344 is stored as 0x11, 0x22, 0x33, 0x44. Rows are
            // appended top first, so y has to be the outer loop.
            const std::uint32_t c = colour(x, y);
            png.pixels.insert(png.pixels.end(),
                              {static_cast<unsigned char>(c >> 24),
                               static_cast<unsigned char>(c >> 16),
                               static_cast<unsigned char>(c >> 8), static_cast<unsigned char>(c)});
        }
    const Bytes bytes = encodePng(png);
    // Built from a range, so zero bytes inside the PNG do not cut the string short.
    writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// A resource folder that FileUtils resolves relative names in, for as long as it lives.
class PictureFolder
{
public:
    PictureFolder()
    {
        // Any earlier instance is dropped first, so the root path is set on a new one. The cast is
        // unchecked and relies on the Linux FileUtils.
        FileUtils::destroyInstance();
        static_cast<FileUtilsLinux*>(FileUtils::getInstance())->setResourceRootPath(_folder.path());
    }
    // The body runs before _folder is destroyed, so the singleton is gone before the folder it was
    // pointed at.
    ~PictureFolder() { FileUtils::destroyInstance(); }

    void writePng(const std::string& name, int width, int height,
                  const std::function<std::uint32_t(int x, int y)>& colour) const
    {
        writePngFile(_folder.path() + name, width, height, colour);
    }

    void writeSolidPng(const std::string& name, int width, int height, std::uint32_t colour) const
    {
        writePng(name, width, height, [colour](int, int) { return colour; });
    }

    void writeText(const std::string& name, const std::string& text) const
    {
        writeFile(_folder.path() + name, text);
    }

private:
    TempFolder _folder;
};

} // namespace kite::test
