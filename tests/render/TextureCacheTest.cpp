/*
 * Checks how a texture cache loads, shares, reloads and drops textures, using pictures written
 * under a temporary resource root. Asynchronous tests keep one order: request, wait until the
 * worker's answers are ready, then step frames, because callbacks run on the main thread from a
 * scheduled tick and not from the wait. Each callback appends to a vector local to its test, which
 * must therefore outlive the frames stepped. Reference counts matter throughout, since the raw
 * texture pointers held here keep nothing alive.
 */
#include "kite/render/TextureCache.h"

#include "kite/events/Scheduler.h"
#include "tests/render/TextureFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

// One answer seen by a callback: the texture and the frame it came in.
struct Answer
{
    // Null when the load failed. The pointer is borrowed: recording an answer does not retain the
    // texture.
    Texture2D* texture;
    unsigned int frame;
};

class TextureCacheTest : public TextureFixture
{
protected:
    void SetUp() override
    {
        // The base set-up must come first, since it makes the temporary folder and points the file
        // lookup at it before a test writes or loads a picture.
        TextureFixture::SetUp();
        cache = textureCache;
    }

    // A solid 2 x 2 picture of one grey level, as a PNG under the resource root.
    std::string writePicture(const std::string& name, unsigned char grey)
    {
        PngFixture png;
        png.width = 2;
        png.height = 2;
        // Four pixels of three bytes each make the 12, so every colour component has the same grey
        // value.
        png.pixels = Bytes(12, grey);
        return writeAsset(name, encodePng(png));
    }

    TextureCache::Callback recordInto(std::vector<Answer>& answers)
    {
        // The vector is captured by reference, and the frame number is read when the callback
        // runs, not when the request is made.
        return [this, &answers](Texture2D* texture) {
            answers.push_back({texture, totalFrames()});
        };
    }

    bool tickScheduled() const
    {
        // The tick is found by the pair of selector and target, so this asks about the fixture's
        // own cache only.
        return scheduler->isScheduled(
            static_cast<SchedulerSelector>(&TextureCache::addImageAsyncCallBack), cache);
    }

    // Clearing the pool performs the releases that autoreleased objects are still waiting for,
    // without stepping a frame.
    void drainPool() { PoolManager::getInstance()->getCurrentPool()->clear(); }

    TextureCache* cache = nullptr;
};

// The caller owns the reference that comes with the new image and must release it.
Image* rawImage(int width, int height)
{
    // Four bytes for each pixel: a 2 x 2 image takes 16 bytes, a 256 x 256 one 262144.
    const Bytes pixels(size_t(width) * size_t(height) * 4, 0x40);
    auto* image = new Image();
    // An ASSERT macro would not compile here, since it returns without a value; a failure is
    // recorded and the image is still handed back.
    EXPECT_TRUE(image->initWithRawData(pixels.data(), ssize_t(pixels.size()), width, height, 8));
    return image;
}

} // namespace

TEST_F(TextureCacheTest, FilesLoadOncePerFullPath)
{
    const std::string fullPath = writePicture("hero.png", 90);
    Texture2D* texture = cache->addImage("hero.png");
    ASSERT_NE(texture, nullptr);
    // The relative name and the full path lead to the same entry, so the second load gives the
    // same object.
    EXPECT_EQ(cache->addImage(fullPath), texture);
    EXPECT_EQ(cache->getTextureForKey("hero.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(fullPath), texture);
    // The map's reference is the only one: nothing was autoreleased.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache->getDescription(), "<TextureCache | Number of textures = 1>");

    // Neither a file that cannot be decoded nor an absent one may leave an entry behind, so the
    // count stays at 1.
    writeAsset("broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache->getDescription(), "<TextureCache | Number of textures = 1>");

    // The cache held the last reference, so the local pointer must not be used after this.
    cache->removeTextureForKey("hero.png");
    EXPECT_EQ(cache->getTextureForKey(fullPath), nullptr);
}

TEST_F(TextureCacheTest, OnlyTexturesThatInitialiseAreCached)
{
    Image* image = rawImage(2, 2);
    // The 2 x 2 image is made before the limit falls to 1, so what is refused is the texture and
    // not the image.
    Image::setMaxTextureSize(1);
    EXPECT_EQ(cache->addImage(image, "too big"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("too big"), nullptr);

    // Decoded while the limit allowed it, refused when the texture is made on the main thread.
    Image::setMaxTextureSize(0);
    writePicture("late.png", 10);
    std::vector<Answer> answers;
    cache->addImageAsync("late.png", recordInto(answers));
    // Waiting before the limit is lowered makes sure that decoding has finished under the old
    // limit; otherwise the worker could meet the new one.
    ASSERT_TRUE(cache->waitForAnswers(1));
    Image::setMaxTextureSize(1);
    // One frame starts the timer and the second delivers the answer.
    stepFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    // A refused texture still reaches its callback, as null, and leaves nothing in the cache or on
    // the scheduler.
    EXPECT_EQ(answers[0].texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("late.png"), nullptr);
    EXPECT_FALSE(tickScheduled());
    image->release();
}

TEST_F(TextureCacheTest, AsynchronousLoadsAnswerOnePerFrameAndDecodeEachFileOnce)
{
    const std::string first = writePicture("a.png", 10);
    const std::string second = writePicture("b.png", 20);
    const std::string third = writePicture("c.png", 30);
    std::vector<Answer> answers;
    cache->addImageAsync("a.png", recordInto(answers));
    cache->addImageAsync("b.png", recordInto(answers));
    cache->addImageAsync("c.png", recordInto(answers));
    // This repeats the first request while that one is still pending. It gets an answer of its
    // own, in fourth place, but must not cause a second decode.
    cache->addImageAsync("a.png", recordInto(answers));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(tickScheduled());

    // All four answers are ready here, yet none is delivered until frames are stepped.
    ASSERT_TRUE(cache->waitForAnswers(4));
    const unsigned int requestFrame = totalFrames();
    // A new timer's first frame only starts it.
    stepFrames(1);
    EXPECT_TRUE(answers.empty());
    for (size_t frame = 1; frame <= 4; ++frame)
    {
        // Each step delivers exactly one answer although all are ready. The tick is still
        // scheduled after answers 1 to 3 and gone after the fourth.
        stepFrames(1);
        ASSERT_EQ(answers.size(), frame);
        EXPECT_GT(answers.back().frame, requestFrame);
        EXPECT_EQ(tickScheduled(), frame < 4) << "after answer " << frame;
    }
    EXPECT_EQ(answers[0].texture, cache->getTextureForKey(first));
    EXPECT_EQ(answers[1].texture, cache->getTextureForKey(second));
    EXPECT_EQ(answers[2].texture, cache->getTextureForKey(third));
    EXPECT_NE(answers[0].texture, nullptr);
    EXPECT_EQ(answers[3].texture, answers[0].texture);
    for (const std::string& path : {first, second, third})
        EXPECT_EQ(cache->getDecodeCount(path), 1) << path;
    // Further frames must not repeat an answer.
    stepFrames(2);
    EXPECT_EQ(answers.size(), 4u);

    // A cached file answers at once, without the tick; a new one schedules it again.
    std::vector<Answer> more;
    cache->addImageAsync("b.png", recordInto(more));
    // The callback has already run inside the call, before any frame was stepped.
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0].texture, answers[1].texture);
    EXPECT_FALSE(tickScheduled());
    writePicture("d.png", 40);
    cache->addImageAsync("d.png", recordInto(more));
    EXPECT_TRUE(tickScheduled());
    ASSERT_TRUE(cache->waitForAnswers(1));
    // The tick was scheduled afresh, so it again needs a starting frame before the one that
    // answers.
    stepFrames(2);
    ASSERT_EQ(more.size(), 2u);
    EXPECT_NE(more[1].texture, nullptr);
    EXPECT_FALSE(tickScheduled());
}

TEST_F(TextureCacheTest, UndecodableFilesAnswerNull)
{
    writeAsset("broken.png", Bytes{1, 2, 3, 4});
    std::vector<Answer> answers;
    cache->addImageAsync("broken.png", recordInto(answers));
    cache->addImageAsync("nowhere.png", recordInto(answers));
    ASSERT_TRUE(cache->waitForAnswers(2));
    // One frame starts the timer and two deliver the answers: a failed load is answered in request
    // order like any other.
    stepFrames(3);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].texture, nullptr);
    EXPECT_EQ(answers[1].texture, nullptr);
    EXPECT_EQ(cache->getDescription(), "<TextureCache | Number of textures = 0>");
}

TEST_F(TextureCacheTest, UnboundAnswersAreCachedWithoutTheirCallback)
{
    const std::string path = writePicture("quiet.png", 50);
    writePicture("loud.png", 60);
    std::vector<Answer> answers;
    cache->addImageAsync("quiet.png", recordInto(answers));
    cache->addImageAsync("loud.png", recordInto(answers));
    ASSERT_TRUE(cache->waitForAnswers(2));
    // The unbinding falls between decoding and delivery. It takes away the callback only, so the
    // texture still has to reach the cache.
    cache->unbindImageAsync("quiet.png");
    stepFrames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].texture, cache->getTextureForKey("loud.png"));
    EXPECT_NE(cache->getTextureForKey(path), nullptr);

    // No such file is written, so this batch mixes a failing load with a good one; neither may
    // call back once everything is unbound.
    cache->addImageAsync("third.png", recordInto(answers));
    writePicture("fourth.png", 70);
    cache->addImageAsync("fourth.png", recordInto(answers));
    ASSERT_TRUE(cache->waitForAnswers(2));
    cache->unbindAllImageAsync();
    stepFrames(3);
    // Still the one answer from the first batch.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_FALSE(tickScheduled());
}

TEST_F(TextureCacheTest, WaitForQuitDropsUnhandledAnswersAndALaterRequestStartsAgain)
{
    // This cache never receives a request, so quitting has to return with no loading work to wait
    // for.
    TextureCache idle;
    idle.waitForQuit();

    writePicture("one.png", 1);
    std::vector<Answer> answers;
    cache->addImageAsync("one.png", recordInto(answers));
    ASSERT_TRUE(cache->waitForAnswers(1));
    // The answer is decoded but undelivered at this point. Quitting drops it and removes the tick,
    // so later frames have nothing to deliver.
    cache->waitForQuit();
    EXPECT_FALSE(tickScheduled());
    stepFrames(2);
    EXPECT_TRUE(answers.empty());

    // Asking for the same file shows that loading can be started again after quitting.
    cache->addImageAsync("one.png", recordInto(answers));
    ASSERT_TRUE(cache->waitForAnswers(1));
    stepFrames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].texture, nullptr);
}

TEST_F(TextureCacheTest, UnusedTexturesGoOnceNothingElseHoldsThem)
{
    Image* image = rawImage(256, 256);
    Texture2D* texture = cache->addImage(image, "atlas");
    ASSERT_NE(texture, nullptr);
    // A key already in the cache gives back its texture instead of making another.
    EXPECT_EQ(cache->addImage(image, "atlas"), texture);
    image->release();
    // The pool still holds a pending release for the new texture, so its count is above one and
    // the sweep keeps it.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("atlas"), texture);

    drainPool();
    // With the pool drained only the cache's reference is left, hence rc=1. The size is 256 * 256
    // * 4 = 262144 bytes, which is 256 KB or 0.25 MB.
    const std::string expected = "\"atlas\" rc=1 id=" + std::to_string(texture->getName())
                                 + " 256 x 256 @ 32 bpp => 256 KB\n"
                                   "TextureCache dumpDebugInfo: 1 textures, for 256 KB (0.25 MB)\n";
    EXPECT_EQ(cache->getCachedTextureInfo(), expected);

    // The extra reference plays the part of a user outside the cache; once it is released, the
    // next sweep removes the texture.
    texture->retain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("atlas"), texture);
    texture->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("atlas"), nullptr);
    EXPECT_EQ(cache->getCachedTextureInfo(),
              "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)\n");
}

TEST_F(TextureCacheTest, ReloadingReplacesThePixelsOfTheCachedTexture)
{
    writePicture("skin.png", 10);
    Texture2D* texture = cache->addImage("skin.png");
    ASSERT_NE(texture, nullptr);
    // Kept to show that a reload changes the GL name while the Texture2D object stays the same, so
    // pointers held elsewhere see the new pixels.
    const GLuint oldName = texture->getName();

    writePicture("skin.png", 200);
    ASSERT_TRUE(cache->reloadTexture("skin.png"));
    EXPECT_EQ(cache->getTextureForKey("skin.png"), texture);
    EXPECT_NE(texture->getName(), oldName);
    EXPECT_EQ(readTexturePixels(texture)[0], 200);

    // A failed reload must leave the pixels of the last good one, here grey level 200.
    writeAsset("skin.png", Bytes{9, 9, 9});
    EXPECT_FALSE(cache->reloadTexture("skin.png"));
    EXPECT_EQ(readTexturePixels(texture)[0], 200);
    EXPECT_FALSE(cache->reloadTexture("nowhere.png"));

    writePicture("fresh.png", 30);
    // Reloading a file that was not cached loads it and adds it.
    EXPECT_TRUE(cache->reloadTexture("fresh.png"));
    EXPECT_NE(cache->getTextureForKey("fresh.png"), nullptr);

    // Removal by pointer finds the entry without its key; the pointer is not used again
    // afterwards.
    cache->removeTexture(texture);
    EXPECT_EQ(cache->getTextureForKey("skin.png"), nullptr);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureForKey("fresh.png"), nullptr);
}
