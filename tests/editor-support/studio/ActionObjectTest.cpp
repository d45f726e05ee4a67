/*
 * Plays whole animations and checks their clock, their end and their callback. Playing starts the
 * nodes' actions on the widgets and schedules a check. Once the nodes are done, that check clears
 * the playing flag and runs the held callback, or starts the animation over when it loops. The
 * flag, the scheduled check and the widget's movement are tested separately because they can
 * disagree, as they do after a pause.
 */
#include "kite/actions/CallFunc.h"
#include "kite/editor-support/studio/ActionObject.h"
#include "kite/frame/Director.h"
#include "kite/events/Scheduler.h"
#include "tests/editor-support/studio/UiAnimationFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using kite::test::JsonTwin;

namespace {

// The two key frames hold (0, 0) and (100, 10), so the node spans to - from frames whatever index
// it starts at.
std::string moves(int tag, int from, int to)
{
    return "{\"ActionTag\":" + std::to_string(tag) + ",\"actionframelist\":[{\"frameid\":"
           + std::to_string(from) + ",\"positionx\":0,\"positiony\":0},{\"frameid\":"
           + std::to_string(to) + ",\"positionx\":100,\"positiony\":10}]}";
}

class ActionObjectTest : public kite::test::UiAnimationFixture
{
protected:
    ActionObject* read(const std::string& json, bool binary)
    {
        sources.push_back(std::make_unique<JsonTwin>(json));
        const JsonTwin& source = *sources.back();
        ActionObject* object = make<ActionObject>();
        if (binary)
            object->initFromBinary(&source.loader, source.binaryRoot(), root);
        else
            object->initFromJson(source.document, root);
        return object;
    }

    // A played animation of widget 1 moving from (0, 0) to (100, 10) over frames 0 to 10.
    ActionObject* playable()
    {
        return read("{\"name\":\"slide\",\"unittime\":0.1,\"actionnodelist\":[" + moves(1, 0, 10)
                        + "]}",
                    false);
    }

    // The lambda holds calls by reference, so the counter must outlive every run of the callback.
    kite::CallFunc* counting(int& calls)
    {
        return kite::CallFunc::create([&calls] { ++calls; });
    }

    std::vector<std::unique_ptr<JsonTwin>> sources;
};

TEST_F(ActionObjectTest, TotalTimeIsTheLongestSpanInSeconds)
{
    struct Case
    {
        std::string json;
        float unitTimeJson;
        float unitTimeBinary;
        float totalJson;
        float totalBinary;
    };
    // Time counts from a node's own first key frame. (40 - 10) * 0.05 gives 1.5 s; spans of 20 and
    // 50 frames at 0.1 give 5 s, not the 5.5 s that frame 55 would suggest.
    const Case cases[] = {
        {"{\"unittime\":0.05,\"actionnodelist\":[" + moves(1, 10, 40) + "]}", 0.05f, 0.05f, 1.5f,
         1.5f},
        {"{\"unittime\":0.1,\"actionnodelist\":[" + moves(1, 0, 20) + "," + moves(2, 5, 55) + "]}",
         0.1f, 0.1f, 5, 5},
        // Without a unit time JSON reads 0, binary keeps the initial 0.1.
        {"{\"actionnodelist\":[" + moves(1, 0, 20) + "]}", 0, 0.1f, 0, 2},
        {"{\"unittime\":0.1}", 0.1f, 0.1f, 0, 0},
    };
    for (const Case& c : cases)
    {
        ActionObject* json = read(c.json, false);
        EXPECT_FLOAT_EQ(json->getUnitTime(), c.unitTimeJson) << c.json;
        EXPECT_FLOAT_EQ(json->getTotalTime(), c.totalJson) << c.json;
        ActionObject* binary = read(c.json, true);
        EXPECT_FLOAT_EQ(binary->getUnitTime(), c.unitTimeBinary) << c.json;
        EXPECT_FLOAT_EQ(binary->getTotalTime(), c.totalBinary) << c.json;
    }
}

TEST_F(ActionObjectTest, NameAndLoopReadAsEachFormatWritesThem)
{
    struct Case
    {
        std::string json;
        bool binary;
        bool loop;
    };
    // In binary the text has to be exactly 1, so the strings true and 12 read as false. JSON needs
    // a real boolean and reads the string 1 as false.
    const Case cases[] = {
        {"{\"loop\":\"1\"}", true, true}, {"{\"loop\":\"true\"}", true, false},
        {"{\"loop\":true}", true, true},  {"{\"loop\":\"1\"}", false, false},
        {"{\"loop\":true}", false, true}, {"{\"loop\":\"12\"}", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.json, c.binary)->getLoop(), c.loop) << c.json << " binary " << c.binary;
    EXPECT_STREQ(read("{\"name\":\"intro\"}", true)->getName(), "intro");
    EXPECT_STREQ(read("{\"name\":\"intro\"}", false)->getName(), "intro");
    // A missing name reads as an empty string and not as null, which EXPECT_STREQ tells apart.
    EXPECT_STREQ(read("{}", false)->getName(), "");
}

TEST_F(ActionObjectTest, SettingTheTimeMovesNothingUpdatingToItDoes)
{
    ActionObject* object = playable();
    // The time is stored as given, even 2 s on an animation that lasts 1 s.
    object->setCurrentTime(2);
    EXPECT_FLOAT_EQ(object->getCurrentTime(), 2);
    EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(0, 0));
    // 0.5 s at 0.1 s a frame is frame 5 of 10, so x is 50.
    object->updateToFrameByTime(0.5f);
    EXPECT_FLOAT_EQ(object->getCurrentTime(), 0.5f);
    EXPECT_NEAR(widgets[1]->getPositionX(), 50, 1e-3);
}

TEST_F(ActionObjectTest, RemovingANodeTakesOutItsFirstOccurrence)
{
    kite::test::LogCapture log;
    ActionObject* object = make<ActionObject>();
    ActionNode* twice = make<ActionNode>();
    ActionNode* once = make<ActionNode>();
    object->addActionNode(twice);
    object->addActionNode(once);
    object->addActionNode(twice);
    object->addActionNode(nullptr);
    object->removeActionNode(nullptr);
    object->removeActionNode(make<ActionNode>());
    // Null and a node outside the list changed nothing, so the list is still twice, once, twice.
    // Taking out the first entry leaves once, twice.
    object->removeActionNode(twice);
    ASSERT_EQ(object->getActionNodes().size(), 2);
    EXPECT_EQ(object->getActionNodes().at(0), once);
    EXPECT_EQ(object->getActionNodes().at(1), twice);
    EXPECT_TRUE(log.contains("addActionNode: no node")) << log.text();
    EXPECT_TRUE(log.contains("removeActionNode: no node")) << log.text();
}

TEST_F(ActionObjectTest, PlayingAgainRestartsFromTimeZeroWithOneCheck)
{
    runScene();
    ActionObject* object = playable();
    object->play();
    EXPECT_TRUE(object->isPlaying());
    EXPECT_TRUE(scheduled(object));
    stepFrames(20);
    EXPECT_GT(widgets[1]->getPositionX(), 10);

    // A time other than 0 is set so that the reset by play can be seen. The widget's return is
    // checked before another frame is stepped, so play itself has to do it.
    object->setCurrentTime(0.7f);
    object->play();
    EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(0, 0));
    EXPECT_FLOAT_EQ(object->getCurrentTime(), 0);
    EXPECT_TRUE(scheduled(object));
    object->stop();
    EXPECT_FALSE(scheduled(object)) << "a second play left no second check behind";
    EXPECT_FALSE(object->isPlaying());
    const kite::Vec2 stoppedAt = widgets[1]->getPosition();
    stepFrames(10);
    EXPECT_EQ(widgets[1]->getPosition(), stoppedAt);
}

TEST_F(ActionObjectTest, TheCallbackOfAnEarlierPlayRunsAtTheEndOfTheNext)
{
    runScene();
    int calls = 0;
    ActionObject* object = playable();
    object->play(counting(calls));
    stepFrames(3);
    // Without an argument play keeps the callback of the earlier call, whose own run is cut short
    // and must not count. The 80 frames outlast the animation, so the single call comes from the
    // end of this run.
    object->play();
    stepFrames(80);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object->isPlaying());
    EXPECT_FALSE(scheduled(object));
    EXPECT_NEAR(widgets[1]->getPositionX(), 100, 1e-3);

    // A null callback clears the held one.
    object->play(nullptr);
    stepFrames(80);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionObjectTest, PauseOnlyClearsThePlayingFlag)
{
    runScene();
    int calls = 0;
    ActionObject* object = playable();
    object->play(counting(calls));
    stepFrames(2);
    // Neither the widget's action nor the scheduled check is touched, so the movement goes on and
    // its end is still noticed.
    object->pause();
    EXPECT_FALSE(object->isPlaying());
    const float pausedAt = widgets[1]->getPositionX();
    stepFrames(10);
    EXPECT_GT(widgets[1]->getPositionX(), pausedAt) << "the widgets still move";
    EXPECT_TRUE(scheduled(object));
    stepFrames(70);
    EXPECT_EQ(calls, 1) << "the end still runs the callback";
    EXPECT_FALSE(scheduled(object));
}

// A new check's first frame only starts its clock; the one after runs it.
TEST_F(ActionObjectTest, AnObjectWithoutNodesEndsAtItsFirstCheck)
{
    runScene();
    int calls = 0;
    ActionObject* object = make<ActionObject>();
    object->play(counting(calls));
    // With no nodes there is nothing to wait for, yet the end is left to the check and does not
    // come inside play.
    EXPECT_TRUE(object->isPlaying());
    stepFrames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(object->isPlaying());
    EXPECT_FALSE(scheduled(object));
    stepFrames(3);
    EXPECT_EQ(calls, 1);

    // Looping, it ends and starts again at every check: every frame after the first.
    object->setLoop(true);
    object->play();
    // The first frame starts the clock and the other five each end one run, so 5 calls join the
    // earlier 1 to make 6. The counting callback is still held from the first play.
    stepFrames(6);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(object->isPlaying());
    EXPECT_TRUE(scheduled(object));
    // A looping object does not end by itself and its callback refers to the local counter, so it
    // is stopped before the test returns.
    object->stop();
}

} // namespace
