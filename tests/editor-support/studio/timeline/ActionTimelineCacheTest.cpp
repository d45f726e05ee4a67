/*
 * Checks how action files, binary node files and JSON, become timelines, frames and animation
 * ranges, and how the results are cached by name. Binary inputs are built in memory, written to
 * temporary files and loaded through the cache; the tests then inspect the frames or run the
 * action on a small node tree. The cache is a singleton, so the fixture destroys it before and
 * after each test, and a test that loads a changed file under a name already cached has to remove
 * or purge that entry first. Failing input is expected to give null and one log line per call,
 * which is counted with a log capture opened just before the calls.
 */
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/timeline/AlphaFrame.h"
#include "kite/editor-support/studio/timeline/AnchorPointFrame.h"
#include "kite/editor-support/studio/timeline/ColorFrame.h"
#include "kite/editor-support/studio/timeline/EventFrame.h"
#include "kite/editor-support/studio/timeline/InnerActionFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/editor-support/studio/timeline/RotationSkewFrame.h"
#include "kite/editor-support/studio/timeline/ScaleFrame.h"
#include "kite/editor-support/studio/timeline/TextureFrame.h"
#include "kite/editor-support/studio/timeline/VisibleFrame.h"
#include "kite/editor-support/studio/timeline/ZOrderFrame.h"
#include "kite/platform/FileUtils.h"
#include "tests/editor-support/studio/timeline/TimelineFixture.h"
#include "tests/support/CsbActionWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace studio::timeline;
using kite::test::CsbActionWriter;

namespace {

// Counts the lines a log capture holds.
size_t lines(const kite::test::LogCapture& log)
{
    const std::string text = log.text();
    // Counts line ends, so text after the last one would not count as a line.
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Returns the bytes of a node file with one action of 10 frames and the range "run" over all of
// them. The timelines come from a callback because their offsets are valid only inside the builder
// made here, and FlatBuffers needs them finished before the action that refers to them is started.
std::string nodeFile(
    float speed,
    const std::function<std::vector<CsbActionWriter::TimelineOffset>(CsbActionWriter&)>& timelines)
{
    flatbuffers::FlatBufferBuilder builder;
    CsbActionWriter writer(builder);
    const auto action = writer.action(10, speed, timelines(writer));
    return writer.finishNodeFile(action, {writer.range("run", 0, 10)});
}

class ActionTimelineCacheTest : public kite::test::TimelineFixture
{
protected:
    void SetUp() override
    {
        TimelineFixture::SetUp();
        // An instance left over from an earlier test could answer from its cache, so each test
        // starts with a new one.
        ActionTimelineCache::destroyInstance();
        cache = ActionTimelineCache::getInstance();
        ASSERT_NE(cache, nullptr);
        // The two files just have to exist: texture frames look for the path and do not open what
        // it names.
        image = write("red.png", "not read here");
        sheet = write("sheet.plist", "not read here");
    }
    void TearDown() override
    {
        // The cache goes first and the base fixture is torn down last, the reverse of SetUp.
        ActionTimelineCache::destroyInstance();
        // A name written twice is listed twice, and some tests delete a file themselves. The
        // remove then fails, which does no harm as its result is ignored.
        for (const std::string& path : written)
            std::remove(path.c_str());
        TimelineFixture::TearDown();
    }

    // Writes a temporary file and notes its path for TearDown. Writing a name again replaces its
    // content, which the tests on unusable and truncated files rely on.
    std::string write(const std::string& name, const std::string& content)
    {
        written.push_back(kite::test::writeTemporaryFile(name, content));
        return written.back();
    }

    // Every property word on node tag 1, and inner-action frames on tag 2, over the range "run".
    std::string fixture(float speed = 1.0f)
    {
        // The order matters: FileFramesPlayOnTheTree picks timelines by index, such as 6 for
        // ZOrder, 8 for FileData and 10 for ActionValue. A new word belongs at the end, and the
        // count of 11 there has to grow with it.
        return nodeFile(speed, [this](CsbActionWriter& w) {
            return std::vector<CsbActionWriter::TimelineOffset>{
                w.timeline("Position", 1, {w.point(0, 0, 0), w.point(10, 100, 0)}),
                w.timeline("Alpha", 1, {w.integer(0, 255), w.integer(10, 0)}),
                w.timeline("CColor", 1, {w.color(0, 0, 0, 0), w.color(10, 255, 255, 255)}),
                w.timeline("Scale", 1, {w.scale(0, 1, 1), w.scale(10, 3, 3)}),
                w.timeline("RotationSkew", 1, {w.scale(0, 0, 0), w.scale(10, 90, 90)}),
                w.timeline("VisibleForFrame", 1, {w.boolean(0, true), w.boolean(10, false)}),
                w.timeline("ZOrder", 1, {w.integer(0, 0), w.integer(10, 7, false)}),
                w.timeline("AnchorPoint", 1, {w.scale(0, 0.5f, 0.5f), w.scale(10, 0, 1)}),
                w.timeline("FileData", 1, {w.texture(0, image), w.texture(10, "green", sheet, 1)}),
                w.timeline("FrameEvent", 1, {w.event(3, "hit")}),
                w.timeline("ActionValue", 2,
                           {w.innerAction(0, 1, InnerActionFrame::kAllFramesName),
                            w.innerAction(6, 0, "jump")}),
            };
        });
    }

    // Not owned. A test that destroys the instance has to fetch this pointer again.
    ActionTimelineCache* cache = nullptr;
    std::string image;
    std::string sheet;
    std::vector<std::string> written;
};

TEST_F(ActionTimelineCacheTest, FileFramesPlayOnTheTree)
{
    const std::string path = write("t.csb", fixture());
    ActionTimeline* played = cache->createAction(path);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getTimeSpeed(), 1.0f);
    EXPECT_EQ(played->getDuration(), 10);
    EXPECT_EQ(played->getTimelines().size(), 11);
    const AnimationInfo run = played->getAnimationInfo("run");
    EXPECT_EQ(run.startIndex, 0);
    EXPECT_EQ(run.endIndex, 10);

    kite::Node* root = tagged(0);
    // The tag has to be 1, the one the property timelines of the fixture name; otherwise they
    // would find no node to change.
    kite::Node* animated = tagged(1);
    root->addChild(animated);
    scene->addChild(root);
    root->runAction(played);
    // Frame 5 is halfway between the key frames at 0 and 10, so x is 50, the scale 1 + (3 - 1) / 2
    // = 2 and the skew 45. Opacity and colour come to 127.5 and are cut to 127.
    played->gotoFrameAndPause(5);
    EXPECT_EQ(animated->getPosition(), kite::Vec2(50, 0));
    EXPECT_EQ(animated->getOpacity(), 127);
    EXPECT_EQ(animated->getColor(), kite::Color3B(127, 127, 127));
    EXPECT_FLOAT_EQ(animated->getScaleX(), 2);
    EXPECT_FLOAT_EQ(animated->getRotationSkewY(), 45);
    // Visibility cannot be blended: the value of key frame 0 holds until frame 10 is reached.
    EXPECT_TRUE(animated->isVisible());
    played->gotoFrameAndPause(10);
    EXPECT_FALSE(animated->isVisible());
    EXPECT_EQ(animated->getLocalZOrder(), 7);
    EXPECT_EQ(animated->getAnchorPoint(), kite::Vec2(0, 1));

    // Frames of the word's kind, with the file's values and defaults.
    auto firstFrame = [&](int index) {
        return played->getTimelines().at(index)->getFrames().at(0);
    };
    // The second ZOrder frame is the one the fixture writes with tween set to false.
    auto* zorder = dynamic_cast<ZOrderFrame*>(played->getTimelines().at(6)->getFrames().at(1));
    ASSERT_NE(zorder, nullptr);
    EXPECT_FALSE(zorder->isTween());
    EXPECT_TRUE(firstFrame(0)->isTween()) << "tween is true when the file leaves it out";
    auto* texture = dynamic_cast<TextureFrame*>(firstFrame(8));
    ASSERT_NE(texture, nullptr);
    // The frame keeps the resolved full path and not the text from the file.
    EXPECT_EQ(texture->getTextureName(),
              kite::FileUtils::getInstance()->fullPathForFilename(image));
    auto* event = dynamic_cast<EventFrame*>(firstFrame(9));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->getEvent(), "hit");
    // Index 3 is the event's own; the other first frames in the fixture are at 0, which could pass
    // for a default.
    EXPECT_EQ(event->getFrameIndex(), 3);
    auto* inner = dynamic_cast<InnerActionFrame*>(firstFrame(10));
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isEnterWithName());
    // Spelled out and not compared with kAllFramesName, so a change to the constant's text is
    // noticed too.
    EXPECT_EQ(inner->getAnimationName(), "-- ALL --");
    EXPECT_TRUE(dynamic_cast<RotationSkewFrame*>(firstFrame(4)));
    EXPECT_TRUE(dynamic_cast<AnchorPointFrame*>(firstFrame(7)));
}

TEST_F(ActionTimelineCacheTest, InnerActionFramesFromFilesPlayTheirRangeByName)
{
    ActionTimeline* outer = cache->createAction(write("t.csb", fixture()));
    ASSERT_NE(outer, nullptr);
    kite::Node* root = tagged(0);
    kite::Node* nested = tagged(2);
    // The timeline names node 2, and the node must still be found after its ordinary tag has
    // become 5, so the lookup cannot go by that tag.
    nested->setTag(5);
    root->addChild(nested);
    scene->addChild(root);
    // Longer than the outer action on purpose: 40 frames against 10 shows which of the two limits
    // the range.
    ActionTimeline* inner = action(40, {timeline(9, {kite::test::ProbeFrame::at(0)})});
    nested->runAction(inner);
    root->runAction(outer);

    outer->gotoFrameAndPause(0);
    EXPECT_EQ(inner->getStartFrame(), 0);
    EXPECT_EQ(inner->getEndFrame(), 10) << "all 40 frames, held to the 10 the outer action has";
    EXPECT_TRUE(inner->isPlaying());
    // Frame 6 holds the key frame with the name "jump", which the inner action has no range for,
    // so start and end both fall back to 0.
    outer->gotoFrameAndPause(6);
    EXPECT_EQ(inner->getStartFrame(), 0);
    EXPECT_EQ(inner->getEndFrame(), 0) << "a name the inner action lacks";
}

TEST_F(ActionTimelineCacheTest, ActionWithoutSpeedNeverAdvances)
{
    ActionTimeline* played = cache->createAction(write("t.csb", fixture(0)));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->getTimeSpeed(), 0.0f);
    kite::Node* root = tagged(0);
    scene->addChild(root);
    root->runAction(played);
    // The action is set playing, so the speed of 0 from the file is what has to hold it at frame
    // 0.
    played->gotoFrameAndPlay(0);
    stepFrames(10);
    EXPECT_EQ(played->getCurrentFrame(), 0);
}

TEST_F(ActionTimelineCacheTest, FilesAreReadOnceAndCopiesHandedOut)
{
    const std::string path = write("t.csb", fixture());
    ActionTimeline* first = cache->createActionWithFlatBuffersFile(path);
    // With the file gone, the second call can succeed only from the cache.
    std::remove(path.c_str());
    ActionTimeline* second = cache->createActionWithFlatBuffersFile(path);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << "the second copy comes from the cache";
    EXPECT_NE(first, second);
    ASSERT_EQ(first->getTimelines().size(), second->getTimelines().size());
    // The two are different objects, so they are compared timeline by timeline, by tag and number
    // of frames.
    for (ssize_t i = 0; i < first->getTimelines().size(); ++i)
    {
        EXPECT_EQ(first->getTimelines().at(i)->getActionTag(),
                  second->getTimelines().at(i)->getActionTag());
        EXPECT_EQ(first->getTimelines().at(i)->getFrames().size(),
                  second->getTimelines().at(i)->getFrames().size());
    }
    // Loading hands out the cached action itself, the same pointer at each call, where the create
    // calls above gave separate copies.
    ActionTimeline* shared = cache->loadAnimationActionWithFlatBuffersFile(path);
    EXPECT_NE(shared, nullptr);
    EXPECT_EQ(cache->loadAnimationActionWithFlatBuffersFile(path), shared);

    // Once the entry is removed the file has to be read again. It was deleted above, so the result
    // is null.
    cache->removeAction(path);
    kite::test::LogCapture log;
    EXPECT_EQ(cache->createActionWithFlatBuffersFile(path), nullptr) << "read again, and gone";
    EXPECT_EQ(lines(log), 1u);
}

TEST_F(ActionTimelineCacheTest, PurgeAndDestroyEmptyTheCache)
{
    const std::string path = write("t.csb", fixture());
    ActionTimeline* loaded = cache->loadAnimationActionWithFlatBuffersFile(path);
    ASSERT_NE(loaded, nullptr);
    // Keeps the old action alive across the purge. If it were freed, the next one could be given
    // the same address, and comparing the pointers would prove nothing.
    loaded->retain();
    cache->purge();
    EXPECT_NE(cache->loadAnimationActionWithFlatBuffersFile(path), loaded);
    loaded->release();

    // With the file deleted, an action returned below could come only from a cache that had
    // survived.
    std::remove(path.c_str());
    ActionTimelineCache::destroyInstance();
    // The old pointer is no longer valid after destroyInstance.
    cache = ActionTimelineCache::getInstance();
    EXPECT_EQ(cache->loadAnimationActionWithFlatBuffersFile(path), nullptr);
}

TEST_F(ActionTimelineCacheTest, CreateActionChoosesTheFormByTheExactExtension)
{
    // The same valid bytes go under four names, so a null result can only be due to the extension.
    const std::string binary = fixture();
    const std::string base = kite::test::temporaryPath("t");
    for (const char* extension : {".csb", ".CSB", "", ".png"})
        write("t" + std::string(extension), binary);
    // A duration of 12, where the binary form has 10, shows which reader handled the file.
    write("t.json", R"({"action": {"duration": 12}})");
    const struct
    {
        // The match is exact and respects case: ".CSB" is refused although it holds the same bytes
        // as ".csb".
        const char* extension;
        int duration; // -1: null
    } cases[] = {{".csb", 10}, {".CSB", -1}, {"", -1}, {".json", 12}, {".png", -1}};
    for (const auto& each : cases)
    {
        ActionTimeline* made = cache->createAction(base + each.extension);
        EXPECT_EQ(made ? made->getDuration() : -1, each.duration) << each.extension;
    }
    // No .csd file was written, so the preview has nothing to convert and returns null.
    EXPECT_EQ(cache->createActionWithFlatBuffersForSimulator(base + ".csd"), nullptr);
    // The preview leaves the simulator mode on for the rest of the process.
    studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
}

TEST_F(ActionTimelineCacheTest, TextureFramesNameOnlyWhatExists)
{
    const std::string missing = kite::test::temporaryPath("missing.png");
    const std::string missingSheet = kite::test::temporaryPath("missing.plist");
    // In turn: a missing image, an existing one, a frame in an existing sheet, a frame in a
    // missing sheet, an existing image with the resource type 7, and a frame with no payload. The
    // second keeps its full path and the third its frame name; the others are left without a name.
    // "hero" is kept although the sheet's content is no real sheet, so only the sheet's presence
    // counts.
    const std::string path = write(
        "t.csb", nodeFile(1, [&](CsbActionWriter& w) {
            return std::vector<CsbActionWriter::TimelineOffset>{w.timeline(
                "FileData", 1,
                {w.texture(0, missing), w.texture(1, image), w.texture(2, "hero", sheet, 1),
                 w.texture(3, "hero", missingSheet, 1), w.texture(4, image, "", 7), w.empty()})};
        }));
    ActionTimeline* loaded = cache->loadAnimationActionWithFlatBuffersFile(path);
    ASSERT_NE(loaded, nullptr);
    const auto& frames = loaded->getTimelines().at(0)->getFrames();
    const std::string expected[] = {
        "", kite::FileUtils::getInstance()->fullPathForFilename(image), "hero", "", "", ""};
    // Six frames come back for six written: one whose texture cannot be found stays in the
    // timeline.
    ASSERT_EQ(frames.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(static_cast<TextureFrame*>(frames.at(i))->getTextureName(), expected[i])
            << "frame " << i;
}

// Payloads that are missing or do not match the word leave the kind's initial values; words
// the format does not know give timelines without frames, and an empty word no timeline.
TEST_F(ActionTimelineCacheTest, FramesWithoutTheirPayloadKeepInitialValues)
{
    // The second Position frame carries an integer payload with index 4 and value 9. Neither
    // number may show up in the frame that is made.
    const std::string path = write("t.csb", nodeFile(1, [](CsbActionWriter& w) {
                                       return std::vector<CsbActionWriter::TimelineOffset>{
                                           w.timeline("Position", 1, {w.empty(), w.integer(4, 9)}),
                                           w.timeline("Scale", 1, {w.point(3, 5, 5)}),
                                           w.timeline("ActionValue", 1, {w.empty()}),
                                           w.timeline("Wobble", 1, {w.point(3, 5, 5)}),
                                           w.timeline("", 1, {w.point(3, 5, 5)}),
                                       };
                                   }));
    ActionTimeline* loaded = cache->loadAnimationActionWithFlatBuffersFile(path);
    ASSERT_NE(loaded, nullptr);
    // Five timelines are written and four arrive. "Wobble" still counts, so it is at index 3.
    ASSERT_EQ(loaded->getTimelines().size(), 4);
    const auto& positions = loaded->getTimelines().at(0)->getFrames();
    ASSERT_EQ(positions.size(), 2);
    for (Frame* frame : positions)
    {
        EXPECT_EQ(static_cast<PositionFrame*>(frame)->getPosition(), kite::Vec2(0, 0));
        // The index is part of the payload, so it is lost with it: 0 here, and not the 4 written
        // above.
        EXPECT_EQ(frame->getFrameIndex(), 0);
        EXPECT_TRUE(frame->isTween());
    }
    auto* scale = static_cast<ScaleFrame*>(loaded->getTimelines().at(1)->getFrames().at(0));
    // The point payload (5, 5) is not what a Scale frame reads, so the scale keeps its initial 1.
    EXPECT_EQ(scale->getScaleX(), 1);
    auto* inner = static_cast<InnerActionFrame*>(loaded->getTimelines().at(2)->getFrames().at(0));
    EXPECT_EQ(inner->getInnerActionType(), InnerActionFrame::SingleFrame);
    EXPECT_TRUE(loaded->getTimelines().at(3)->getFrames().empty());
}

TEST_F(ActionTimelineCacheTest, UnusableFilesGiveNullWithOneLineAndAreNotCached)
{
    flatbuffers::FlatBufferBuilder builder;
    CsbActionWriter writer(builder);
    // Offset 0 stands for no action: a well-formed node file in which the action is absent.
    const std::string withoutAnimation = writer.finishNodeFile(0, {});
    const struct
    {
        const char* name;
        const char* content; // null: no file
        // Kept apart from content because a binary file can contain zero bytes, at which a string
        // made from a char pointer would end.
        std::string bytes;
    } cases[] = {
        {"missing.csb", nullptr, ""},
        {"empty.csb", "", ""},
        {"short.csb", "ab", ""},
        {"noise.csb", "this is no node file at all, only words", ""},
        {"bare.csb", nullptr, withoutAnimation},
    };
    for (const auto& each : cases)
    {
        // A file is written if either field supplies it. An empty but non-null content still makes
        // a file, of zero bytes; "missing.csb" has neither and gets just a path.
        const std::string path = each.content || !each.bytes.empty()
                                     ? write(each.name, each.content ? each.content : each.bytes)
                                     : kite::test::temporaryPath(each.name);
        // Opened after the file is written, so the count covers the two calls below and nothing
        // else.
        kite::test::LogCapture log;
        EXPECT_EQ(cache->loadAnimationActionWithFlatBuffersFile(path), nullptr) << each.name;
        EXPECT_EQ(cache->createAction(path), nullptr) << each.name;
        // Two lines for two calls: the failure is not remembered, and the second call tries the
        // file again.
        EXPECT_EQ(lines(log), 2u) << each.name << ": one line per call\n" << log.text();
        // A good file now takes the same path. It could not load if a null had been stored under
        // that name.
        write(each.name, fixture());
        EXPECT_NE(cache->createAction(path), nullptr) << each.name << " was not cached";
    }
}

TEST_F(ActionTimelineCacheTest, EveryTruncationGivesNullWithOneLineOrAnAction)
{
    const std::string whole = fixture();
    // From no bytes at all up to one byte short of the whole file.
    for (size_t size = 0; size < whole.size(); ++size)
    {
        const std::string path = write("cut.csb", whole.substr(0, size));
        kite::test::LogCapture log;
        ActionTimeline* loaded = cache->loadAnimationActionWithFlatBuffersFile(path);
        // Some cuts may still leave a readable action, and nothing more is asked of those. A cut
        // that fails has to log exactly one line.
        if (!loaded)
            EXPECT_EQ(lines(log), 1u) << size << " bytes";
        // Each round uses the same path, so without the purge the first action that loads would
        // answer for all later sizes.
        cache->purge();
    }
}

TEST_F(ActionTimelineCacheTest, JsonActions)
{
    ActionTimeline* plain = cache->loadAnimationActionWithContent("plain", R"({"action":
        {"duration": 20, "timelines": [{"frameType": "PositionFrame", "actionTag": 1,
        "frames": [{"frameIndex": 0}]}, {"frameType": "ScaleFrame"}]}})");
    ASSERT_NE(plain, nullptr);
    // The JSON leaves the speed out, and it becomes 1.
    EXPECT_EQ(plain->getTimeSpeed(), 1.0f);
    EXPECT_EQ(plain->getDuration(), 20);
    // Two timelines are listed and both are skipped, but the action itself is still made with its
    // duration of 20.
    EXPECT_TRUE(plain->getTimelines().empty());

    kite::test::LogCapture log;
    // The name is the cache key. Without the removal the second text would not be read and nothing
    // would be logged.
    cache->removeAction("plain");
    cache->loadAnimationActionWithContent("plain", R"({"action": {"timelines": [
        {"frameType": "PositionFrame"}, {"frameType": "ScaleFrame"}]}})");
    EXPECT_EQ(lines(log), 2u) << "one line per timeline skipped";
    EXPECT_TRUE(log.contains("\"ScaleFrame\""));

    // Valid JSON without an "action" still gives an action, with duration 0 and speed 1, where
    // text that cannot be parsed gives null.
    ActionTimeline* bare = cache->loadAnimationActionWithContent("bare", R"({"version": 2})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getDuration(), 0);
    EXPECT_EQ(bare->getTimeSpeed(), 1.0f);
    // The text passed here is not JSON, so getting the same action back shows that a cached name
    // is answered before its content is looked at.
    EXPECT_EQ(cache->loadAnimationActionWithContent("bare", "not read again"), bare);
}

TEST_F(ActionTimelineCacheTest, BrokenJsonGivesNullWithOneLine)
{
    // 100000 arrays inside one another: a parser that went one call deeper per level without a
    // limit would run out of stack, so this has to be refused like any other broken text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const std::string& text : {std::string("{\"action\": "), std::string(), deep})
    {
        kite::test::LogCapture log;
        // The three texts share one name, and each logs its own line, so a failed load leaves
        // nothing in the cache.
        EXPECT_EQ(cache->loadAnimationActionWithContent("broken", text), nullptr);
        EXPECT_EQ(lines(log), 1u) << log.text();
    }
    // A JSON file that does not exist gives null, just as a missing binary file does.
    EXPECT_EQ(cache->createAction(kite::test::temporaryPath("absent.json")), nullptr);
}

} // namespace
