#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/platform/GL.h"
#include "kite/platform/GLCallCounter.h"
#include "kite/platform/GLDispatch.h"
#include "kite/platform/Image.h"
#include "kite/platform/linux/FileUtilsLinux.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "tests/platform/FileUtilsFixture.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/support/HeadlessGL.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0x00FF00FFu;
constexpr std::uint32_t kBlue = 0x0000FFFFu;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kBlack = 0x000000FFu;

// The picture sprite tests draw: 16 x 16 pixels in four 8 x 8 quadrants, red top left, green top
// right, blue bottom left, white bottom right, all opaque.
inline std::vector<unsigned char> quadrantPixels()
{
    std::vector<unsigned char> pixels;
    for (int row = 0; row < 16; ++row)
    {
        for (int column = 0; column < 16; ++column)
        {
            const bool top = row < 8;
            const bool left = column < 8;
            std::uint32_t rgba = top ? (left ? kRed : kGreen) : (left ? kBlue : kWhite);
            pixels.insert(pixels.end(), {static_cast<unsigned char>(rgba >> 24),
                                         static_cast<unsigned char>(rgba >> 16),
                                         static_cast<unsigned char>(rgba >> 8),
                                         static_cast<unsigned char>(rgba)});
        }
    }
    return pixels;
}

// A pixel frame (the 64 x 48 headless view under a pixel projection, one unit per pixel, origin
// bottom left) of the fixture it is built on, and a resource root holding "quadrants.png" (the
// picture above, saved by the engine).
template <typename PixelFrame>
class SpriteFixtureOn : public PixelFrame
{
protected:
    static constexpr const char* kPicture = "quadrants.png";

    void SetUp() override
    {
        PixelFrame::SetUp();
        ASSERT_FALSE(folder.path().empty());
        FileUtils::destroyInstance();
        static_cast<FileUtilsLinux*>(FileUtils::getInstance())->setResourceRootPath(folder.path());

        std::vector<unsigned char> pixels = quadrantPixels();
        auto* image = new Image();
        ASSERT_TRUE(
            image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 16, 16, 8));
        ASSERT_TRUE(image->saveToFile(folder.path() + kPicture, false));
        image->release();
    }

    void TearDown() override
    {
        PixelFrame::TearDown();
        FileUtils::destroyInstance();
    }

    TempFolder folder;
};

// Sprites drawn with no Director.
using SpriteFixture = SpriteFixtureOn<PixelFrameFixture>;

} // namespace kite::test
