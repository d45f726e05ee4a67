#include "kite/actions/CallFunc.h"
#include "kite/actions/TweenFunction.h"
#include "kite/editor-support/studio/ActionManagerEx.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/events/Scheduler.h"
#include "tests/editor-support/studio/UiAnimationFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace studio;
using kite::test::JsonTwin;

namespace {

const float kUnitTime = 0.1f;
const double kFrame = 1.0 / 60;

// One animated value's key frames: frame number, value, and the tween type that eases the way
// into that frame.
struct Key
{
    int frame;
    float value;
    int tweenType;
};

// The value of a time line at a time, as the key frames define it.
float valueAt(const std::vector<Key>& keys, double time)
{
    const double start = keys.front().frame * kUnitTime;
    for (size_t i = 1; i < keys.size(); ++i)
    {
        const double from = (keys[i - 1].frame - keys.front().frame) * kUnitTime + start;
        const double to = (keys[i].frame - keys.front().frame) * kUnitTime + start;
        if (time - start <= to - start)
        {
            const float progress = float((time - from) / (to - from));
            const float eased =
                kite::TweenFunction::tweenTo(std::max(progress, 0.0f), keys[i].tweenType, nullptr);
            return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * eased;
        }
    }
    return keys.back().value;
}

// Every list's sequence starts when the animation starts, whatever its first frame number.
double playTime(const std::vector<Key>& keys, int framesStepped)
{
    return keys.front().frame * kUnitTime + (framesStepped - 1) * kFrame;
}

// Widget 1 moves (x eased sine-out on the way to frame 10) and widget 3, nested, fades and tints;
// its time lines start at frame 4. Frame objects list the timing keys first, and the blue and
// green components before the red one, as the editor writes them.
const std::vector<Key> kX = {{0, 0, 0}, {10, 60, 2}, {20, 20, 0}};
const std::vector<Key> kY = {{0, 0, 0}, {10, 30, 2}, {20, 0, 0}};
const std::vector<Key> kOpacity = {{4, 255, 0}, {16, 55, 0}};
const std::vector<Key> kRed = {{4, 255, 0}, {16, 15, 0}};
const std::vector<Key> kGreen = {{4, 255, 0}, {16, 135, 0}};

const char* const kShow =
    "{\"actionlist\":[{\"name\":\"show\",\"unittime\":0.1,\"actionnodelist\":["
    "{\"ActionTag\":1,\"actionframelist\":["
    "{\"frameid\":0,\"tweenType\":0,\"tweenParameter\":[],\"positionx\":0,\"positiony\":0},"
    "{\"frameid\":10,\"tweenType\":2,\"tweenParameter\":[0,0,1,1],\"positionx\":60,"
    "\"positiony\":30},"
    "{\"frameid\":20,\"tweenType\":0,\"positionx\":20,\"positiony\":0}]},"
    "{\"ActionTag\":3,\"actionframelist\":["
    "{\"frameid\":4,\"tweenType\":0,\"opacity\":255,\"colorb\":255,\"colorg\":255,"
    "\"colorr\":255},"
    "{\"frameid\":16,\"tweenType\":0,\"opacity\":55,\"colorb\":255,\"colorg\":135,"
    "\"colorr\":15}]}]}]}";

// A looping animation of widget 2 over frames 0 to 6.
const char* const kPulse =
    "{\"actionlist\":[{\"name\":\"pulse\",\"loop\":true,\"unittime\":0.1,\"actionnodelist\":["
    "{\"ActionTag\":2,\"actionframelist\":[{\"frameid\":0,\"scalex\":1,\"scaley\":1},"
    "{\"frameid\":6,\"scalex\":2,\"scaley\":2}]}]},"
    "{\"name\":\"once\",\"unittime\":0.1,\"actionnodelist\":["
    "{\"ActionTag\":2,\"actionframelist\":[{\"frameid\":0,\"rotation\":0},"
    "{\"frameid\":6,\"rotation\":90}]}]}]}";

class UiAnimationPlaybackTest : public kite::test::UiAnimationFixture
{
protected:
    void SetUp() override
    {
        UiAnimationFixture::SetUp();
        runScene();
    }

    kite::CallFunc* callback(const std::function<void()>& function)
    {
        return kite::CallFunc::create(function);
    }
};

// The actions' first step applies progress 0, so a sample may lag the time line by one frame:
// the tolerance is what the value moves in one frame there.
void expectOnTimeLine(const std::vector<Key>& keys, int framesStepped, float actual,
                      const char* what, float rounding)
{
    const double time = playTime(keys, framesStepped);
    const float expected = valueAt(keys, time);
    const float oneFrame = std::fabs(valueAt(keys, time - kFrame) - expected);
    EXPECT_NEAR(actual, expected, oneFrame + rounding)
        << what << " after " << framesStepped << " frames";
}

TEST_F(UiAnimationPlaybackTest, BothFormatsPlayTheKeyFramesTimeLine)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        readFile("ui/panel.json", kShow, binary);
        ActionObject* show = manager->playActionByName("panel.json", "show");
        ASSERT_NE(show, nullptr);
        EXPECT_FLOAT_EQ(show->getTotalTime(), 2);
        // Played: every widget shows its time line's state at 0 at once.
        EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(0, 0));
        EXPECT_EQ(widgets[3]->getOpacity(), 255);

        int stepped = 0;
        for (int sample : {1, 8, 30, 45, 60, 61, 75, 100, 125})
        {
            stepFrames(sample - stepped);
            stepped = sample;
            expectOnTimeLine(kX, stepped, widgets[1]->getPositionX(), "x", 1e-3f);
            expectOnTimeLine(kY, stepped, widgets[1]->getPositionY(), "y", 1e-3f);
            expectOnTimeLine(kOpacity, stepped, widgets[3]->getOpacity(), "opacity", 1);
            expectOnTimeLine(kRed, stepped, widgets[3]->getColor().r, "red", 1);
            expectOnTimeLine(kGreen, stepped, widgets[3]->getColor().g, "green", 1);
            EXPECT_EQ(widgets[3]->getColor().b, 255);
        }
        EXPECT_FALSE(show->isPlaying());
        EXPECT_FALSE(scheduled(show));
        EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(20, 0));
        EXPECT_EQ(widgets[3]->getOpacity(), 55);
    }
}

TEST_F(UiAnimationPlaybackTest, ALoopRunsItsCallbackOncePerCycleAndAnEndOnce)
{
    readFile("pulse.json", kPulse, true);
    std::vector<int> callFrames;
    int frame = 0;
    manager->playActionByName("pulse.json", "pulse",
                              callback([&] { callFrames.push_back(frame); }));
    while (callFrames.size() < 3 && frame < 200)
    {
        stepFrames(1);
        ++frame;
        EXPECT_LE(widgets[2]->getScaleX(), 2.0f + 1e-4f);
    }
    ASSERT_EQ(callFrames.size(), 3u);
    // Each cycle lasts the animation's 0.6 s, plus the frame that starts it.
    EXPECT_EQ(callFrames[1] - callFrames[0], callFrames[2] - callFrames[1]);
    EXPECT_NEAR(callFrames[1] - callFrames[0], 37, 1);
    EXPECT_TRUE(scheduled(manager->getActionByName("pulse.json", "pulse")));
    manager->stopActionByName("pulse.json", "pulse");

    int endings = 0;
    ActionObject* once =
        manager->playActionByName("pulse.json", "once", callback([&] { ++endings; }));
    stepFrames(120);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(scheduled(once));
    EXPECT_FLOAT_EQ(widgets[2]->getRotation(), 90);
}

// What follows frees animations, callbacks and widgets while frames run; the address sanitizer
// build checks that nothing freed is touched.

// An animation of 300,000 key frames is one sequence of 299,999 steps: it plays, stops and is
// freed without a walk as deep as its frames.
TEST_F(UiAnimationPlaybackTest, ThreeHundredThousandKeyFramesPlayAndAreFreed)
{
    std::string json = "{\"actionlist\":[{\"name\":\"long\",\"unittime\":0.001,"
                       "\"actionnodelist\":[{\"ActionTag\":1,\"actionframelist\":[";
    for (int frame = 0; frame < 300000; ++frame)
        json += (frame ? ",{\"frameid\":" : "{\"frameid\":") + std::to_string(frame)
                + ",\"positionx\":" + std::to_string(frame) + ",\"positiony\":0}";
    json += "]}]}]}";
    rapidjson::Document document;
    document.Parse(json.c_str());
    ASSERT_FALSE(document.HasParseError());
    manager->initFromJson("long.json", document, root);
    ActionObject* played = manager->playActionByName("long.json", "long");
    ASSERT_NE(played, nullptr);
    EXPECT_NEAR(played->getTotalTime(), 299.999f, 1e-2f);
    stepFrames(61);
    // A second of frames at 0.001 s each, give or take the frame that starts the animation.
    EXPECT_NEAR(widgets[1]->getPositionX(), 1000, 20);
    manager->stopActionByName("long.json", "long");
    studio::ActionManagerEx::destroyInstance();
    stepFrames(2);
}

TEST_F(UiAnimationPlaybackTest, TheFileReadAgainWhileItsAnimationPlays)
{
    readFile("ui/panel.json", kShow, false);
    manager->playActionByName("panel.json", "show");
    stepFrames(10);
    readFile("other/panel.json", kShow, true);
    const kite::Vec2 stoppedAt = widgets[1]->getPosition();
    stepFrames(10);
    EXPECT_EQ(widgets[1]->getPosition(), stoppedAt) << "the replaced animation was stopped";
    ActionObject* again = manager->playActionByName("panel.json", "show");
    stepFrames(130);
    EXPECT_FALSE(scheduled(again));
    EXPECT_EQ(widgets[1]->getPosition(), kite::Vec2(20, 0));
}

TEST_F(UiAnimationPlaybackTest, AnObjectNobodyHoldsStopsAsThePoolFreesIt)
{
    JsonTwin source(kPulse);
    int calls = 0;
    ActionObject* loose = new ActionObject();
    loose->autorelease();
    loose->initFromJson(source.document["actionlist"][0], root);
    loose->play(callback([&] { ++calls; }));
    EXPECT_TRUE(scheduled(loose));
    stepFrames(1);
    // The pool drained at the end of that frame and freed the object.
    const float scaleThen = widgets[2]->getScaleX();
    stepFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(widgets[2]->getScaleX(), scaleThen) << "its widgets stopped with it";
}

TEST_F(UiAnimationPlaybackTest, CallbacksThatReleaseOrReplaceTheirOwnAnimation)
{
    struct Case
    {
        const char* what;
        std::function<void()> inCallback;
    };
    const Case cases[] = {
        {"release every animation", [this] { manager->releaseActions(); }},
        {"read the file again", [this] { readFile("pulse.json", kPulse, false); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        readFile("pulse.json", kPulse, true);
        int calls = 0;
        ActionObject* once = manager->playActionByName("pulse.json", "once", callback([&] {
                                                           ++calls;
                                                           c.inCallback();
                                                       }));
        ASSERT_NE(once, nullptr);
        stepFrames(60);
        EXPECT_EQ(calls, 1);
        stepFrames(5);
        EXPECT_EQ(calls, 1);
        ActionObject* fresh = manager->getActionByName("pulse.json", "once");
        EXPECT_TRUE(fresh == nullptr || !scheduled(fresh));
    }
}

TEST_F(UiAnimationPlaybackTest, ACallbackThatPlaysItsObjectAgainStartsAFullNewRun)
{
    readFile("pulse.json", kPulse, false);
    ActionObject* once = manager->getActionByName("pulse.json", "once");
    int calls = 0;
    once->play(callback([&] {
        if (++calls == 1)
            once->play();
    }));
    stepFrames(45);
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(once->isPlaying()) << "the replay was not undone";
    EXPECT_TRUE(scheduled(once));
    EXPECT_LT(widgets[2]->getRotation(), 90);
    stepFrames(45);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FALSE(scheduled(once));
    EXPECT_FLOAT_EQ(widgets[2]->getRotation(), 90);
}

TEST_F(UiAnimationPlaybackTest, AnimationsOutliveTheirWidgetTree)
{
    readFile("ui/panel.json", kShow, true);
    readFile("pulse.json", kPulse, false);
    int calls = 0;
    manager->playActionByName("panel.json", "show", callback([&] { ++calls; }));
    stepFrames(5);

    root->removeFromParent();
    root->release();
    root = nullptr;
    for (auto*& widget : widgets)
        widget = nullptr;
    kite::PoolManager::getInstance()->getCurrentPool()->clear();

    // The widgets are gone: a play shows nothing and ends at once, with its callback.
    stepFrames(2);
    EXPECT_EQ(calls, 1);
    ActionObject* show = manager->playActionByName("panel.json", "show");
    ASSERT_NE(show, nullptr);
    stepFrames(2);
    EXPECT_FALSE(scheduled(show));
    EXPECT_EQ(manager->stopActionByName("panel.json", "show"), show);
    manager->playActionByName("pulse.json", "pulse");
    stepFrames(3);
    manager->releaseActions();
    stepFrames(2);
}

} // namespace
