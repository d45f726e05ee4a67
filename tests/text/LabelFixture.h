#pragma once

#include "kite/platform/GLCallCounter.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/SystemFonts.h"
#include "tests/text/TextCaches.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kite::test {

// Nodes drawn on the 64 x 48 headless view under a pixel projection, with no Director, and in the
// resource root
// "blocks.fnt": a bitmap font of opaque white blocks with exact metrics (line height 20).
// Layout letters A-D and the CJK letters U+4E00 and U+4E8C are 10 x 20 blocks advancing 10; the
// space advances 10 and shows nothing; H is an 8 x 12 block drawn 1 right of the pen and 4 below
// the line top, advancing 10; I is 4 x 12, 2 right of the pen, 4 below the top, advancing 6.
class LabelFixture : public SpriteFixture
{
protected:
    static constexpr const char* kBlocks = "blocks.fnt";
    static constexpr float kLineHeight = 20;

    void SetUp() override
    {
        SpriteFixture::SetUp();
        std::vector<unsigned char> white(64 * 32 * 4, 255);
        auto* image = new Image();
        ASSERT_TRUE(
            image->initWithRawData(white.data(), static_cast<ssize_t>(white.size()), 64, 32, 8));
        ASSERT_TRUE(image->saveToFile(folder.path() + "blocks.png", false));
        image->release();

        std::string font = "info face=\"Blocks\" size=20\n"
                           "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
                           "page id=0 file=\"blocks.png\"\n"
                           "chars count=9\n";
        for (int code : {65, 66, 67, 68, 19968, 20108})
            font += "char id=" + std::to_string(code)
                    + " x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10 page=0\n";
        font += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                "char id=72 x=20 y=0 width=8 height=12 xoffset=1 yoffset=4 xadvance=10 page=0\n"
                "char id=73 x=30 y=0 width=4 height=12 xoffset=2 yoffset=4 xadvance=6 page=0\n";
        std::ofstream(folder.path() + kBlocks) << font;
    }

    void TearDown() override
    {
        SpriteFixture::TearDown();
        purgeTextCaches();
    }

    // The whole 64 x 48 frame, bottom row first, one RGBA word (red in the high byte) a pixel.
    static std::vector<std::uint32_t> readFrame() { return readFrameRGBA(64, 48); }

    static uint64_t drawCalls() { return GLCallCounter::get("glDrawElements"); }
};

} // namespace kite::test
