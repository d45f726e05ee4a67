/*
 * Checks a button's titles, backgrounds, zoom, touch events and refusals to create. Tests that
 * need touches place a button at the view's centre, send steps at view points and read back either
 * the event numbers recorded by the fixture's target or the pixel drawn there. The others query a
 * button that never enters the scene. Tables of rows hold the variants, and rows that use the
 * scene remove their button at the end so that it cannot take the next row's touches.
 */
#include "kite/text/Label.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/controls/ControlButton.h"
#include "tests/scene/PixelColours.h"

#include <functional>
#include "tests/ui/controls/ControlTestSupport.h"

namespace kite {
namespace {

using extension::ControlButton;
using extension::ControlEvent;
using extension::ControlState;

class ControlButtonTest : public test::ControlScreenFixture
{
protected:
    // A 20 x 20 button centred on the view, its box (22, 14) to (42, 34).
    ControlButton* centredButton()
    {
        ControlButton* button = ControlButton::create();
        button->setPreferredSize(Size(20, 20));
        addToScene(button, Vec2(32, 24));
        watch(button);
        return button;
    }
};

// States without a title or colour of their own still answer with usable defaults, and a
// background exists even though none was passed.
TEST_F(ControlButtonTest, PlainButtonHasNoTitleAndWhiteTitleColours)
{
    ControlButton* button = ControlButton::create();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCurrentTitle(), "");
    EXPECT_EQ(button->getTitleForState(ControlState::HIGHLIGHTED), "");
    EXPECT_EQ(button->getTitleColorForState(ControlState::DISABLED), Color3B::WHITE);
    EXPECT_EQ(button->getState(), ControlState::NORMAL);
    EXPECT_NE(button->getBackgroundSprite(), nullptr);
}

TEST_F(ControlButtonTest, PreferredSizeSizesEveryBackgroundAndZeroAdjustsAgain)
{
    ControlButton* button = ControlButton::create();
    auto* highlighted = ui::Scale9Sprite::create();
    // This background is not the one on show, yet the preferred size has to reach it as well as
    // the normal one.
    button->setBackgroundSpriteForState(highlighted, ControlState::HIGHLIGHTED);
    button->setPreferredSize(Size(100, 40));
    EXPECT_FALSE(button->doesAdjustBackgroundImage());
    EXPECT_EQ(highlighted->getPreferredSize(), Size(100, 40));
    EXPECT_EQ(button->getBackgroundSpriteForState(ControlState::NORMAL)->getPreferredSize(),
              Size(100, 40));
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    // Zero is not applied as a size here: it hands sizing back to the title and background. The
    // earlier non-zero size had switched that off.
    button->setPreferredSize(Size::ZERO);
    EXPECT_TRUE(button->doesAdjustBackgroundImage());
}

// A node of a fixed size standing in for a 50 x 20 title.
class FixedTitle : public Node, public LabelProtocol
{
public:
    // Implements LabelProtocol so that the button can read its text, and fixes the size so that
    // the expected numbers do not depend on font metrics.
    static FixedTitle* create()
    {
        auto* title = new FixedTitle();
        title->init();
        title->setContentSize(Size(50, 20));
        title->autorelease();
        return title;
    }
    void setString(const std::string& text) override { _text = text; }
    const std::string& getString() const override { return _text; }

private:
    std::string _text = "title";
};

TEST_F(ControlButtonTest, AdjustingBackgroundAddsTheMarginsAroundTheTitle)
{
    ControlButton* button = ControlButton::create(FixedTitle::create(), ui::Scale9Sprite::create());
    ASSERT_NE(button, nullptr);
    // The margins add 16 to the width and 4 to the height: 50 + 16 = 66 and 20 + 4 = 24.
    EXPECT_EQ(button->getBackgroundSprite()->getContentSize(), Size(66, 24));
    EXPECT_EQ(button->getContentSize(), Size(66, 24));
    EXPECT_EQ(button->getCurrentTitle(), "title");
}

TEST_F(ControlButtonTest, EmptyTitleFallsBackToTheNormalOne)
{
    ControlButton* button = ControlButton::create("Go", "DejaVu Sans", 12);
    button->setTitleForState("Stop", ControlState::HIGHLIGHTED);
    // Replaces "Stop", so the highlighted state has no text left and takes the normal title. Both
    // the stored title and the label on show are checked, since they could differ.
    button->setTitleForState("", ControlState::HIGHLIGHTED);
    button->setHighlighted(true);
    EXPECT_EQ(button->getCurrentTitle(), "Go");
    EXPECT_EQ(static_cast<Label*>(button->getTitleLabel())->getString(), "Go");
}

TEST_F(ControlButtonTest, PressZoomsToTheRatioUnlessSelectedOrZoomIsOff)
{
    struct Row
    {
        const char* label;
        bool selected;
        bool zoom;
        float scale;
    };
    // A selected button still starts the zoom action, but that action ends at scale 1. With zoom
    // off no action is started at all, which is why the check below follows the zoom flag alone.
    const Row rows[] = {
        {"plain", false, true, 1.1f},
        {"selected", true, true, 1.0f},
        {"zoom off", false, false, 1.0f},
    };
    for (const Row& row : rows)
    {
        ControlButton* button = centredButton();
        button->setSelected(row.selected);
        button->setZoomOnTouchDown(row.zoom);
        touchBegin(32, 24);
        EXPECT_EQ(button->getActionByTag(ControlButton::kZoomActionTag) != nullptr, row.zoom)
            << row.label;
        // Enough frames for the zoom to finish; read sooner, the scale could still be between 1
        // and 1.1.
        stepFrames(4);
        EXPECT_FLOAT_EQ(button->getScale(), row.scale) << row.label;
        touchEnd(32, 24);
        button->removeFromParent();
    }
}

TEST_F(ControlButtonTest, TouchSequencesSendTheirEvents)
{
    enum Step
    {
        BEGIN,
        MOVE,
        END,
        CANCEL
    };
    struct Move
    {
        Step step;
        float x;
        float y;
    };
    struct Row
    {
        const char* label;
        std::vector<Move> moves;
        std::vector<int> events;
        // The defaults let most rows leave both flags out; the last two rows set one each.
        bool disabled = false;
        bool hidden = false;
    };
    // Event numbers follow the steps against the box (22, 14) to (42, 34). In "out and back in"
    // the press gives 1, the move to x = 60 crosses the edge and gives 16, the move to 61 stays
    // outside and gives 4, the return to 32 gives 8 and the release inside gives 32. A touch that
    // begins at (5, 5) is never claimed, so its end inside the box gives nothing.
    const std::vector<Row> rows = {
        {"tap", {{BEGIN, 32, 24}, {END, 32, 24}}, {1, 32}},
        {"drag inside", {{BEGIN, 32, 24}, {MOVE, 33, 25}, {END, 33, 25}}, {1, 2, 32}},
        {"out and back in",
         {{BEGIN, 32, 24}, {MOVE, 60, 24}, {MOVE, 61, 24}, {MOVE, 32, 24}, {END, 32, 24}},
         {1, 16, 4, 8, 32}},
        {"release outside", {{BEGIN, 32, 24}, {MOVE, 60, 24}, {END, 60, 24}}, {1, 16, 64}},
        {"cancel", {{BEGIN, 32, 24}, {CANCEL, 32, 24}}, {1, 128}},
        {"begins outside", {{BEGIN, 5, 5}, {END, 32, 24}}, {}},
        {"disabled", {{BEGIN, 32, 24}, {END, 32, 24}}, {}, true},
        {"hidden", {{BEGIN, 32, 24}, {END, 32, 24}}, {}, false, true},
    };
    for (const Row& row : rows)
    {
        ControlButton* button = centredButton();
        // The target is shared by all rows, so events left by the previous one are dropped before
        // this row's touches.
        target->calls.clear();
        button->setEnabled(!row.disabled);
        button->setVisible(!row.hidden);
        for (const Move& move : row.moves)
        {
            switch (move.step)
            {
            case BEGIN:
                touchBegin(move.x, move.y);
                break;
            case MOVE:
                touchMove(move.x, move.y);
                break;
            case END:
                touchEnd(move.x, move.y);
                break;
            case CANCEL:
                touchCancel(move.x, move.y);
                break;
            }
        }
        EXPECT_EQ(target->events(), row.events) << row.label;
        // Holds however the sequence ended, whether by release, by cancel or without being
        // claimed.
        EXPECT_FALSE(button->isPushed()) << row.label;
        button->removeFromParent();
    }
}

TEST_F(ControlButtonTest, UnhighlightingADisabledButtonShowsNormalUntilDisabledAgain)
{
    ControlButton* button = ControlButton::create();
    button->setEnabled(false);
    // Changes the displayed state only: the button goes to NORMAL but stays disabled.
    button->setHighlighted(false);
    EXPECT_EQ(button->getState(), ControlState::NORMAL);
    EXPECT_FALSE(button->isEnabled());
    // The button is already disabled, yet the call must set the state again. Returning early on an
    // unchanged flag would leave it at NORMAL.
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), ControlState::DISABLED);
}

TEST_F(ControlButtonTest, CreatesRefuseAMissingLabelOrBackground)
{
    struct Row
    {
        const char* label;
        // Held as a function so that creation runs inside the loop, after that row's log capture
        // has been set up.
        std::function<ControlButton*()> create;
    };
    const Row rows[] = {
        {"no background",
         [] { return ControlButton::create(static_cast<ui::Scale9Sprite*>(nullptr)); }},
        {"no label", [] { return ControlButton::create(nullptr, ui::Scale9Sprite::create()); }},
    };
    for (const Row& row : rows)
    {
        test::LogLines log;
        EXPECT_EQ(row.create(), nullptr) << row.label;
        EXPECT_EQ(log.lines.size(), 1u) << row.label;
    }
}

TEST_F(ControlButtonTest, NodeTitleThatIsNoLabelLeavesTheTitleUnapplied)
{
    // A sprite is a Node but has no text to offer. Creation still succeeds, and the title and font
    // queries answer with an empty string or zero.
    ControlButton* button = ControlButton::create(Sprite::create(), ui::Scale9Sprite::create());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getCurrentTitle(), "");
    EXPECT_EQ(button->getTitleTTFForState(ControlState::NORMAL), "");
    EXPECT_EQ(button->getTitleTTFSizeForState(ControlState::NORMAL), 0);
}

TEST_F(ControlButtonTest, ShowsTheHighlightedBackgroundWhileHeld)
{
    pictures.writeSolidPng("red.png", 4, 4, test::kOpaqueRed);
    pictures.writeSolidPng("green.png", 4, 4, test::kControlGreen);
    ControlButton* button = ControlButton::create(ui::Scale9Sprite::create("red.png"));
    button->setBackgroundSpriteForState(ui::Scale9Sprite::create("green.png"),
                                        ControlState::HIGHLIGHTED);
    // Set after both backgrounds are in place, so the two 4 x 4 pictures are each stretched to 30
    // x 30 and cover the centre pixel.
    button->setPreferredSize(Size(30, 30));
    addToScene(button, Vec2(32, 24));
    stepFrames(1);
    EXPECT_TRUE(test::isNearRGB(centrePixel(), 255, 0, 0)) << std::hex << centrePixel();
    touchBegin(32, 24);
    // The touch only changes the state; a frame has to be drawn before the pixel can show it.
    stepFrames(1);
    EXPECT_TRUE(test::isNearRGB(centrePixel(), 0, 255, 0)) << std::hex << centrePixel();
    touchEnd(32, 24);
    stepFrames(1);
    EXPECT_TRUE(test::isNearRGB(centrePixel(), 255, 0, 0)) << std::hex << centrePixel();
}

} // namespace
} // namespace kite
