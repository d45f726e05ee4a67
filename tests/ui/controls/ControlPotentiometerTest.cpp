/*
 * Tests a rotary dial by setting its value directly and by dragging around its centre. The fixture
 * builds each dial from solid pictures and converts points from the dial's space to the view
 * before sending touches. Value changes are followed through the progress percentage, the thumb's
 * rotation and the events recorded by the shared target. That target also records the event sent
 * during initialisation, so tests that count events must allow for it or clear it first.
 */
#include "kite/scene/ProgressTimer.h"
#include "kite/ui/controls/ControlPotentiometer.h"
#include "tests/ui/controls/ControlTestSupport.h"

#include <cmath>

namespace kite {
namespace {

using extension::ControlPotentiometer;

using test::kControlGrey;

// A 40 x 40 dial with its centre at (20, 20) of its own space, placed at (12, 4) on the view so
// that its whole face is inside it; watched from before its initialisation.
class ControlPotentiometerTest : public test::ControlScreenFixture
{
protected:
    ControlPotentiometer* makeDial()
    {
        auto* dial = new ControlPotentiometer();
        dial->autorelease();
        // Must come before the init call below, or the event sent while initialising would be
        // missed.
        watch(dial);
        Sprite* track = solidSprite("track.png", 40, 40, kControlGrey);
        track->setPosition(Vec2(20, 20));
        ProgressTimer* progress =
            ProgressTimer::create(solidSprite("progress.png", 40, 40, kControlGrey));
        progress->setPosition(Vec2(20, 20));
        EXPECT_TRUE(dial->initWithTrackSprite_ProgressTimer_ThumbSprite(
            track, progress, solidSprite("thumb.png", 4, 4, kControlGrey)));
        addToScene(dial, Vec2(12, 4));
        return dial;
    }

    // The dial's centre (20, 20) becomes (32, 24) on the view.
    Vec2 onView(const Vec2& local) const { return local + Vec2(12, 4); }
    void begin(const Vec2& local) { touchBegin(onView(local).x, onView(local).y); }
    void move(const Vec2& local) { touchMove(onView(local).x, onView(local).y); }
    void end(const Vec2& local) { touchEnd(onView(local).x, onView(local).y); }
};

TEST_F(ControlPotentiometerTest, ValueShowsAsPercentageAndTurn)
{
    ControlPotentiometer* dial = makeDial();
    EXPECT_EQ(dial->getValue(), 0);
    EXPECT_EQ(dial->getProgressTimer()->getPercentage(), 0);
    EXPECT_EQ(dial->getThumbSprite()->getRotation(), 0);
    // This single event comes from initialisation; setValue adds the second one below.
    EXPECT_EQ(target->events(), (std::vector<int>{256}));
    dial->setValue(0.25f);
    // With a range of 0 to 1, a value of 0.25 shows as 25 percent and a turn of 0.25 * 360 = 90
    // degrees.
    EXPECT_FLOAT_EQ(dial->getProgressTimer()->getPercentage(), 25);
    EXPECT_FLOAT_EQ(dial->getThumbSprite()->getRotation(), 90);
    EXPECT_EQ(target->events(), (std::vector<int>{256, 256}));
}

TEST_F(ControlPotentiometerTest, DraggingAroundTheCentreAddsTheAngleSwept)
{
    struct Row
    {
        const char* label;
        float start;
        Vec2 from;
        Vec2 to;
        float value;
    };
    const Row rows[] = {
        {"quarter turn clockwise", 0, Vec2(20, 35), Vec2(35, 20), 0.25f},
        // Across the line below the centre, from right to left: a small clockwise step, not a turn.
        {"across the bottom", 0.5f, Vec2(21, 5), Vec2(19, 5),
         0.5f + float(2 * std::atan2(1.0, 15.0) * 180 / M_PI / 360)},
    };
    for (const Row& row : rows)
    {
        ControlPotentiometer* dial = makeDial();
        dial->setValue(row.start);
        begin(row.from);
        EXPECT_TRUE(dial->isSelected()) << row.label;
        move(row.to);
        end(row.to);
        EXPECT_NEAR(dial->getValue(), row.value, 1e-4) << row.label;
        EXPECT_FALSE(dial->isSelected()) << row.label;
        EXPECT_EQ(dial->getThumbSprite()->getColor(), Color3B::WHITE) << row.label;
        // Every dial sits in the same place, so the old one must go before the next row touches
        // there.
        dial->removeFromParent();
    }
}

TEST_F(ControlPotentiometerTest, BoundsMoveTheValueToTheOtherEnd)
{
    ControlPotentiometer* dial = makeDial();
    dial->setMinimumValue(0.5f);
    // The value 0 is now below the minimum and jumps to the maximum of 1, not to the nearer bound
    // of 0.5. In the same way, 0.7 above a maximum of 0.2 falls to the minimum of 0.
    EXPECT_EQ(dial->getValue(), 1);
    ControlPotentiometer* other = makeDial();
    other->setValue(0.7f);
    other->setMaximumValue(0.2f);
    EXPECT_EQ(other->getValue(), 0);
    // A range that rounds to nothing shows the start, never a division by zero.
    other->setMinimumValue(1e30f);
    EXPECT_EQ(other->getProgressTimer()->getPercentage(), 0);
}

TEST_F(ControlPotentiometerTest, CornerOutsideTheFaceIsNotClaimedAndCancelRestores)
{
    ControlPotentiometer* dial = makeDial();
    // Drops the initialisation event, so the empty check at the end covers only the touches.
    target->calls.clear();
    // This point is inside the 40 x 40 box, but 18 across and 18 down from the centre is a
    // distance of about 25.5, beyond the face's radius of 20. The point (20, 30) is only 10 away
    // and is claimed.
    begin(Vec2(2, 2));
    end(Vec2(2, 2));
    EXPECT_FALSE(dial->isSelected());
    begin(Vec2(20, 30));
    EXPECT_EQ(dial->getThumbSprite()->getColor(), Color3B(166, 166, 166));
    // Cancelling has to undo both the selection and the thumb's tint. No value event is expected,
    // because the touch never moved.
    touchCancel(onView(Vec2(20, 30)).x, onView(Vec2(20, 30)).y);
    EXPECT_FALSE(dial->isSelected());
    EXPECT_EQ(dial->getThumbSprite()->getColor(), Color3B::WHITE);
    EXPECT_TRUE(target->calls.empty());
}

TEST_F(ControlPotentiometerTest, MissingImageIsRefused)
{
    // The track and the thumb share this existing picture, so the progress image is the only one
    // that can fail to load.
    pictures.writeSolidPng("track.png", 8, 8, kControlGrey);
    test::LogLines log;
    EXPECT_EQ(ControlPotentiometer::create("track.png", "missing.png", "track.png"), nullptr);
    // The one line is the sprite's, naming the image.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines.back().find("missing.png"), std::string::npos);
}

} // namespace
} // namespace kite
