/*
 * Checks how files load at once or through the loading thread, and which paths and data are
 * remembered afterwards. An asynchronous request queues a path for decoding, and a scheduler
 * callback later registers the result and reports progress as files done over files requested.
 * Frames run only through runFramesUntil, which updates the scheduler by hand, so a test decides
 * what happens before the first one. The recorder collects the progress, and its reference count
 * shows how long the loader holds a target.
 */
#include "kite/editor-support/studio/SceneReader.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/runtime/RefGuard.h"
#include "kite/events/Scheduler.h"
#include "tests/editor-support/studio/armature/ArmatureFileFixture.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"

#include <functional>

using namespace studio;
using kite::test::ArmatureFigure;
using kite::test::ArmatureFileWriter;

namespace studio::test {
namespace {

// Records each progress value with the frame it came in.
class LoadProgressRecorder : public kite::Ref
{
public:
    // Called from a scheduler update or, for a path already loaded, straight from the request.
    // currentFrame changes only in runFramesUntil, so a value from a direct answer carries the
    // number of the last frame run.
    void onProgress(float value)
    {
        values.push_back(value);
        frames.push_back(currentFrame);
    }

    static kite::SchedulerSelector selector()
    {
        return static_cast<kite::SchedulerSelector>(&LoadProgressRecorder::onProgress);
    }

    std::vector<float> values;
    std::vector<int> frames;
    int currentFrame = 0;
};

// A JSON file of one armature named name, with one movement.
std::string figureJson(const std::string& name)
{
    ArmatureFigure figure = ArmatureFileWriter::twinFigure();
    figure.name = name;
    return ArmatureFileWriter::json(figure);
}

class ArmatureFileLoadingTest : public kite::test::DirectorFixture, public ArmatureFileFixture
{
protected:
    void SetUp() override
    {
        // The director comes first and goes last, because the loader's callback sits in the
        // director's scheduler and loading has to be reset while that still exists.
        DirectorFixture::SetUp();
        resetLoading();
    }
    void TearDown() override
    {
        resetLoading();
        DirectorFixture::TearDown();
    }

    DataReaderHelper* loader() { return DataReaderHelper::getInstance(); }

    bool callbackScheduled()
    {
        return director->getScheduler()->isScheduled(
            static_cast<kite::SchedulerSelector>(&DataReaderHelper::addDataAsyncCallBack),
            loader());
    }

    // Runs frames, giving the loading thread time between them, until done holds.
    void runFramesUntil(LoadProgressRecorder& recorder, const std::function<bool()>& done)
    {
        // The count goes up before the update, so a value from the first update is marked frame 1.
        // If the wait fails, ASSERT_TRUE leaves only this helper and the calling test goes on.
        ASSERT_TRUE(kite::test::waitUntil(done, [&] {
            ++recorder.currentFrame;
            director->getScheduler()->update(1.0f / 60);
        }));
    }

    void loadAsync(const std::string& path, LoadProgressRecorder* recorder)
    {
        manager()->addArmatureFileInfoAsync(path, recorder, LoadProgressRecorder::selector());
    }
};

TEST_F(ArmatureFileLoadingTest, APathIsDecodedOnceUntilRemovedOrPurged)
{
    const std::string path = writeFile("hero.json", figureJson("hero"));
    manager()->addArmatureFileInfo(path);
    ArmatureData* firstData = manager()->getArmatureData("hero");
    ASSERT_NE(firstData, nullptr);
    // Held, so that a later decode cannot reuse its address.
    kite::RefGuard holdFirst(firstData);
    manager()->addArmatureFileInfo(path);
    EXPECT_EQ(manager()->getArmatureData("hero"), firstData);

    manager()->removeArmatureFileInfo(path);
    EXPECT_EQ(manager()->getArmatureData("hero"), nullptr);
    manager()->addArmatureFileInfo(path);
    ArmatureData* second = manager()->getArmatureData("hero");
    kite::RefGuard holdSecond(second);
    EXPECT_NE(second, firstData);

    // purge forgets the loaded paths although the file was not removed, so the next load decodes
    // anew and replaces hero.
    DataReaderHelper::purge();
    manager()->addArmatureFileInfo(path);
    EXPECT_NE(manager()->getArmatureData("hero"), second);
}

TEST_F(ArmatureFileLoadingTest, TheExtensionPicksTheDecoder)
{
    const std::string json = figureJson("hero");
    // The match is case-sensitive: a.XML and a.Json hold sound content and are still not decoded.
    // ExportJson is read as JSON.
    const struct
    {
        const char* name;
        std::string content;
        bool decoded;
    } cases[] = {
        {"a.xml", ArmatureFileWriter::xml(ArmatureFileWriter::twinFigure()), true},
        {"a.json", json, true},
        {"a.ExportJson", json, true},
        {"a.csb", ArmatureFileWriter::binary(json), true},
        {"a.XML", ArmatureFileWriter::xml(ArmatureFileWriter::twinFigure()), false},
        {"a.Json", json, false},
        {"noDot", json, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        resetLoading();
        load(c.name, c.content);
        EXPECT_EQ(manager()->getArmatureData("hero") != nullptr, c.decoded);
    }
}

TEST_F(ArmatureFileLoadingTest, ProgressRisesOneFilePerFrameInRequestOrder)
{
    LoadProgressRecorder recorder;
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c", "d"})
        paths.push_back(writeFile(std::string(name) + ".json", figureJson(name)));

    for (int i = 0; i < 3; ++i)
        loadAsync(paths[size_t(i)], &recorder);
    // Requests only queue work, so no value arrives before a frame runs, however fast the thread
    // decodes.
    EXPECT_TRUE(recorder.values.empty());
    EXPECT_TRUE(callbackScheduled());
    runFramesUntil(recorder, [&] { return recorder.values.size() == 3; });
    // The three requests were made before the first frame, so the total is 3 throughout and the
    // values are 1/3, 2/3 and 3/3. The rising frame numbers show one file per update, even if
    // several were decoded by then.
    EXPECT_EQ(recorder.values, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_LT(recorder.frames[0], recorder.frames[1]);
    EXPECT_LT(recorder.frames[1], recorder.frames[2]);
    EXPECT_FALSE(callbackScheduled());
    for (const char* name : {"a", "b", "c"})
        EXPECT_NE(manager()->getArmatureData(name), nullptr) << name;

    // A loaded path answers at once and changes nothing.
    loadAsync(paths[0], &recorder);
    // With no batch running the answer is 1 and arrives inside the call, without a frame and
    // without scheduling the callback.
    EXPECT_EQ(recorder.values.back(), 1.0f);
    EXPECT_EQ(recorder.values.size(), 4u);
    EXPECT_FALSE(callbackScheduled());

    // A new batch.
    loadAsync(paths[3], &recorder);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 5; });
    EXPECT_EQ(recorder.values.back(), 1.0f);
}

// Tearing the scene reader down also tears down the JSON helper the loading thread decodes with;
// the decodes still finish, each with its data.
TEST_F(ArmatureFileLoadingTest, SceneReaderTeardownLeavesRunningDecodesSound)
{
    LoadProgressRecorder recorder;
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c", "d"})
        paths.push_back(writeFile(std::string(name) + ".json", figureJson(name)));
    for (const std::string& path : paths)
        loadAsync(path, &recorder);
    // The teardown sits in the polled condition, so it repeats between frames while decodes may be
    // running.
    runFramesUntil(recorder, [&] {
        SceneReader::getInstance();
        SceneReader::destroyInstance();
        return recorder.values.size() == 4;
    });
    for (const char* name : {"a", "b", "c", "d"})
        EXPECT_NE(manager()->getArmatureData(name), nullptr) << name;
}

TEST_F(ArmatureFileLoadingTest, ALoadedPathReportsTheRunningBatch)
{
    LoadProgressRecorder recorder;
    std::vector<std::string> paths;
    for (const char* name : {"a", "b", "c", "d"})
        paths.push_back(writeFile(std::string(name) + ".json", figureJson(name)));
    for (const std::string& path : paths)
        loadAsync(path, &recorder);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 2; });
    loadAsync(paths[0], &recorder);
    // Two of four files are done, so the reply is 2/4 = 0.5, given inside the call. It adds a
    // value but no file, which is why five values end the batch of four.
    EXPECT_EQ(recorder.values.back(), 0.5f);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 5; });
    EXPECT_EQ(recorder.values.back(), 1.0f);
}

TEST_F(ArmatureFileLoadingTest, ATargetIsHeldWhilePending)
{
    LoadProgressRecorder recorder;
    const std::string path = writeFile("a.json", figureJson("a"));
    manager()->addArmatureFileInfoAsync(path, &recorder, nullptr);
    // One reference is the recorder's own and one belongs to the pending request, even though no
    // selector was given. The second must be gone once the file is registered, as the recorder
    // lives on the stack and ends with this function.
    EXPECT_EQ(recorder.getReferenceCount(), 2u);
    runFramesUntil(recorder, [&] { return manager()->getArmatureData("a") != nullptr; });
    EXPECT_EQ(recorder.getReferenceCount(), 1u);
    EXPECT_TRUE(recorder.values.empty());
}

TEST_F(ArmatureFileLoadingTest, AGivenSheetLoadsBeforeTheFilesOwn)
{
    ArmatureFigure figure = ArmatureFileWriter::twinFigure();
    figure.sheets = {"own.png"};
    const std::string path = writeFile("anim/a.json", ArmatureFileWriter::json(figure));
    const std::string folder = filePath("anim/");
    LoadProgressRecorder recorder;
    // The manager's last file operation asked for the files' own sheets.
    manager()->addArmatureFileInfo(writeFile("other.json", figureJson("other")));
    loader()->addDataFromFileAsync("given.png", "given.plist", path, &recorder,
                                   LoadProgressRecorder::selector());
    runFramesUntil(recorder, [&] { return recorder.values.size() == 1; });
    // The given name is recorded as it stands, while own.png from the file becomes own.plist with
    // the file's folder in front. The order counts too, with the given sheet first.
    EXPECT_EQ(manager()->getRelativeData(path)->plistFiles,
              (std::vector<std::string>{"given.plist", folder + "own.plist"}));
}

TEST_F(ArmatureFileLoadingTest, PurgeDecodesWhatIsQueuedAndReleasesTheTargets)
{
    LoadProgressRecorder recorder;
    std::vector<std::string> names = {"a", "b", "c", "d", "e"};
    for (const std::string& name : names)
        loadAsync(writeFile(name + ".json", figureJson(name)), &recorder);
    EXPECT_EQ(recorder.getReferenceCount(), 6u);
    // No frame has run, so what is found registered below was registered by purge itself. It
    // finishes the queue and lets go of the targets without reporting progress.
    DataReaderHelper::purge();
    EXPECT_EQ(recorder.getReferenceCount(), 1u);
    EXPECT_TRUE(recorder.values.empty());
    for (const std::string& name : names)
        EXPECT_NE(manager()->getArmatureData(name), nullptr) << name;
    EXPECT_TRUE(DataReaderHelper::getLoadedConfigFiles().empty());

    // A fresh loader starts a batch of its own.
    loadAsync(writeFile("f.json", figureJson("f")), &recorder);
    EXPECT_TRUE(callbackScheduled());
    runFramesUntil(recorder, [&] { return recorder.values.size() == 1; });
    EXPECT_EQ(recorder.values.back(), 1.0f);
}

TEST_F(ArmatureFileLoadingTest, AFileRemovedWhilePendingRegistersNothing)
{
    LoadProgressRecorder recorder;
    const std::string a = writeFile("a.json", figureJson("a"));
    const std::string b = writeFile("b.json", figureJson("b"));
    loadAsync(a, &recorder);
    loadAsync(b, &recorder);
    // The loading thread may or may not have decoded a by now, and both timings must end the same
    // way. The file still counts toward the batch, so two values arrive and the last is 2/2 = 1.
    manager()->removeArmatureFileInfo(a);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 2; });
    EXPECT_EQ(recorder.values.back(), 1.0f);
    EXPECT_EQ(manager()->getArmatureData("a"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("a"), nullptr);
    EXPECT_NE(manager()->getArmatureData("b"), nullptr);
}

TEST_F(ArmatureFileLoadingTest, ARefusedAsynchronousFileCanBeAskedForAgain)
{
    LoadProgressRecorder recorder;
    const std::string path = writeFile("a.json", "{broken");
    kite::test::LogCapture log;
    loadAsync(path, &recorder);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 1; });
    // A refused file counts as finished; otherwise a batch with a broken file would never reach 1.
    EXPECT_EQ(recorder.values.back(), 1.0f);
    EXPECT_TRUE(log.contains(path));
    writeFile("a.json", figureJson("a"));
    loadAsync(path, &recorder);
    runFramesUntil(recorder, [&] { return recorder.values.size() == 2; });
    EXPECT_NE(manager()->getArmatureData("a"), nullptr);
}

// Many files decode on the loading thread while the main thread builds armatures, reads the
// registry and unloads and reloads a file every frame.
TEST_F(ArmatureFileLoadingTest, LoadsInTheBackgroundWhileTheGamePlays)
{
    const std::string resident = writeFile("resident.json", figureJson("resident"));
    const std::string churn = writeFile("churn.json", figureJson("churn"));
    manager()->addArmatureFileInfo(resident);
    std::vector<std::string> names;
    LoadProgressRecorder recorder;
    for (int i = 0; i < 16; ++i)
    {
        names.push_back("figure" + std::to_string(i));
        loadAsync(writeFile(names.back() + ".json", figureJson(names.back())), &recorder);
    }
    size_t seen = 0;
    runFramesUntil(recorder, [&] {
        Armature* armature = Armature::create("resident");
        EXPECT_NE(armature, nullptr);
        seen += manager()->getArmatureDatas().size();
        // In the first round churn has not been loaded yet, so removing an unknown path must do no
        // harm. Later rounds drop and decode it on this thread while the loading thread works.
        manager()->removeArmatureFileInfo(churn);
        manager()->addArmatureFileInfo(churn);
        // These frames update only the scheduler, so the pool is emptied by hand; otherwise
        // autoreleased objects would pile up until the test ends.
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        return recorder.values.size() == 16;
    });
    EXPECT_GT(seen, 0u);
    // The synchronous loads of churn do not enter the count, so the total stays 16: 1/16 = 0.0625
    // for the first value and 16/16 for the last.
    for (size_t i = 0; i < recorder.values.size(); ++i)
        EXPECT_FLOAT_EQ(recorder.values[i], float(i + 1) / 16);
    for (size_t i = 1; i < recorder.frames.size(); ++i)
        EXPECT_LT(recorder.frames[i - 1], recorder.frames[i]);
    for (const std::string& name : names)
        EXPECT_NE(manager()->getArmatureData(name), nullptr) << name;
}

} // namespace
} // namespace studio::test
