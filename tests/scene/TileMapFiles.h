#pragma once

#include "tests/platform/ImageFixtures.h"
#include "tests/support/TemporaryPath.h"

#include <fstream>
#include <string>

namespace kite::test {

// The tile map of the tests, written to temporary files: a 32 x 32 tile picture of four 16 x 16
// tiles (0 red, 1 green, 2 blue, 3 white; left to right, top to bottom) and a 4 x 2 map with
// tile 1 at (0, 0), 2 at (3, 0) and 3 at (1, 1). On the 64 x 48 view the map draws green at
// (8, 8), blue at (56, 8), white at (24, 24) and nothing at (40, 8).
struct TileMapFiles
{
    std::string tiles = temporaryPath("tiles.png");
    std::string map = temporaryPath("map.tga");

    TileMapFiles()
    {
        save(tiles, tilePicture(32, 16));
        // Cells of a map, bottom row first, each stored blue, green, red.
        Bytes cells(4 * 2 * 3, 0);
        auto setRed = [&](int x, int y, unsigned char red) { cells[(x + y * 4) * 3 + 2] = red; };
        setRed(0, 0, 1);
        setRed(3, 0, 2);
        setRed(1, 1, 3);
        save(map, tgaFile(2, 4, 2, 24, 0, cells));
    }

    // A square picture of four tiles of the given side in red, green, blue and white, repeated
    // to fill `side`.
    static Bytes tilePicture(int side, int tile)
    {
        PngFixture png;
        png.width = side;
        png.height = side;
        const unsigned char colours[4][3] = {
            {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (int y = 0; y < side; ++y)
        {
            for (int x = 0; x < side; ++x)
            {
                const int index = (x / tile) % 2 + ((y / tile) % 2) * 2;
                png.pixels.insert(png.pixels.end(), colours[index], colours[index] + 3);
            }
        }
        return encodePng(png);
    }

    static void save(const std::string& path, const Bytes& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
};

} // namespace kite::test
