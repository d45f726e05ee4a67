#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Animation.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

using DirectorServicesTest = SpriteSheetFixture;

TEST_F(DirectorServicesTest, AResetEmptiesTheFrameAndAnimationCaches)
{
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(kPicture, Rect(0, 0, 8, 8)),
                                                    "f");
    AnimationCache::getInstance()->addAnimation(Animation::create(), "walk");
    director->restart();
    director->mainLoop();
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("f"), nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
}

TEST_F(DirectorServicesTest, PurgingCachedDataDropsTheFramesNoOneElseHolds)
{
    Texture2D* texture = director->getTextureCache()->addImage(kPicture);
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)), "shown");
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(8, 0, 8, 8)), "unused");
    Sprite* sprite = Sprite::createWithSpriteFrameName("shown");
    sprite->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();

    director->purgeCachedData();
    EXPECT_NE(cache->getSpriteFrameByName("shown"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("unused"), nullptr);
    sprite->release();
}

} // namespace
} // namespace kite::test
