/*
 * Draws a sprite while a texture timeline switches its sheet frame, and reads back a pixel to see
 * which frame is really shown. The sheet's two frames are plain red and plain green, so one pixel
 * decides. The action is started on the sprite directly and moved by gotoFrameAndPause, with no
 * scene stepping in between.
 */
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/TextureFrame.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/scene/Sprite.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

using namespace studio::timeline;

namespace {

class TextureFrameDrawTest : public kite::test::SpriteSheetFixture
{};

// A sprite whose texture frame switches from the red to the green frame of one sheet at frame 10.
TEST_F(TextureFrameDrawTest, SpriteShowsTheSheetFrameInForce)
{
    namespace px = kite::test::plistxml;
    // The left half of the 8 by 4 image is red and the right half green, matching the two
    // rectangles in the sheet.
    kite::test::writePngFile(folder.path() + "sheet.png", 8, 4,
                             [](int x, int) { return x < 4 ? 0xff0000ffu : 0x00ff00ffu; });
    writeText("sheet.plist", px::sheet(2,
                                       px::dict({{"red", px::format2Frame("{{0,0},{4,4}}")},
                                                 {"green", px::format2Frame("{{4,0},{4,4}}")}}),
                                       "sheet.png"));
    cache->addSpriteFramesWithFile("sheet.plist");
    kite::Sprite* sprite = kite::Sprite::createWithSpriteFrameName("red");
    ASSERT_NE(sprite, nullptr);
    auto* data = studio::ObjectExtensionData::create();
    // Same tag as the timeline below, which is how the action finds the sprite it was started on.
    data->setActionTag(1);
    sprite->setUserObject(data);
    sprite->setPosition(kite::Vec2(32, 24));
    // Makes the 4 by 4 frame 16 by 16 on screen, so the pixel read at the sprite's position lies
    // well inside it.
    sprite->setScale(4);

    Timeline* frames = Timeline::create();
    frames->setActionTag(1);
    for (const auto& key : {std::make_pair(0, "red"), std::make_pair(10, "green")})
    {
        TextureFrame* frame = TextureFrame::create();
        frame->setFrameIndex(key.first);
        frame->setTextureName(key.second);
        frames->addFrame(frame);
    }
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(20);
    action->addTimeline(frames);
    action->startWithTarget(sprite);

    const struct
    {
        int frame;
        int red;
        int green;
    } cases[] = {{9, 255, 0}, {10, 0, 255}, {3, 255, 0}};
    for (const auto& each : cases)
    {
        action->gotoFrameAndPause(each.frame);
        drawFrame(sprite);
        EXPECT_TRUE(
            kite::test::isNearRGB(kite::test::readPixelRGBA(32, 24), each.red, each.green, 0))
            << "frame " << each.frame << ": " << std::hex << kite::test::readPixelRGBA(32, 24);
    }
    // The test started the action by hand, so it also ends it by hand.
    action->stop();
}

} // namespace
