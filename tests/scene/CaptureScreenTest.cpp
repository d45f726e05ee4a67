/*
 * Captures rendered frames into PNG files and reads them back to check their size, row order and
 * reported paths. A request only queues work: the file is written and the callback runs while a
 * later stepFrames() renders. The callbacks fill CaptureResult objects owned by the test, which
 * are compared once the frames have run.
 */
#include "kite/scene/CaptureScreen.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/Scene.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/support/TemporaryPath.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kite {
namespace {

// The defaults describe a request that has not been answered; calls tells a callback that ran
// twice from one that ran once.
struct CaptureResult
{
    bool succeeded = false;
    std::string path;
    int calls = 0;
};

// A 64 x 48 frame whose top half is red over black, so the row order of a capture shows.
class CaptureScreenTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        Scene* scene = Scene::create();
        LayerColor* top = LayerColor::create(Color4B(255, 0, 0, 255), 64, 24);
        // The scene's y axis points up, so a layer from y 24 to 48 is the upper half and becomes
        // rows 0 to 23 of the image.
        top->setPosition(0, 24);
        scene->addChild(top);
        runWithScene(scene);
        stepFrames(1);
    }

    // The callback refers to the result, so the result must outlive the frame that serves the
    // request. The path is copied.
    utils::CaptureCallback recordInto(CaptureResult& result)
    {
        return [&result](bool succeeded, const std::string& path) {
            result.succeeded = succeeded;
            result.path = path;
            ++result.calls;
        };
    }

    static std::vector<unsigned char> pixelAt(const Image& image, int x, int row)
    {
        // Captures are saved without alpha: three bytes a pixel.
        const size_t bytesPerPixel =
            size_t(image.getDataLen()) / (image.getWidth() * image.getHeight());
        // Rows are packed without padding: in a 64-wide image, x 5 of row 47 starts at byte (47 x
        // 64 + 5) x 3 = 9039.
        const unsigned char* p =
            image.getData() + (size_t(row) * image.getWidth() + x) * bytesPerPixel;
        return {p[0], p[1], p[2]};
    }
};

TEST_F(CaptureScreenTest, EachRequestOfAFrameWritesItsOwnFileTopRowFirst)
{
    const std::string first = test::temporaryPath("capture-first.png");
    const std::string second = test::temporaryPath("capture-second.png");
    // Files left by an earlier run would let the checks pass without a capture, so they go first.
    std::remove(first.c_str());
    std::remove(second.c_str());
    CaptureResult firstResult, secondResult;
    utils::captureScreen(recordInto(firstResult), first);
    utils::captureScreen(recordInto(secondResult), second);
    EXPECT_EQ(firstResult.calls, 0) << "served while the frame renders, not at the request";
    // The second frame shows that a served request is not served again: calls must still be 1.
    stepFrames(2);

    for (const auto* result : {&firstResult, &secondResult})
    {
        EXPECT_EQ(result->calls, 1);
        EXPECT_TRUE(result->succeeded);
    }
    EXPECT_EQ(firstResult.path, first);
    EXPECT_EQ(secondResult.path, second);
    for (const std::string& path : {first, second})
    {
        Image* image = new Image();
        ASSERT_TRUE(image->initWithImageFile(path)) << path;
        EXPECT_EQ(image->getWidth(), 64);
        EXPECT_EQ(image->getHeight(), 48);
        EXPECT_EQ(pixelAt(*image, 5, 0), (std::vector<unsigned char>{255, 0, 0}));
        EXPECT_EQ(pixelAt(*image, 5, 47), (std::vector<unsigned char>{0, 0, 0}));
        image->release();
    }
}

TEST_F(CaptureScreenTest, RelativeNamesGoToTheWritableFolderAndMissingFoldersFail)
{
    const std::string folder = test::temporaryPath("capture-writable/");
    // The result is not checked, since the folder may remain from an earlier run.
    mkdir(folder.c_str(), 0755);
    FileUtils* files = FileUtils::getInstance();
    const std::string previous = files->getWritablePath();
    // The folder stays in force for both requests and the frame that serves them, then the
    // previous one is put back for later tests.
    files->setWritablePath(folder);

    CaptureResult relative, missing;
    utils::captureScreen(recordInto(relative), "shot.png");
    utils::captureScreen(recordInto(missing), "no-such-folder/shot.png");
    stepFrames(1);
    files->setWritablePath(previous);

    EXPECT_EQ(relative.calls, 1);
    EXPECT_TRUE(relative.succeeded);
    EXPECT_EQ(relative.path, folder + "shot.png");
    struct stat info;
    EXPECT_EQ(stat(relative.path.c_str(), &info), 0);
    // A capture that cannot be written still calls back once, with false and the full path it
    // tried.
    EXPECT_EQ(missing.calls, 1);
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.path, folder + "no-such-folder/shot.png");
}

} // namespace
} // namespace kite
