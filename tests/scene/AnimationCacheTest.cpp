#include "kite/scene/Animation.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
namespace px = kite::test::plistxml;

namespace {

// A sheet "anim/ui.plist" with the frames f0 to f3 (the quadrants of its 16 x 16 texture, in
// reading order), which the animation plists under test name.
class AnimationCacheTest : public SpriteSheetFixture
{
protected:
    void SetUp() override
    {
        SpriteSheetFixture::SetUp();
        animations = AnimationCache::getInstance();
        writeSolidPicture("anim/ui.png", 16, 16, kRed);
        writeText("anim/ui.plist",
                  px::sheet(2, px::dict({{"f0", px::format2Frame("{{0,0},{8,8}}")},
                                         {"f1", px::format2Frame("{{8,0},{8,8}}")},
                                         {"f2", px::format2Frame("{{0,8},{8,8}}")},
                                         {"f3", px::format2Frame("{{8,8},{8,8}}")}})));
    }

    // An animation plist of the given format (none: no "properties") whose "animations" is
    // `entries`, loading anim/ui.plist first.
    void loadAnimations(const std::string& entries, int format = 2)
    {
        const std::string properties =
            format == 0 ? px::dict({{"spritesheets", px::array({px::string("ui.plist")})}})
                        : px::dict({{"format", px::integer(format)},
                                    {"spritesheets", px::array({px::string("ui.plist")})}});
        writeText("anim/walk.plist",
                  px::document(px::dict({{"animations", entries}, {"properties", properties}})));
        animations->addAnimationsWithFile("anim/walk.plist");
    }

    static std::string frameEntry(const std::string& spriteFrame, double delayUnits,
                                  const std::string& notification = "")
    {
        if (notification.empty())
            return px::dict(
                {{"spriteframe", px::string(spriteFrame)}, {"delayUnits", px::real(delayUnits)}});
        return px::dict({{"spriteframe", px::string(spriteFrame)},
                         {"delayUnits", px::real(delayUnits)},
                         {"notification", notification}});
    }

    std::vector<SpriteFrame*> spriteFramesOf(const Animation* animation) const
    {
        std::vector<SpriteFrame*> frames;
        for (AnimationFrame* frame : animation->getFrames())
            frames.push_back(frame->getSpriteFrame());
        return frames;
    }
    SpriteFrame* sheetFrame(const std::string& name) const
    {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    AnimationCache* animations = nullptr;
};

TEST_F(AnimationCacheTest, Format2ReadsFramesLoopsAndTheRestoreFlag)
{
    loadAnimations(px::dict(
        {{"walk", px::dict({{"frames", px::array({frameEntry("f0", 1), frameEntry("f2", 2.5),
                                                  frameEntry("unknown", 1)})},
                            {"delayPerUnit", px::real(0.2)},
                            {"restoreOriginalFrame", px::boolean(true)}})},
         {"still",
          px::dict({{"frames", px::array({frameEntry("f1", 1)})}, {"loops", px::integer(0)}})},
         {"lost", px::dict({{"frames", px::array({frameEntry("unknown", 1)})}})}}));

    // The sheet was loaded from next to the animation plist before the animations were read.
    Animation* walk = animations->getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(spriteFramesOf(walk),
              (std::vector<SpriteFrame*>{sheetFrame("f0"), sheetFrame("f2")}));
    EXPECT_FLOAT_EQ(walk->getFrames().at(1)->getDelayUnits(), 2.5f);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.2f);
    EXPECT_EQ(walk->getLoops(), 1u);
    EXPECT_TRUE(walk->getRestoreOriginalFrame());

    ASSERT_NE(animations->getAnimation("still"), nullptr);
    EXPECT_EQ(animations->getAnimation("still")->getLoops(), 0u);
    EXPECT_FALSE(animations->getAnimation("still")->getRestoreOriginalFrame());

    // Format 2 keeps an animation none of whose frames is known.
    ASSERT_NE(animations->getAnimation("lost"), nullptr);
    EXPECT_TRUE(animations->getAnimation("lost")->getFrames().empty());
}

TEST_F(AnimationCacheTest, Format1ReadsFrameNamesAndSkipsAnimationsWithoutKnownFrames)
{
    for (int format : {1, 0})
    {
        SCOPED_TRACE(format == 0 ? "properties without a format" : "format 1");
        animations->removeAnimation("walk");
        animations->removeAnimation("lost");
        loadAnimations(
            px::dict(
                {{"walk", px::dict({{"frames", px::array({px::string("f3"), px::string("unknown"),
                                                          px::string("f1")})},
                                    {"delay", px::real(0.5)}})},
                 {"lost", px::dict({{"frames", px::array({px::string("unknown")})},
                                    {"delay", px::real(0.5)}})}}),
            format);
        Animation* walk = animations->getAnimation("walk");
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(spriteFramesOf(walk),
                  (std::vector<SpriteFrame*>{sheetFrame("f3"), sheetFrame("f1")}));
        EXPECT_FLOAT_EQ(walk->getDuration(), 1.0f);
        EXPECT_EQ(walk->getLoops(), 1u);
        EXPECT_EQ(animations->getAnimation("lost"), nullptr);
    }
}

TEST_F(AnimationCacheTest, OnlyADictionaryNotificationBecomesUserInfo)
{
    loadAnimations(px::dict(
        {{"walk",
          px::dict({{"frames", px::array({frameEntry("f0", 1, px::dict({{"step", px::integer(7)}})),
                                          frameEntry("f1", 1, px::string("step"))})}})}}));
    Animation* walk = animations->getAnimation("walk");
    ASSERT_NE(walk, nullptr);
    ASSERT_EQ(walk->getFrames().size(), 2);
    EXPECT_EQ(walk->getFrames().at(0)->getUserInfo().at("step").asInt(), 7);
    EXPECT_TRUE(walk->getFrames().at(1)->getUserInfo().empty());
}

TEST_F(AnimationCacheTest, AnAnimationOfATakenNameReplacesTheCachedOne)
{
    Animation* first = Animation::create();
    first->retain();
    animations->addAnimation(first, "walk");
    const auto held = first->getReferenceCount();
    loadAnimations(px::dict({{"walk", px::dict({{"frames", px::array({frameEntry("f0", 1)})}})}}));
    EXPECT_NE(animations->getAnimation("walk"), first);
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    first->release();

    animations->removeAnimation("");
    animations->removeAnimation("walk");
    EXPECT_EQ(animations->getAnimation("walk"), nullptr);
}

TEST_F(AnimationCacheTest, DamagedEntriesAreSkippedWithALogLine)
{
    struct Case
    {
        const char* name;
        std::string animationsXml;
        int format;
        std::vector<std::string> present;
        const char* logLine;
    };
    const std::string sound = px::dict({{"frames", px::array({frameEntry("f0", 1)})}});
    const Case cases[] = {
        {"frames given as a dictionary",
         px::dict({{"sound", sound},
                   {"walk", px::dict({{"frames", px::dict({{"a", frameEntry("f0", 1)}})}})}}),
         2,
         {"sound"},
         "anim/walk.plist: animation 'walk': \"frames\" is not an array; read as empty"},
        {"a number as a frame entry",
         px::dict(
             {{"sound", sound},
              {"walk", px::dict({{"frames", px::array({px::integer(3), frameEntry("f1", 1)})}})}}),
         2,
         {"sound", "walk"},
         "anim/walk.plist: animation 'walk': a frame entry is not a dictionary; skipped"},
        {"an animation that is no dictionary",
         px::dict({{"sound", sound}, {"walk", px::integer(1)}}),
         2,
         {"sound"},
         "anim/walk.plist: animation 'walk' is not a dictionary; skipped"},
        {"format 3", px::dict({{"sound", sound}}), 3, {}, "anim/walk.plist: unsupported format 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        animations->removeAnimation("sound");
        animations->removeAnimation("walk");
        LogCapture log;
        loadAnimations(c.animationsXml, c.format);
        std::vector<std::string> present;
        for (const char* name : {"sound", "walk"})
            if (animations->getAnimation(name))
                present.push_back(name);
        EXPECT_EQ(present, c.present);
        EXPECT_TRUE(log.contains(c.logLine)) << log.text();
    }

    LogCapture log;
    animations->addAnimation(nullptr, "walk");
    animations->addAnimationsWithFile("anim/none.plist");
    EXPECT_TRUE(log.contains("addAnimation: the animation 'walk' is null"));
    EXPECT_TRUE(log.contains("cannot read the animations of 'anim/none.plist'"));
}

TEST_F(AnimationCacheTest, ASpriteShowsAFrameOfANamedAnimation)
{
    loadAnimations(
        px::dict({{"walk", px::dict({{"frames", px::array({frameEntry("f0", 1), frameEntry("f1", 1),
                                                           frameEntry("f3", 1)})}})}}));
    Sprite* sprite = Sprite::createWithSpriteFrameName("f1");
    ASSERT_NE(sprite, nullptr);
    sprite->setDisplayFrameWithAnimationName("walk", 2);
    EXPECT_TRUE(sprite->isFrameDisplayed(sheetFrame("f3")));

    // Misses leave the sprite as it is.
    LogCapture log;
    for (ssize_t index : {-1, 3})
        sprite->setDisplayFrameWithAnimationName("walk", index);
    sprite->setDisplayFrameWithAnimationName("run", 0);
    EXPECT_TRUE(sprite->isFrameDisplayed(sheetFrame("f3")));
    EXPECT_TRUE(log.contains("Sprite: animation 'walk' has no frame -1"));
    EXPECT_TRUE(log.contains("Sprite: animation 'walk' has no frame 3"));
    EXPECT_TRUE(log.contains("Sprite: no animation named 'run'"));
}

} // namespace
