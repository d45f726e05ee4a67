#include "kite/render/Texture2D.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace kite::test {
namespace {

constexpr int kSprites = 30000;
constexpr int kFrames = 500;
constexpr int kFirstSample = 100;

long residentPages()
{
    long size = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return resident;
}

class HeadlessFrameMemoryTest : public DirectorFixture
{};

// A headless view shows nothing, so nothing else would wait for its frames: unless each frame's
// GL work ends with the frame, the driver queues frames and the process grows without bound over
// a long run. 30 000 small sprites moving over a full-size view, as in a long headless game.
TEST_F(HeadlessFrameMemoryTest, ResidentSizeStaysFlatOverHundredsOfFrames)
{
    GLViewImpl* view = GLViewImpl::createWithRect("memory", Rect(0, 0, 960, 640));
    ASSERT_TRUE(view->isOpenGLReady());
    ASSERT_TRUE(view->getEAGLView()->makeCurrent());
    director->setOpenGLView(view);

    static const unsigned char pixels[2 * 2 * 4] = {255, 0, 0,   255, 0,   255, 0,   255,
                                                    0,   0, 255, 255, 255, 255, 255, 255};
    auto* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithData(pixels, sizeof(pixels), Texture2D::PixelFormat::RGBA8888, 2,
                                      2, Size(2, 2)));
    texture->autorelease();
    Scene* scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < kSprites; ++i)
    {
        Sprite* sprite = Sprite::createWithTexture(texture);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    director->runWithScene(scene);

    int frame = 0;
    director->getScheduler()->schedule(
        [&](float) {
            ++frame;
            for (int i = 0; i < kSprites; ++i)
                sprites[i]->setPosition(static_cast<float>((i * 7 + frame) % 960),
                                        static_cast<float>((i * 13 + frame * 3) % 640));
        },
        this, 0, false, "move");

    stepFrames(kFirstSample);
    const long atFirstSample = residentPages();
    stepFrames(kFrames - kFirstSample);
    const long atLastFrame = residentPages();
    director->getScheduler()->unschedule("move", this);

    // Every frame but the first moved the sprites (a new timer first fires on the next frame).
    ASSERT_EQ(frame, kFrames - 1);
    ASSERT_GT(atFirstSample, 0);
    EXPECT_LT(static_cast<double>(atLastFrame), atFirstSample * 1.1)
        << "resident pages at frame " << kFirstSample << ": " << atFirstSample << ", at frame "
        << kFrames << ": " << atLastFrame;
}

} // namespace
} // namespace kite::test
