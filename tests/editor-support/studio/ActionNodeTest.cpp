/*
 * Reads single animation nodes from short frame lists and checks the time line they build for a
 * widget. Frame objects are split into one list per property, each list becomes a sequence, and
 * the sequences run together in a spawn. The unit time is 0.1 s, so ten frame indexes last one
 * second, and the expected positions rely on that. Other tests cover where JSON and binary reading
 * differ, and nodes whose widget is absent or destroyed.
 */
#include "kite/actions/Spawn.h"
#include "kite/editor-support/studio/ActionFadeFrame.h"
#include "kite/editor-support/studio/ActionMoveFrame.h"
#include "kite/editor-support/studio/ActionNode.h"
#include "kite/editor-support/studio/ActionTintFrame.h"
#include "kite/scene/ActionManager.h"
#include "tests/editor-support/studio/UiAnimationFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;
using kite::test::JsonTwin;

namespace {

enum class Format
{
    Json,
    Binary
};

class ActionNodeTest : public kite::test::UiAnimationFixture
{
protected:
    // A node of the given action tag with the given frame list, read in the given format.
    ActionNode* read(const std::string& frames, Format format, int tag = 1,
                     kite::Ref* under = nullptr)
    {
        // Sources live as long as the fixture and sit on the heap, so the reference taken below
        // stays good when a later read makes the vector grow.
        sources.push_back(std::make_unique<JsonTwin>("{\"ActionTag\":" + std::to_string(tag)
                                                     + ",\"actionframelist\":[" + frames + "]}"));
        const JsonTwin& source = *sources.back();
        ActionNode* node = make<ActionNode>();
        kite::Ref* tree = under ? under : root;
        if (format == Format::Json)
            node->initFromJson(source.document, tree);
        else
            node->initFromBinary(&source.loader, source.binaryRoot(), tree);
        // Key frames hold indexes and this factor turns them into seconds, so it is set before a
        // test builds the time line or seeks in it.
        node->setUnitTime(0.1f);
        return node;
    }

    static std::string move(int index, float x, float y = 0)
    {
        return "{\"frameid\":" + std::to_string(index) + ",\"positionx\":" + std::to_string(x)
               + ",\"positiony\":" + std::to_string(y) + "}";
    }

    std::vector<std::unique_ptr<JsonTwin>> sources;
};

const Format kFormats[] = {Format::Json, Format::Binary};

TEST_F(ActionNodeTest, EachListBecomesASequenceStartingWithTheSpawn)
{
    for (Format format : kFormats)
    {
        // The JSON pass moved both widgets, so they return to the origin before the binary pass.
        widgets[1]->setPosition(kite::Vec2(0, 0));
        widgets[2]->setPosition(kite::Vec2(0, 0));
        ActionNode* node = read(move(0, 0) + "," + move(10, 10) + "," + move(30, 30), format);
        kite::Spawn* spawn = node->rebuildSpawn();
        ASSERT_NE(spawn, nullptr);
        EXPECT_FLOAT_EQ(spawn->getDuration(), 3);
        spawn->startWithTarget(widgets[1]);
        // A third of 3 s is the end of the first step, at x 10. Two thirds is 2 s, halfway through
        // the step from 10 to 30, which gives 20.
        spawn->update(1.0f / 3);
        EXPECT_NEAR(widgets[1]->getPositionX(), 10, 1e-3) << "the first step lasts 1 s";
        spawn->update(2.0f / 3);
        EXPECT_NEAR(widgets[1]->getPositionX(), 20, 1e-3) << "the second lasts 2 s";

        // No delay before a list's first key frame: frames 5 and 15 move from the start.
        ActionNode* late = read(move(5, 0) + "," + move(15, 100), format, 2);
        kite::Spawn* lateSpawn = late->rebuildSpawn();
        ASSERT_NE(lateSpawn, nullptr);
        // (15 - 5) * 0.1 = 1 s; a delay for the first five frames would make it 1.5 s.
        EXPECT_FLOAT_EQ(lateSpawn->getDuration(), 1);
        lateSpawn->startWithTarget(widgets[2]);
        lateSpawn->update(0.5f);
        EXPECT_NEAR(widgets[2]->getPositionX(), 50, 1e-3);
        lateSpawn->update(1);
        EXPECT_NEAR(widgets[2]->getPositionX(), 100, 1e-3);
    }
}

TEST_F(ActionNodeTest, FirstAndLastFrameIndexesSpanEveryList)
{
    struct Case
    {
        std::string frames;
        int first;
        int last;
    };
    // The first index is the smallest in any list, here 3 from the fade and not 7 from the moves.
    // It does not rise above 99999, so a lone frame 120000 gives 99999 as first and 120000 as
    // last. An object with a frameid but no property makes no frame and counts like an empty list.
    const Case cases[] = {
        {move(7, 0) + "," + move(9, 0) + ",{\"frameid\":3,\"opacity\":5}", 3, 9},
        {"", 0, 0},
        {move(120000, 0), 99999, 120000},
        {"{\"frameid\":4}", 0, 0},
    };
    for (const Case& c : cases)
    {
        ActionNode* node = read(c.frames, Format::Json);
        EXPECT_EQ(node->getFirstFrameIndex(), c.first) << c.frames;
        EXPECT_EQ(node->getLastFrameIndex(), c.last) << c.frames;
    }
}

TEST_F(ActionNodeTest, UpdatingToATimeShowsTheTimeLineStateThere)
{
    // Time 0 lies before frame 4, so the widget takes the first key frame's state although the
    // result is false.
    ActionNode* early = read(move(4, 7, 8) + "," + move(14, 0), Format::Json, 1);
    EXPECT_FALSE(early->updateToTime(0)) << "before the first key frame";
    EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(7, 8));

    ActionNode* between = read(move(10, 0) + "," + move(20, 100), Format::Json, 2);
    // 1.5 s is frame 15, halfway from 10 to 20, so x is 50. The result is true because the time
    // falls between two key frames.
    EXPECT_TRUE(between->updateToTime(1.5f));
    EXPECT_NEAR(widgets[2]->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(widgets[2]->getPositionY(), 0, 1e-3);

    // Past the last key frame the widget is left where it is.
    widgets[2]->setPosition(kite::Vec2(-1, -1));
    EXPECT_FALSE(between->updateToTime(5));
    EXPECT_EQ(widgets[2]->getPosition(), kite::Vec2(-1, -1));
}

TEST_F(ActionNodeTest, AFrameObjectMakesOneFramePerPropertyWithSharedTiming)
{
    // The timing keys stand before the properties because binary reading makes a frame as soon as
    // its property is complete and would miss keys that follow.
    const std::string frame = "{\"frameid\":6,\"tweenType\":-1,\"tweenParameter\":[0.5,0.1,0.9,"
                              "0.25],\"positionx\":3,\"positiony\":4,\"opacity\":128}";
    for (Format format : kFormats)
    {
        ActionNode* node = read(frame, format);
        ASSERT_EQ(node->getFrames(kKeyframeMove).size(), 1);
        ASSERT_EQ(node->getFrames(kKeyframeFade).size(), 1);
        EXPECT_TRUE(node->getFrames(kKeyframeScale).empty());
        auto* moveFrame = static_cast<ActionMoveFrame*>(node->getFrames(kKeyframeMove).front());
        auto* fadeFrame = static_cast<ActionFadeFrame*>(node->getFrames(kKeyframeFade).front());
        EXPECT_EQ(moveFrame->getPosition(), kite::Vec2(3, 4));
        EXPECT_EQ(fadeFrame->getOpacity(), 128);
        for (ActionFrame* made :
             {static_cast<ActionFrame*>(moveFrame), static_cast<ActionFrame*>(fadeFrame)})
        {
            EXPECT_EQ(made->getFrameIndex(), 6);
            EXPECT_EQ(made->getEasingType(), -1);
            EXPECT_EQ(made->getEasingParameter(), (std::vector<float>{0.5f, 0.1f, 0.9f, 0.25f}));
        }
    }
}

TEST_F(ActionNodeTest, TintComponentsKeepTheirLowByteAndDefaultByFormat)
{
    struct Case
    {
        Format format;
        std::string frame;
        kite::Color3B color;
    };
    // Components are cut to their low byte: 300 gives 44, 258 gives 2 and -1 gives 255. One left
    // out is 0 in JSON and 255 in binary. The binary row with three components puts colorr last,
    // since that key makes the frame.
    const Case cases[] = {
        {Format::Json, "{\"colorr\":300}", kite::Color3B(44, 0, 0)},
        {Format::Binary, "{\"colorr\":10}", kite::Color3B(10, 255, 255)},
        {Format::Binary, "{\"colorb\":1,\"colorg\":258,\"colorr\":-1}", kite::Color3B(255, 2, 1)},
        {Format::Json, "{\"colorr\":1,\"colorg\":2,\"colorb\":3}", kite::Color3B(1, 2, 3)},
    };
    for (const Case& c : cases)
    {
        ActionNode* node = read(c.frame, c.format);
        ASSERT_EQ(node->getFrames(kKeyframeTint).size(), 1) << c.frame;
        EXPECT_EQ(static_cast<ActionTintFrame*>(node->getFrames(kKeyframeTint).front())->getColor(),
                  c.color)
            << c.frame;
    }
}

// A binary frame is made at the key that completes it: every frame node starts from the JSON
// defaults, and what comes after that key does not reach the frame.
TEST_F(ActionNodeTest, BinaryFramesTakeOnlyWhatCameBeforeTheirKey)
{
    // The second object starts with positiony, so its frame is made there with y 6 and defaults
    // elsewhere: index 0, easing 0, x 0. Neither its own later keys nor the first object's values
    // reach it.
    ActionNode* node = read("{\"frameid\":9,\"tweenType\":3,\"positionx\":4,\"positiony\":5},"
                            "{\"positiony\":6,\"frameid\":7,\"positionx\":3,\"tweenType\":2}",
                            Format::Binary);
    const auto& frames = node->getFrames(kKeyframeMove);
    ASSERT_EQ(frames.size(), 2);
    auto* first = static_cast<ActionMoveFrame*>(frames.at(0));
    EXPECT_EQ(first->getFrameIndex(), 9);
    EXPECT_EQ(first->getEasingType(), 3);
    EXPECT_EQ(first->getPosition(), kite::Vec2(4, 5));
    auto* second = static_cast<ActionMoveFrame*>(frames.at(1));
    EXPECT_EQ(second->getFrameIndex(), 0);
    EXPECT_EQ(second->getEasingType(), 0);
    EXPECT_EQ(second->getPosition(), kite::Vec2(0, 6));
}

TEST_F(ActionNodeTest, WithoutItsWidgetANodeDoesNothingAndIsDone)
{
    const std::string frames = move(0, 5) + "," + move(10, 50);
    // The two nodes lack a widget in different ways: one asks for tag 99, which no widget carries,
    // and the other looks for tag 1 under a plain node without children.
    kite::Node* plain = kite::Node::create();
    for (ActionNode* node :
         {read(frames, Format::Json, 99), read(frames, Format::Binary, 1, plain)})
    {
        EXPECT_EQ(node->getTargetNode(), nullptr);
        EXPECT_EQ(node->rebuildSpawn(), nullptr);
        node->updateToTime(0.5f);
        node->playAction();
        node->stopAction();
        EXPECT_TRUE(node->isActionDone());
    }
    for (int tag = 1; tag <= 3; ++tag)
    {
        EXPECT_EQ(widgets[tag]->getPosition(), kite::Vec2(0, 0));
        EXPECT_EQ(director->getActionManager()->getNumberOfRunningActionsInTarget(widgets[tag]), 0);
    }
}

TEST_F(ActionNodeTest, AWidgetDestroyedMidRunLeavesTheNodeDone)
{
    runScene();
    ActionNode* node = read(move(0, 0) + "," + move(100, 100), Format::Json, 3);
    // The retain keeps the node alive through the stepped frames, so the calls made after the
    // widget is destroyed still have an object to act on.
    node->retain();
    EXPECT_EQ(node->getTargetNode(), widgets[3]);
    node->playAction();
    stepFrames(2);
    EXPECT_FALSE(node->isActionDone());
    EXPECT_GT(widgets[3]->getPositionX(), 0);

    // Widget 3 goes together with widget 2, so the target is lost through its ancestor and not by
    // its own removal. The fixture's pointers to both are cleared because they would dangle.
    widgets[2]->removeFromParent();
    widgets[2] = widgets[3] = nullptr;
    EXPECT_EQ(node->getTargetNode(), nullptr);
    EXPECT_TRUE(node->isActionDone());
    node->stopAction();
    // Playing and seeking without the widget must do nothing, and the stepped frame gives an
    // action left behind the chance to show itself.
    node->playAction();
    node->updateToTime(1);
    stepFrames(1);
    node->release();
}

} // namespace
