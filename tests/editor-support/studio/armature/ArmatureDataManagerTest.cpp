/*
 * Exercises the armature manager's ownership rules: which file owns a name, when a sprite sheet is
 * let go, and what reaches the file loader. A recording loader stands in for the real one, so file
 * operations leave requests to inspect instead of decoded data. Most ownership is checked through
 * reference counts, which are exact only once the autorelease pool has been cleared. The manager,
 * its companion frame cache and the loader are shared by the whole process, so each test starts
 * and ends with a reset.
 */
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/editor-support/studio/armature/ArmatureSpriteFrameCache.h"
#include "kite/editor-support/studio/armature/RecordingArmatureFileLoader.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace studio;
using Request = RecordingArmatureFileLoader::Request;
using Names = std::vector<std::string>;
namespace px = kite::test::plistxml;

namespace {

// No manager and a fresh recording loader, before and after each test.
void resetArmatureManager()
{
    // The order matters: destroying the manager sends a PURGE request to the loader in place, so
    // the new loader is installed afterwards and starts with no requests. Clearing the pool last
    // drops references that would otherwise show up in the next test's counts.
    ArmatureDataManager::destroyInstance();
    ArmatureFileLoader::install(std::make_unique<RecordingArmatureFileLoader>());
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
}

// The cast is unchecked and holds only while the loader installed by resetArmatureManager is in
// place.
RecordingArmatureFileLoader* recordingLoader()
{
    return static_cast<RecordingArmatureFileLoader*>(ArmatureFileLoader::getInstance());
}

// Reduces the recorded requests to their kinds, oldest first, so a test can compare the whole
// sequence at once and notice an extra request as well as a missing one.
std::vector<Request::Kind> requestKinds()
{
    std::vector<Request::Kind> kinds;
    for (const Request& request : recordingLoader()->getRequests())
        kinds.push_back(request.kind);
    return kinds;
}

// One of the manager's three registries, reached through the manager as a caller would.
struct DataKind
{
    // Used as the trace label, to tell which registry failed in a test that loops over all three.
    const char* name;
    // Gives a new object with a count of 1 that belongs to the test, which must release it.
    std::function<kite::Ref*()> make;
    // Takes the name, the object and the path of the owning file. The object must come from `make`
    // of the same entry, because it is cast down without a check.
    std::function<void(const std::string&, kite::Ref*, const std::string&)> add;
    std::function<kite::Ref*(const std::string&)> get;
    // Picks this registry's list of names out of a file's record. It returns a reference into the
    // record, and the lambdas below spell out that return type; without it they would return a
    // copy and the reference would dangle.
    std::function<const Names&(const RelativeData&)> names;
};

// Builds the table that lets one test body cover armatures, animations and textures. The lambdas
// hold the current manager's pointer, so the table must not be used after destroyInstance.
std::vector<DataKind> dataKinds()
{
    auto* manager = ArmatureDataManager::getInstance();
    return {
        {"armature", [] { return new ArmatureData(); },
         [manager](const std::string& id, kite::Ref* data, const std::string& file) {
             manager->addArmatureData(id, static_cast<ArmatureData*>(data), file);
         },
         [manager](const std::string& id) { return manager->getArmatureData(id); },
         [](const RelativeData& record) -> const Names& { return record.armatures; }},
        {"animation", [] { return new AnimationData(); },
         [manager](const std::string& id, kite::Ref* data, const std::string& file) {
             manager->addAnimationData(id, static_cast<AnimationData*>(data), file);
         },
         [manager](const std::string& id) { return manager->getAnimationData(id); },
         [](const RelativeData& record) -> const Names& { return record.animations; }},
        {"texture", [] { return new TextureData(); },
         [manager](const std::string& id, kite::Ref* data, const std::string& file) {
             manager->addTextureData(id, static_cast<TextureData*>(data), file);
         },
         [manager](const std::string& id) { return manager->getTextureData(id); },
         [](const RelativeData& record) -> const Names& { return record.textures; }},
    };
}

// Fetches the manager anew after the reset, since the pointer from an earlier test no longer
// refers to the current instance.
class ArmatureDataManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        resetArmatureManager();
        manager = ArmatureDataManager::getInstance();
    }
    void TearDown() override { resetArmatureManager(); }

    ArmatureDataManager* manager = nullptr;
};

// Each object starts at 1 and rises to 2 while the manager holds it. Adding fromB under the same
// name brings fromA back to 1, and removing "b.json" later does the same for fromB.
TEST_F(ArmatureDataManagerTest, ANameBelongsToTheFileThatAddedItLast)
{
    for (const DataKind& kind : dataKinds())
    {
        SCOPED_TRACE(kind.name);
        kite::Ref* fromA = kind.make();
        kite::Ref* fromB = kind.make();
        kind.add("hero", fromA, "a.json");
        kind.add("hero", fromB, "b.json");
        EXPECT_EQ(kind.get("hero"), fromB);
        EXPECT_EQ(fromA->getReferenceCount(), 1u);
        // Both records go on listing the name, so a listing alone does not prove ownership;
        // removal has to look at which file added the name last.
        EXPECT_EQ(kind.names(*manager->getRelativeData("a.json")), Names{"hero"});
        EXPECT_EQ(kind.names(*manager->getRelativeData("b.json")), Names{"hero"});

        // "a.json" still lists "hero", but the name now belongs to "b.json", so fromB stays and
        // keeps its count of 2.
        manager->removeArmatureFileInfo("a.json");
        EXPECT_EQ(kind.get("hero"), fromB);
        EXPECT_EQ(fromB->getReferenceCount(), 2u);
        manager->removeArmatureFileInfo("b.json");
        EXPECT_EQ(kind.get("hero"), nullptr);
        EXPECT_EQ(fromB->getReferenceCount(), 1u);
        fromA->release();
        fromB->release();
    }
}

// A file's record gains an entry for each add, not for each distinct name, while the registry
// holds one object per name. Removal therefore meets "hero" twice and must cope with finding it
// gone the second time.
TEST_F(ArmatureDataManagerTest, ANameAddedTwiceByOneFileGoesWithOneRemoval)
{
    for (const DataKind& kind : dataKinds())
    {
        SCOPED_TRACE(kind.name);
        kite::Ref* first = kind.make();
        kite::Ref* second = kind.make();
        kind.add("hero", first, "a.json");
        kind.add("hero", second, "a.json");
        EXPECT_EQ(kind.names(*manager->getRelativeData("a.json")), (Names{"hero", "hero"}));
        manager->removeArmatureFileInfo("a.json");
        EXPECT_EQ(kind.get("hero"), nullptr);
        EXPECT_EQ(second->getReferenceCount(), 1u);

        // The name added anew by another file survives a second removal of the first.
        kind.add("hero", first, "b.json");
        // "a.json" gave up its claim with the first removal. If a trace of it were left, this call
        // would take away the object that now belongs to "b.json".
        manager->removeArmatureFileInfo("a.json");
        EXPECT_EQ(kind.get("hero"), first);
        manager->removeArmatureFileInfo("b.json");
        first->release();
        second->release();
    }
}

TEST_F(ArmatureDataManagerTest, RemovingAPathNeverAddedOnlyTellsTheLoader)
{
    ArmatureData* hero = ArmatureData::create();
    manager->addArmatureData("hero", hero, "a.json");
    manager->removeArmatureFileInfo("never.json");
    EXPECT_EQ(manager->getArmatureData("hero"), hero);
    // Neither the removal nor the lookup may create a record for an unknown path as a side effect.
    EXPECT_EQ(manager->getRelativeDatas().count("never.json"), 0u);
    EXPECT_EQ(manager->getRelativeDatas().count("a.json"), 1u);
    // One request in all: adding data directly does not involve the loader, while a removal is
    // passed on even if the path is unknown. The check is fatal because the next line reads the
    // last request.
    ASSERT_EQ(requestKinds(), std::vector<Request::Kind>{Request::Kind::REMOVE_CONFIG_FILE});
    EXPECT_EQ(recordingLoader()->getRequests().back().filePath, "never.json");
}

// One reference is the test's and one the manager's, so the count is 2 after the first add and
// must still be 2 after the second. A further retain would leak the object, and an unbalanced
// release would free it too early.
TEST_F(ArmatureDataManagerTest, AddingTheStoredObjectAgainKeepsItsCount)
{
    for (const DataKind& kind : dataKinds())
    {
        SCOPED_TRACE(kind.name);
        kite::Ref* data = kind.make();
        kind.add("hero", data, "");
        kind.add("hero", data, "");
        EXPECT_EQ(data->getReferenceCount(), 2u);
        EXPECT_EQ(kind.get("hero"), data);
        data->release();
    }
}

// Removal by name touches one registry only: the animation "hero" outlives the armature "hero". An
// unknown name such as "nobody" is passed over.
TEST_F(ArmatureDataManagerTest, RemovingANameLeavesTheFileLists)
{
    manager->addArmatureData("hero", ArmatureData::create(), "a.json");
    manager->addAnimationData("hero", AnimationData::create(), "a.json");
    manager->removeArmatureData("hero");
    manager->removeArmatureData("nobody");
    EXPECT_EQ(manager->getArmatureData("hero"), nullptr);
    EXPECT_NE(manager->getAnimationData("hero"), nullptr);
    // The record keeps naming an armature that is gone, so a name in a file's list may have
    // nothing behind it in the registry.
    EXPECT_EQ(manager->getRelativeData("a.json")->armatures, Names{"hero"});
    manager->removeAnimationData("hero");
    EXPECT_TRUE(manager->getAnimationDatas().empty());
}

TEST_F(ArmatureDataManagerTest, NullDataIsRefusedWithALogLine)
{
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"addArmatureData", [this] { manager->addArmatureData("x", nullptr, "a.json"); }},
        {"addAnimationData", [this] { manager->addAnimationData("x", nullptr, "a.json"); }},
        {"addTextureData", [this] { manager->addTextureData("x", nullptr, "a.json"); }},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each case, so that a line logged by an earlier one cannot satisfy
        // this check.
        kite::test::LogCapture log;
        c.second();
        EXPECT_TRUE(log.contains(c.first)) << log.text();
    }
    // The refusal comes before any bookkeeping: no record for "a.json" is left behind.
    EXPECT_TRUE(manager->getRelativeDatas().empty());
}

// destroyInstance gives up the shared reference rather than deleting outright. The extra retain
// keeps the old manager and its data alive while getInstance builds an independent one.
TEST_F(ArmatureDataManagerTest, AManagerHeldElsewhereOutlivesDestroyInstance)
{
    ArmatureData* hero = new ArmatureData();
    manager->addArmatureData("hero", hero, "a.json");
    manager->retain();
    ArmatureDataManager::destroyInstance();
    EXPECT_EQ(requestKinds(), std::vector<Request::Kind>{Request::Kind::PURGE});

    EXPECT_EQ(manager->getArmatureData("hero"), hero);
    ArmatureDataManager* fresh = ArmatureDataManager::getInstance();
    EXPECT_NE(fresh, manager);
    EXPECT_TRUE(fresh->getArmatureDatas().empty());
    EXPECT_TRUE(fresh->getRelativeDatas().empty());
    EXPECT_FALSE(fresh->isAutoLoadSpriteFile());

    // The last reference goes here, and the manager's hold on hero with it, so the count falls
    // from 2 to 1. The fixture's pointer must not be used from here on.
    manager->release();
    EXPECT_EQ(hero->getReferenceCount(), 1u);
    hero->release();
}

// A target for loading progress.
class ProgressTarget : public kite::Ref
{
public:
    // The body is empty because the test only compares this function's pointer with the one
    // recorded in a request.
    void progress(float) {}
};

// Sheets are read from a resource folder holding "sheet.png" (64 x 64) and "hero.plist", whose
// two 8 x 8 frames "hero-1" and "hero-2" lie in the picture.
class ArmatureSheetTest : public kite::test::SpriteSheetFixture
{
protected:
    // The base fixture comes first because the files are written through its helpers; TearDown
    // runs the other way round, so the manager lets go of its frames before the fixture beneath it
    // is taken down.
    void SetUp() override
    {
        kite::test::SpriteSheetFixture::SetUp();
        resetArmatureManager();
        writeSolidPicture("sheet.png", 64, 64, kite::test::kRed);
        writeText("hero.plist",
                  px::sheet(2, px::dict({{"hero-1", heroFrame(0)}, {"hero-2", heroFrame(8)}})));
    }
    void TearDown() override
    {
        resetArmatureManager();
        kite::test::SpriteSheetFixture::TearDown();
    }

    // The text gives origin, then size: x = 8 yields "{{8,0},{8,8}}", which ends at 16 and fits
    // the 64 wide picture.
    static std::string heroFrame(int x)
    {
        return px::format2Frame("{{" + std::to_string(x) + ",0},{8,8}}");
    }

    // The sheet's frames, each retained by the test so that their counts can be read after the
    // caches let them go; the pool lets go of the new frames first.
    std::vector<kite::SpriteFrame*> watchHeroFrames()
    {
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
        std::vector<kite::SpriteFrame*> frames;
        for (const char* name : {"hero-1", "hero-2"})
        {
            kite::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            // A fatal check cannot be used in a function that returns a value, so a missing frame
            // is reported and skipped. The list is then shorter, and the comparison of counts
            // fails as well.
            EXPECT_NE(frame, nullptr) << name;
            if (frame)
            {
                frame->retain();
                frames.push_back(frame);
            }
        }
        return frames;
    }
    static std::vector<uint32_t> counts(const std::vector<kite::SpriteFrame*>& frames)
    {
        std::vector<uint32_t> result;
        for (kite::SpriteFrame* frame : frames)
            result.push_back(frame->getReferenceCount());
        return result;
    }
    // Gives back the references taken by watchHeroFrames. It belongs after the last look at the
    // counts, as it may free the frames.
    static void release(const std::vector<kite::SpriteFrame*>& frames)
    {
        for (kite::SpriteFrame* frame : frames)
            frame->release();
    }
    bool heroFramesCached() const
    {
        return cache->getSpriteFrameByName("hero-1") && cache->getSpriteFrameByName("hero-2");
    }
};

TEST_F(ArmatureSheetTest, ASheetNamedByTwoFilesStaysUntilTheLastOneGoes)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addSpriteFrameFromFile("hero.plist", "sheet.png", "a.json");
    manager->addSpriteFrameFromFile("hero.plist", "sheet.png", "b.json");
    const std::vector<kite::SpriteFrame*> frames = watchHeroFrames();
    // The test's, the engine cache's and one extra, however often the sheet is added.
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{3, 3}));

    // "b.json" still names the sheet, so neither cache lets go and the counts stay at 3.
    manager->removeArmatureFileInfo("a.json");
    EXPECT_TRUE(heroFramesCached());
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{3, 3}));

    // With no file left that names the sheet, the engine's cache and the companion both drop the
    // frames: 3 falls to 1, the test's own reference.
    manager->removeArmatureFileInfo("b.json");
    EXPECT_EQ(cache->getSpriteFrameByName("hero-1"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("hero-2"), nullptr);
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{1, 1}));
    EXPECT_TRUE(ArmatureSpriteFrameCache::getInstance()->getSpriteFramesInUse().empty());
    release(frames);
}

TEST_F(ArmatureSheetTest, FramesTheEngineCacheLacksAreKeptAsNull)
{
    // The second frame lies outside the picture, so the engine's cache refuses it.
    writeText("torn.plist",
              px::sheet(2, px::dict({{"good", heroFrame(0)}, {"outside", heroFrame(200)}})));
    // A sheet without any frames still gets an entry, with an empty list, so it can be told apart
    // from a sheet that was not added.
    writeText("bare.plist", px::document(px::dict({{"metadata", px::dict({})}})));
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addSpriteFrameFromFile("torn.plist", "sheet.png", "a.json");
    manager->addSpriteFrameFromFile("bare.plist", "sheet.png", "a.json");

    // This is the companion's live map, not a copy, which lets the same reference show the effect
    // of the removal further down. `torn` points into it and is valid only until then.
    const auto& inUse = ArmatureSpriteFrameCache::getInstance()->getSpriteFramesInUse();
    ASSERT_EQ(inUse.count("torn.plist"), 1u);
    const std::vector<kite::SpriteFrame*>& torn = inUse.at("torn.plist");
    ASSERT_EQ(torn.size(), 2u);
    // The frame at x = 200 lies beyond the 64 pixel width, yet its place in the list is kept as
    // null. Code that walks these lists has to expect null entries. The checks count and search,
    // so they do not depend on the order of the frames.
    EXPECT_EQ(std::count(torn.begin(), torn.end(), nullptr), 1);
    kite::SpriteFrame* good = cache->getSpriteFrameByName("good");
    ASSERT_NE(good, nullptr);
    EXPECT_NE(std::find(torn.begin(), torn.end(), good), torn.end());
    ASSERT_EQ(inUse.count("bare.plist"), 1u);
    EXPECT_TRUE(inUse.at("bare.plist").empty());

    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    good->retain();
    EXPECT_EQ(good->getReferenceCount(), 3u);
    // The removal has to step over the null entry and still release the good frame: 3 references
    // fall to the test's 1.
    manager->removeArmatureFileInfo("a.json");
    EXPECT_EQ(good->getReferenceCount(), 1u);
    EXPECT_TRUE(inUse.empty());
    good->release();
}

TEST_F(ArmatureSheetTest, FileOperationsSetTheSpriteFileFlagAndReachTheLoaderInOrder)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // The form with a picture and a plist loads the sheet at once, notes it in the file's record
    // and turns the flag off; the form with only the data file turns it on. The flag is one per
    // manager, so the latest call decides it.
    manager->addArmatureFileInfo("sheet.png", "hero.plist", "hero.json");
    EXPECT_FALSE(manager->isAutoLoadSpriteFile());
    EXPECT_EQ(manager->getRelativeData("hero.json")->plistFiles, Names{"hero.plist"});
    EXPECT_TRUE(heroFramesCached());

    manager->addArmatureFileInfo("hero.json");
    EXPECT_TRUE(manager->isAutoLoadSpriteFile());
    // Naming the file again keeps its record, sheet list included, instead of starting a new one.
    EXPECT_EQ(manager->getRelativeData("hero.json")->plistFiles, Names{"hero.plist"});

    ProgressTarget target;
    // The scheduler's selector type belongs to a base class, so the member pointer needs an
    // explicit cast.
    const auto selector = static_cast<kite::SchedulerSelector>(&ProgressTarget::progress);
    manager->addArmatureFileInfoAsync("sheet.png", "hero.plist", "rider.json", &target, selector);
    EXPECT_FALSE(manager->isAutoLoadSpriteFile());
    // The record is complete as soon as the call returns, although the loader has merely noted the
    // request.
    EXPECT_EQ(manager->getRelativeData("rider.json")->plistFiles, Names{"hero.plist"});
    manager->addArmatureFileInfoAsync("horse.json", &target, selector);
    EXPECT_TRUE(manager->isAutoLoadSpriteFile());
    EXPECT_EQ(manager->getRelativeDatas().count("horse.json"), 1u);

    const std::vector<Request>& requests = recordingLoader()->getRequests();
    // Fatal, because the checks below index the requests up to 3.
    ASSERT_EQ(requests.size(), 4u);
    const std::vector<Request::Kind> kinds = {
        Request::Kind::ADD_DATA_FROM_FILE, Request::Kind::ADD_DATA_FROM_FILE,
        Request::Kind::ADD_DATA_FROM_FILE_ASYNC, Request::Kind::ADD_DATA_FROM_FILE_ASYNC};
    EXPECT_EQ(requestKinds(), kinds);
    const Names files = {"hero.json", "hero.json", "rider.json", "horse.json"};
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].filePath, files[i]) << i;
    EXPECT_EQ(requests[2].imagePath, "sheet.png");
    EXPECT_EQ(requests[2].plistPath, "hero.plist");
    EXPECT_EQ(requests[3].imagePath, "");
    EXPECT_EQ(requests[3].plistPath, "");
    for (size_t i : {2, 3})
    {
        EXPECT_EQ(requests[i].target, &target);
        EXPECT_TRUE(requests[i].selector == selector);
    }
}

// Calling init on a manager in use empties the three registries but leaves the files' records and
// the sprite file flag. Those records are still needed to let the sheets go later.
TEST_F(ArmatureSheetTest, InitEmptiesTheDataButKeepsTheFilesRecords)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addArmatureData("hero", ArmatureData::create(), "a.json");
    manager->addAnimationData("hero", AnimationData::create(), "a.json");
    manager->addTextureData("hero-1", TextureData::create(), "a.json");
    manager->addSpriteFrameFromFile("hero.plist", "sheet.png", "a.json");
    // Turns the flag on, so the check after init can tell "kept" from "reset to the default".
    manager->addArmatureFileInfo("a.json");

    EXPECT_TRUE(manager->init());
    EXPECT_TRUE(manager->getArmatureDatas().empty());
    EXPECT_TRUE(manager->getAnimationDatas().empty());
    EXPECT_TRUE(manager->getTextureDatas().empty());
    EXPECT_TRUE(manager->isAutoLoadSpriteFile());
    const RelativeData& record = *manager->getRelativeData("a.json");
    EXPECT_EQ(record.armatures, Names{"hero"});
    EXPECT_EQ(record.textures, Names{"hero-1"});
    EXPECT_EQ(record.plistFiles, Names{"hero.plist"});

    // A name added afterwards by another file is not the first file's to remove.
    ArmatureData* rider = ArmatureData::create();
    manager->addArmatureData("hero", rider, "b.json");
    const std::vector<kite::SpriteFrame*> frames = watchHeroFrames();
    // The old record still lists "hero", but the name is now owned by "b.json" and rider stays.
    // The sheet is named by "a.json" alone, so its frames leave both caches.
    manager->removeArmatureFileInfo("a.json");
    EXPECT_EQ(manager->getArmatureData("hero"), rider);
    EXPECT_FALSE(heroFramesCached());
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{1, 1}));
    release(frames);
}

TEST_F(ArmatureSheetTest, DestroyInstanceWithoutAManagerStillPurgesTheCompanionAndLoader)
{
    ArmatureSpriteFrameCache::getInstance()->addSpriteFrameFromFile("hero.plist", "sheet.png");
    const std::vector<kite::SpriteFrame*> frames = watchHeroFrames();
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{3, 3}));

    ArmatureDataManager::destroyInstance();
    // Only the companion's extra reference goes, from 3 to 2; the engine's cache keeps the frames.
    // Removing the last file that names a sheet goes further and empties the engine's cache of
    // them too.
    EXPECT_EQ(counts(frames), (std::vector<uint32_t>{2, 2}));
    EXPECT_TRUE(ArmatureSpriteFrameCache::getInstance()->getSpriteFramesInUse().empty());
    EXPECT_EQ(requestKinds(), std::vector<Request::Kind>{Request::Kind::PURGE});
    release(frames);
}

} // namespace
