/*
 * Checks what a Director restart empties, in what order around the running scene's exit, and what
 * purgeCachedData lets go. Each restart is requested and then followed by one mainLoop call before
 * the results are read. The ordering test runs a scene that calls back on exit, and compares
 * snapshots of the same six facts taken before the restart, during that exit and after the loop.
 */
#include "kite/frame/DisplayLinkDirector.h"
#include "kite/platform/FileUtils.h"
#include "kite/render/TextureCache.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/Scheduler.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Animation.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/frame/DirectorPixelFixture.h"
#include "tests/scene/SpriteSheetSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kite::test {
namespace {

using DirectorServicesTest = SpriteSheetFixtureOn<DirectorPixelFixture>;

TEST_F(DirectorServicesTest, AResetEmptiesTheFrameAndAnimationCaches)
{
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(kPicture, Rect(0, 0, 8, 8)),
                                                    "f");
    AnimationCache::getInstance()->addAnimation(Animation::create(), "walk");
    director->restart();
    director->mainLoop();
    // Both caches are fetched again through getInstance, so the check holds whether the reset
    // empties an instance or replaces it.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("f"), nullptr);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("walk"), nullptr);
}

// A scene that looks at the Director's services when it is taken down.
class WitnessScene : public Scene
{
public:
    static WitnessScene* create(std::function<void()> witness)
    {
        auto* scene = new WitnessScene();
        scene->init();
        scene->_witness = std::move(witness);
        // The caller owns no reference: the scene belongs to the current pool, so it must reach
        // the Director or be retained before that pool is cleared.
        scene->autorelease();
        return scene;
    }
    void onExit() override
    {
        // Runs ahead of Scene::onExit, so the witness sees the services while the scene is still
        // being taken down. An empty function is skipped, since calling one would throw.
        if (_witness)
            _witness();
        Scene::onExit();
    }

private:
    std::function<void()> _witness;
};

// What a restart's reset has done by the time it takes the running scene down, and after it.
struct ServicesSeen
{
    bool timerScheduled = false;
    bool listenerHeard = false;
    bool animating = false;
    bool frameCached = false;
    bool searchPathKept = false;
    bool textureCached = false;

    bool operator==(const ServicesSeen& other) const
    {
        return timerScheduled == other.timerScheduled && listenerHeard == other.listenerHeard
               && animating == other.animating && frameCached == other.frameCached
               && searchPathKept == other.searchPathKept && textureCached == other.textureCached;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ServicesSeen; failed comparisons then print named fields.
void PrintTo(const ServicesSeen& seen, std::ostream* os)
{
    *os << "timer " << seen.timerScheduled << ", listener " << seen.listenerHeard << ", animating "
        << seen.animating << ", frame " << seen.frameCached << ", search path "
        << seen.searchPathKept << ", texture " << seen.textureCached;
}

// The timers and listeners go before the scene is taken down, so it hears nothing more; the
// animation, the shared caches, the file utilities and the texture cache go after it, so its
// cleanup still finds them.
TEST_F(DirectorServicesTest, ARestartTakesTheSceneDownBetweenTheTimersAndTheCaches)
{
    const std::string extraPath = folder.path() + "extra/";
    FileUtils::getInstance()->addSearchPath(extraPath);
    cache->addSpriteFrame(SpriteFrame::create(kPicture, Rect(0, 0, 8, 8)), "f");
    ASSERT_NE(director->getTextureCache()->addImage(kPicture), nullptr);
    // Its address and the key "tick" together name the timer, so isScheduled has to be given the
    // same pair; the value is not used.
    int target = 0;
    director->getScheduler()->schedule([](float) {}, &target, 0, false, "tick");
    bool heard = false;
    director->getEventDispatcher()->addCustomEventListener(
        "probe", [&heard](EventCustom*) { heard = true; });

    auto look = [&]() {
        ServicesSeen seen;
        seen.timerScheduled = director->getScheduler()->isScheduled("tick", &target);
        // Cleared before each probe: the first snapshot leaves it true, and without this the one
        // at scene exit would report a listener that is already gone.
        heard = false;
        director->getEventDispatcher()->dispatchCustomEvent("probe");
        seen.listenerHeard = heard;
        seen.animating = static_cast<DisplayLinkDirector*>(director)->isAnimating();
        seen.frameCached = SpriteFrameCache::getInstance()->getSpriteFrameByName("f") != nullptr;
        const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
        seen.searchPathKept = std::find(paths.begin(), paths.end(), extraPath) != paths.end();
        seen.textureCached = director->getTextureCache()->getTextureForKey(kPicture) != nullptr;
        return seen;
    };
    // The witness captures these by reference and runs inside the later mainLoop call, so they
    // have to outlive the scene's exit.
    ServicesSeen atSceneExit;
    bool exited = false;
    director->runWithScene(WitnessScene::create([&]() {
        atSceneExit = look();
        exited = true;
    }));
    stepFrames(1);
    // All six must be true first; otherwise a false later on could come from a service that never
    // worked instead of from the restart.
    ASSERT_EQ(look(), (ServicesSeen{true, true, true, true, true, true}));

    director->restart();
    director->mainLoop();
    ASSERT_TRUE(exited);
    EXPECT_EQ(atSceneExit, (ServicesSeen{false, false, true, true, true, true}));
    EXPECT_EQ(look(), (ServicesSeen{false, false, false, false, false, false}));
}

TEST_F(DirectorServicesTest, PurgingCachedDataDropsTheFramesNoOneElseHolds)
{
    Texture2D* texture = director->getTextureCache()->addImage(kPicture);
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)), "shown");
    cache->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(8, 0, 8, 8)), "unused");
    Sprite* sprite = Sprite::createWithSpriteFrameName("shown");
    sprite->retain();
    // Drops the references the pool holds from the create calls. Afterwards "shown" is held by the
    // cache and the sprite, "unused" by the cache alone; without this step the pool would keep
    // both alive through the purge. The sprite survives because it was retained just before.
    PoolManager::getInstance()->getCurrentPool()->clear();

    director->purgeCachedData();
    EXPECT_NE(cache->getSpriteFrameByName("shown"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("unused"), nullptr);
    sprite->release();
}

} // namespace
} // namespace kite::test
