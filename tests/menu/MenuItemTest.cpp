/*
 * Checks the menu item classes one by one: the press zoom and the greying of a label item, the
 * process-wide font that font items start from, the image a sprite item shows in each state, and
 * the way a toggle steps through its sub-items. Most tests drive an item directly through
 * selected, unselected, setEnabled and activate. Where actions or touches are needed, inMenu first
 * puts the item in the running menu, and stepFrames or tap then moves things on. Several refused
 * calls are recognised by the text that LogCapture collects, together with the unchanged state of
 * the item.
 */
#include "kite/menu/MenuItemFont.h"
#include "kite/menu/MenuItemImage.h"
#include "kite/menu/MenuItemLabel.h"
#include "kite/menu/MenuItemSprite.h"
#include "kite/menu/MenuItemToggle.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "tests/menu/MenuFixture.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/LogCapture.h"

#include <vector>

namespace kite {
namespace {

using test::Phase;

class MenuItemTest : public test::MenuFixture
{
protected:
    // An item in a running menu, so its actions run with the frames.
    template <class Item>
    Item* inMenu(Item* item)
    {
        runningMenu()->addChild(item);
        return item;
    }

    // A plain node that has a size and draws nothing. It takes the place of a label or an image
    // where just layout, parent and visibility matter.
    static Node* box(float width, float height)
    {
        Node* node = Node::create();
        node->setContentSize(Size(width, height));
        return node;
    }

    // Ten frames: longer than a zoom.
    void finishZoom() { stepFrames(10); }
};

TEST_F(MenuItemTest, ALabelItemZoomsWhilePressedAndKeepsItsRestingScale)
{
    MenuItemLabel* item = inMenu(MenuItemLabel::create(box(20, 10)));
    item->setScale(2);

    item->selected();
    EXPECT_NE(item->getActionByTag(MenuItemLabel::kZoomActionTag), nullptr);
    // The literal is above the largest signed 32-bit int, so it is unsigned and has to be cast to
    // compare with the tag as an int.
    EXPECT_EQ(MenuItemLabel::kZoomActionTag, static_cast<int>(0xc0c05002));
    finishZoom();
    // A press multiplies the resting scale by 1.2: 2 * 1.2 = 2.4. Releasing goes back to 2, not to
    // 1.
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    item->unselected();
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);

    // Pressed again halfway back: the resting scale is still 2, not the scale of the moment.
    item->selected();
    finishZoom();
    item->unselected();
    // Three of the ten frames leave the item between 2.4 and 2. If the next press took that scale
    // as the resting one, it would zoom past 2.4 and the last release would not end at 2.
    stepFrames(3);
    item->selected();
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    item->unselected();
    finishZoom();
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
}

TEST_F(MenuItemTest, ADisabledLabelItemIsGreyUntilEnabledAgain)
{
    MenuItemLabel* item = MenuItemLabel::create(box(20, 10));
    item->setColor(Color3B(10, 20, 30));
    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), Color3B(126, 126, 126));
    // Disabling twice is deliberate: if the second call saved the current colour again, it would
    // save the grey, and enabling would bring back 126 instead of 10, 20, 30.
    item->setEnabled(false);
    item->setEnabled(true);
    EXPECT_EQ(item->getColor(), Color3B(10, 20, 30));
}

TEST_F(MenuItemTest, ALabelItemTakesItsTextLabelsSize)
{
    Label* label = Label::createWithSystemFont("a", "sans", 16);
    MenuItemLabel* item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // The string goes on to the held label, and the item then has to take over the label's new
    // size, or it would keep the box of "a".
    item->setString("a longer text");
    EXPECT_EQ(label->getString(), "a longer text");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // Two empty sizes would also compare equal, so this makes the size checks above meaningful.
    EXPECT_GT(item->getContentSize().width, 0);

    // The label it holds already: nothing changes, and the label stays alive and shown.
    item->setLabel(item->getLabel());
    EXPECT_EQ(item->getLabel(), label);
    EXPECT_EQ(label->getParent(), item);
    item->setString("x");
    EXPECT_EQ(label->getString(), "x");

    // A node another parent holds is refused.
    Node* owner = Node::create();
    Node* taken = box(5, 5);
    owner->addChild(taken);
    // Capturing starts after the node has its parent, so the text found below comes from the
    // refused setLabel.
    test::LogCapture captured;
    item->setLabel(taken);
    EXPECT_EQ(item->getLabel(), label);
    EXPECT_NE(captured.text().find("MenuItemLabel: setLabel"), std::string::npos);
}

TEST_F(MenuItemTest, SetStringWithoutATextLabelChangesNothing)
{
    // Two ways to have no text label: a node that is not a Label, and no node at all. The cast
    // gives both list elements the type Node*.
    for (Node* label : {box(20, 10), static_cast<Node*>(nullptr)})
    {
        MenuItemLabel* item = MenuItemLabel::create(label);
        const Size size = item->getContentSize();
        test::LogCapture captured;
        item->setString("x");
        EXPECT_EQ(item->getContentSize(), size);
        EXPECT_NE(captured.text().find("MenuItemLabel: setString"), std::string::npos);
    }
}

TEST_F(MenuItemTest, AFontItemTakesTheProcessWideFontWhenCreated)
{
    MenuItemFont* item = MenuItemFont::create("Play");
    // The first item relies on the process-wide defaults, "Marker Felt" and 32. A test that
    // changes them must put them back, as this one does a few lines down.
    EXPECT_EQ(item->getFontNameObj(), "Marker Felt");
    EXPECT_EQ(item->getFontSizeObj(), 32);

    MenuItemFont::setFontSize(20);
    MenuItemFont::setFontName("sans");
    MenuItemFont* later = MenuItemFont::create("Play");
    // The shared values go back before the checks. This also shows that each item keeps the font
    // of its creation: 32 for the first, 20 for the later one.
    MenuItemFont::setFontSize(32);
    MenuItemFont::setFontName("Marker Felt");
    EXPECT_EQ(item->getFontSizeObj(), 32);
    EXPECT_EQ(later->getFontSizeObj(), 20);
    EXPECT_EQ(later->getFontNameObj(), "sans");
    // The getters alone would not show that the font reached the label. The text at size 20 has to
    // be lower than the same text at 32.
    EXPECT_LT(later->getContentSize().height, item->getContentSize().height);

    // This setter changes one item and measures its label again: 16 is below the 20 of the later
    // item, so the order of the two heights turns round.
    item->setFontSizeObj(16);
    EXPECT_EQ(item->getFontSizeObj(), 16);
    EXPECT_EQ(item->getContentSize(), item->getLabel()->getContentSize());
    EXPECT_LT(item->getContentSize().height, later->getContentSize().height);
    item->setFontNameObj("serif");
    EXPECT_EQ(static_cast<Label*>(item->getLabel())->getSystemFontName(), "serif");
    EXPECT_EQ(item->getContentSize(), item->getLabel()->getContentSize());
}

// Which of the normal (N), selected (S) and disabled (D) images are visible.
std::string shownImages(MenuItemSprite* item)
{
    std::string shown;
    // An image that is missing and one that is hidden both add nothing. A result such as "NS"
    // would mean that two images are shown at once.
    if (item->getNormalImage() && item->getNormalImage()->isVisible())
        shown += "N";
    if (item->getSelectedImage() && item->getSelectedImage()->isVisible())
        shown += "S";
    if (item->getDisabledImage() && item->getDisabledImage()->isVisible())
        shown += "D";
    return shown;
}

TEST_F(MenuItemTest, ASpriteItemShowsOneImageForEachState)
{
    // One row for each choice of optional images. A state without an image of its own falls back
    // to the normal one: with no selected image, a press still shows "N".
    struct Case
    {
        bool withSelected, withDisabled;
        const char *normal, *pressed, *disabled;
    };
    const Case cases[] = {
        {true, true, "N", "S", "D"},
        {false, true, "N", "N", "D"},
        {true, false, "N", "S", "N"},
        {false, false, "N", "N", "N"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.withSelected ? "S" : "") + (c.withDisabled ? "D" : ""));
        MenuItemSprite* item =
            MenuItemSprite::create(box(20, 10), c.withSelected ? box(20, 10) : nullptr,
                                   c.withDisabled ? box(20, 10) : nullptr);
        EXPECT_EQ(item->getContentSize(), Size(20, 10));
        EXPECT_EQ(shownImages(item), c.normal);
        item->selected();
        EXPECT_EQ(shownImages(item), c.pressed);
        item->unselected();
        EXPECT_EQ(shownImages(item), c.normal);
        item->setEnabled(false);
        EXPECT_EQ(shownImages(item), c.disabled);
        item->setEnabled(true);
        EXPECT_EQ(shownImages(item), c.normal);
        // Tags 1, 2 and 3 belong to the normal, selected and disabled images. An image that was
        // not given must leave no child under its tag.
        for (int tag : {1, 2, 3})
        {
            Node* image = item->getChildByTag(tag);
            EXPECT_EQ(image != nullptr,
                      tag == 1 || (tag == 2 && c.withSelected) || (tag == 3 && c.withDisabled));
        }
    }
}

TEST_F(MenuItemTest, ASpriteItemKeepsItsImagesWhenGivenOnesItHolds)
{
    Node* normal = box(20, 10);
    Node* pressed = box(20, 10);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed);
    // If the item removed its old image before looking at the new one, the node could lose its
    // last reference here and be freed before it is added again.
    item->setSelectedImage(pressed);
    EXPECT_EQ(item->getSelectedImage(), pressed);
    EXPECT_EQ(pressed->getParent(), item);

    // The normal image cannot be the selected one too: refused, and nothing dangles once the
    // normal image is replaced.
    item->setSelectedImage(normal);
    EXPECT_EQ(item->getSelectedImage(), pressed);
    EXPECT_EQ(shownImages(item), "N");
    item->setNormalImage(box(30, 15));
    item->selected();
    EXPECT_EQ(shownImages(item), "S");
    // The size follows the normal image, 30 by 15, even while the 20 by 10 selected image is the
    // one shown.
    EXPECT_EQ(item->getContentSize(), Size(30, 15));

    // Null empties the place: the tagged child goes too, and with no normal image the size falls
    // back to zero.
    item->setNormalImage(nullptr);
    EXPECT_EQ(item->getNormalImage(), nullptr);
    EXPECT_EQ(item->getChildByTag(MenuItemSprite::kNormalImageTag), nullptr);
    EXPECT_EQ(item->getContentSize(), Size::ZERO);
}

TEST_F(MenuItemTest, AnImageItemLoadsItsImagesFromFiles)
{
    test::PictureFolder pictures;
    pictures.writeSolidPng("normal.png", 20, 10, 0xFF0000FFu);
    pictures.writeSolidPng("pressed.png", 20, 10, 0x00FF00FFu);
    // No file missing.png was written. An image that cannot be loaded leaves its place empty and
    // does not make create fail.
    MenuItemImage* item = MenuItemImage::create("normal.png", "pressed.png", "missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->getNormalImage(), nullptr);
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getContentSize(), Size(20, 10));

    MenuItemImage* empty = MenuItemImage::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getNormalImage(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
}

TEST_F(MenuItemTest, AToggleStepsThroughItsSubItems)
{
    std::vector<unsigned int> seen;
    Vector<MenuItem*> subItems;
    // The widths differ so that the toggle's size tells which sub-item is shown.
    for (float width : {10.0f, 20.0f, 30.0f})
    {
        MenuItem* sub = MenuItem::create();
        sub->setContentSize(Size(width, 8));
        subItems.pushBack(sub);
    }
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [&seen](Ref* sender) {
            seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
        },
        subItems);
    // Index 2 is the last of three, so activate wraps round to 0. It steps before it calls back,
    // which is why the callback reads 0 and not 2.
    toggle->setSelectedIndex(2);
    toggle->activate();
    // The braces make a vector with the single element 0, so this also checks that the callback
    // ran once.
    EXPECT_EQ(seen, std::vector<unsigned int>{0});
    MenuItem* shown = toggle->getSelectedItem();
    EXPECT_EQ(shown, subItems.at(0));
    EXPECT_EQ(toggle->getChildByTag(MenuItemToggle::kCurrentItemTag), shown);
    EXPECT_EQ(MenuItemToggle::kCurrentItemTag, static_cast<int>(0xc0c05001));
    // Just the current sub-item is a child: stepping on takes the former one off.
    EXPECT_EQ(toggle->getChildrenCount(), 1);
    EXPECT_EQ(toggle->getContentSize(), Size(10, 8));
    // Half of 10 by 8, so the sub-item is centred in the toggle.
    EXPECT_EQ(shown->getPosition(), Vec2(5, 4));

    toggle->selected();
    EXPECT_TRUE(shown->isSelected());
    toggle->unselected();
    EXPECT_FALSE(shown->isSelected());
    toggle->setEnabled(false);
    // Index 2 is not the one shown, so disabling has to reach the hidden sub-items too.
    EXPECT_FALSE(subItems.at(2)->isEnabled());
    toggle->activate();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(MenuItemTest, AToggleWithoutAShownSubItemOnlyFlipsItsOwnFlag)
{
    int calls = 0;
    MenuItemToggle* toggle = MenuItemToggle::create();
    toggle->setCallback([&calls](Ref*) { ++calls; });
    toggle->setSelectedIndex(1);
    EXPECT_EQ(toggle->getSelectedIndex(), MenuItemToggle::kNoIndex);
    EXPECT_EQ(toggle->getChildrenCount(), 0);
    // There is nothing to step to, yet the callback still runs.
    toggle->activate();
    EXPECT_EQ(calls, 1);

    test::LogCapture captured;
    toggle->addSubItem(nullptr);
    EXPECT_NE(captured.text().find("MenuItemToggle: addSubItem"), std::string::npos);
    EXPECT_TRUE(toggle->getSubItems().empty());

    MenuItem* sub = MenuItem::create();
    // Adding a sub-item does not select it, so selected() below marks the toggle alone until index
    // 0 is chosen.
    toggle->addSubItem(sub);
    EXPECT_EQ(toggle->getSelectedItem(), nullptr);
    toggle->selected();
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_FALSE(sub->isSelected());
    toggle->setSelectedIndex(0);
    EXPECT_EQ(toggle->getSelectedItem(), sub);
}

TEST_F(MenuItemTest, AToggleInAMenuActivatesThroughATouch)
{
    int calls = 0;
    MenuItemToggle* toggle = inMenu(MenuItemToggle::create());
    toggle->setCallback([&calls](Ref*) { ++calls; });
    // No sub-item gives this toggle a size, so it gets a box by hand for the tap to hit.
    toggle->setContentSize(Size(20, 10));
    // Positions count from the middle of the 64 by 48 window, (32, 24), so the toggle's centre is
    // at 32 - 16 = 16 and 24, where the tap lands.
    toggle->setPosition(-16, 0);
    tap(16, 24);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace kite
