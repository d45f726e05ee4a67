/*
 * Loads small scene documents through the fixture and checks what the library's loaders make of
 * them: created nodes, drawn pixels, log lines and the handlers a tap reaches. Tests that need the
 * result on screen go through `show` and step a frame before they read pixels or tap, while the
 * others stop at `load` and cast the root to the class they expect. Sprite frames and textures
 * have to be in place under their names before the document that names them is loaded. The library
 * is the shared instance, so what a load leaves in a loader can be looked up there afterwards.
 */
#include "kite/editor-support/scene-builder/NodeLoader.h"
#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/SBSelectorResolver.h"
#include "kite/editor-support/scene-builder/SpriteLoader.h"
#include "kite/menu/Menu.h"
#include "kite/menu/MenuItemImage.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/scene/LayerGradient.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/text/Label.h"
#include "kite/ui/Scale9Sprite.h"
#include "kite/ui/controls/ControlButton.h"
#include "kite/ui/controls/ScrollView.h"
#include "tests/editor-support/scene-builder/SceneBuilderFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace scenebuilder;
using kite::test::readPixelRGBA;

namespace {

// Colours are packed as red, green, blue, alpha from the highest byte down, the same layout
// `readPixelRGBA` returns: an opaque (255, 0, 0) is 0xFF0000FF.
constexpr std::uint32_t kRed = 0xFF0000FFu;
constexpr std::uint32_t kGreen = 0x00FF00FFu;

class SceneBuilderLoadersTest : public kite::test::SceneBuilderFixture
{
protected:
    // A 20 x 20 frame of one colour in the frame cache, under `name`.
    void addFrame(const std::string& name, std::uint32_t colour)
    {
        kite::Texture2D* texture = solidTexture(name + ".png", 20, 20, colour);
        // The rectangle covers the whole 20 x 20 texture, so a sprite drawn with this frame is one
        // solid block of the colour.
        kite::SpriteFrameCache::getInstance()->addSpriteFrame(
            kite::SpriteFrame::createWithTexture(texture, kite::Rect(0, 0, 20, 20)), name);
    }
};

TEST_F(SceneBuilderLoadersTest, LibraryFindsRegisteredLoadersAndKeepsTheFirst)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::getInstance();
    EXPECT_NE(dynamic_cast<SpriteLoader*>(library->findLoader("KTSprite")), nullptr);
    EXPECT_EQ(library->findLoader("KTNone"), nullptr);
    NodeLoader* first = library->findLoader("KTNode");
    // The loader offered second is of another class. Comparing pointers shows that the first
    // registration stands, and that it was not swapped for an equal one.
    library->registerLoader("KTNode", SpriteLoader::create());
    EXPECT_EQ(library->findLoader("KTNode"), first);
}

TEST_F(SceneBuilderLoadersTest, ColourLayerAndSpriteFrameDrawWhereTheyArePlaced)
{
    addFrame("green-frame", kGreen);
    // From (10, 10) with a size of 20 x 20 the layer spans 10 to 30 on both axes, so the sample at
    // (20, 20) is its middle.
    W::Node layer{"KTLayerColor",
                  {{13, "color", W::color(255, 0, 0)},
                   {12, "opacity", W::byteValue(255)},
                   {1, "contentSize", W::typedPair(20, 20, 0)},
                   {0, "position", W::typedPair(10, 10, 0)}}};
    W::Node sprite{"KTSprite",
                   {{10, "displayFrame", W::frame("frames.plist", "green-frame")},
                    {0, "position", W::typedPair(50, 30, 0)}}};
    W::Node root{"KTNode", {}, {layer, sprite}};
    ASSERT_NE(show(document(root), kite::Size(64, 48)), nullptr);
    stepFrames(1);
    EXPECT_EQ(readPixelRGBA(20, 20), kRed);
    EXPECT_EQ(readPixelRGBA(50, 30), kGreen);
    // (5, 40) lies outside both nodes and has to show the clear colour, which rules out a layer
    // that fills the whole view.
    EXPECT_EQ(readPixelRGBA(5, 40), kClearColour);
}

TEST_F(SceneBuilderLoadersTest, LoadersKeepTheirOwnRulesForNames)
{
    kite::test::LogCapture log;

    // This loader refuses "color" but takes "endColor". The start colour is compared with that of
    // a freshly created gradient, so the test holds whatever the default is.
    auto* gradient = dynamic_cast<kite::LayerGradient*>(load(document(
        W::Node{"KTLayerGradient",
                {{13, "color", W::color(1, 2, 3)}, {13, "endColor", W::color(0, 0, 255)}}})));
    ASSERT_NE(gradient, nullptr);
    EXPECT_TRUE(log.contains("Unexpected property: 'color'!\n"));
    EXPECT_EQ(gradient->getStartColor(), kite::LayerGradient::create()->getStartColor());
    EXPECT_EQ(gradient->getEndColor(), kite::Color3B(0, 0, 255));

    // A frame that is not in the cache does not stop the load: the sprite is still made, with the
    // same texture as one created without arguments.
    auto* sprite = dynamic_cast<kite::Sprite*>(
        load(document(W::Node{"KTSprite", {{10, "displayFrame", W::frame("", "missing.png")}}})));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), kite::Sprite::create()->getTexture());

    // "preferedSize" is spelled as the document spells it. The result is its 30 x 12 and not the
    // content size of 90 x 90, and a destination factor other than 0 shows that the blend pair (1,
    // 0) was not taken over.
    auto* nine = dynamic_cast<kite::ui::Scale9Sprite*>(
        load(document(W::Node{"KTScale9Sprite",
                              {{1, "contentSize", W::typedPair(90, 90, 0)},
                               {16, "blendFunc", W::blend(1, 0)},
                               {1, "preferedSize", W::typedPair(30, 12, 0)}}})));
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->getPreferredSize(), kite::Size(30, 12));
    EXPECT_NE(nine->getBlendFunc().dst, 0u);
    EXPECT_EQ(nine->getAnchorPoint(), kite::Vec2(0, 0));

    // The content size ends up as the view size here, and a "scale" given as one number sets the
    // node's scale.
    auto* scroll = dynamic_cast<kite::extension::ScrollView*>(load(document(
        W::Node{"KTScrollView",
                {{1, "contentSize", W::typedPair(40, 30, 0)}, {7, "scale", W::number(2)}}})));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getViewSize(), kite::Size(40, 30));
    EXPECT_EQ(scroll->getScaleX(), 2.0f);

    // Without a content size in the document the menu is 0 x 0; with one it gets exactly that
    // size.
    auto* menu = dynamic_cast<kite::Menu*>(load(document(W::Node{"KTMenu"})));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContentSize(), kite::Size(0, 0));
    menu = dynamic_cast<kite::Menu*>(
        load(document(W::Node{"KTMenu", {{1, "contentSize", W::typedPair(30, 40, 0)}}})));
    EXPECT_EQ(menu->getContentSize(), kite::Size(30, 40));

    // The integers are alignment values: horizontal 1 is CENTER and vertical 2 is BOTTOM.
    auto* label = dynamic_cast<kite::Label*>(load(document(W::Node{
        "KTLabelTTF",
        {{20, "verticalAlignment", W::integer(2)}, {20, "horizontalAlignment", W::integer(1)}}})));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getHorizontalAlignment(), kite::TextHAlignment::CENTER);
    EXPECT_EQ(label->getVerticalAlignment(), kite::TextVAlignment::BOTTOM);
}

TEST_F(SceneBuilderLoadersTest, ControlButtonTitlesFollowTheirStateDigit)
{
    // The digit behind the bar selects the state: 3 is DISABLED. No state goes with 4, so that
    // title is kept as a custom property under its full name, "title|4".
    auto* button = dynamic_cast<kite::extension::ControlButton*>(load(document(W::Node{
        "KTControlButton", {{24, "title|3", W::text("Off")}, {24, "title|4", W::text("Nope")}}})));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(kite::extension::ControlState::DISABLED), "Off");
    // The custom properties are read from the loader itself after the load, so they must still be
    // held there when the load returns.
    const kite::ValueMap& custom =
        NodeLoaderLibrary::getInstance()->findLoader("KTControlButton")->getCustomPropertyMap();
    ASSERT_EQ(custom.count("title|4"), 1u);
    EXPECT_EQ(custom.at("title|4").asString(), "Nope");
}

TEST_F(SceneBuilderLoadersTest, ParticleTextureTurnsBlendingAdditiveUntilABlendFunctionFollows)
{
    solidTexture("spark.png", 4, 4, kRed);
    auto* particles = dynamic_cast<kite::ParticleSystemQuad*>(
        load(document(W::Node{"KTParticleSystemQuad", {{11, "texture", W::text("spark.png")}}})));
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isBlendAdditive());

    // The same texture followed by a blend function: the later property wins, so the order of the
    // two in the document matters.
    particles = dynamic_cast<kite::ParticleSystemQuad*>(
        load(document(W::Node{"KTParticleSystemQuad",
                              {{11, "texture", W::text("spark.png")},
                               {16, "blendFunc", W::blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA)}}})));
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->isBlendAdditive());
    EXPECT_EQ(particles->getBlendFunc().dst, static_cast<uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
}

// An owner that answers one menu selector.
class TapOwner : public kite::Ref, public SBSelectorResolver
{
public:
    // An unknown selector gets an empty handler. The one for "onPlay" captures `this`, so the
    // owner has to outlive the menu item that may call it.
    MenuItemHandler resolveMenuItemSelector(kite::Ref*, const char* selector) override
    {
        if (std::string(selector) != "onPlay")
            return {};
        return [this](kite::Ref* sender) { senders.push_back(sender); };
    }
    // One entry for each call, so comparing the whole vector checks the number of taps as well as
    // the sender.
    std::vector<kite::Ref*> senders;
};

TEST_F(SceneBuilderLoadersTest, MenuItemCallsItsResolvedHandlerWhenTapped)
{
    addFrame("button", kGreen);
    for (const char* selector : {"onPlay", "onUnknown"})
    {
        SCOPED_TRACE(selector);
        W::Node item{"KTMenuItemImage",
                     {{10, "normalSpriteFrame", W::frame("buttons.plist", "button")},
                      {0, "position", W::typedPair(32, 24, 0)},
                      {21, "block", W::callback(selector, 2)}}};
        // With the menu at (0, 0) the item's position (32, 24) is also the view point that is
        // tapped.
        W::Node menu{"KTMenu", {{0, "position", W::typedPair(0, 0, 0)}}, {item}};
        TapOwner* owner = new TapOwner();
        kite::Node* root = show(document(menu), kite::Size(64, 48), owner);
        ASSERT_NE(root, nullptr);
        stepFrames(1);
        tap(32, 24);
        // The root is the menu itself, so its first child is the item, and the item is what the
        // handler gets as sender.
        if (std::string(selector) == "onPlay")
            EXPECT_EQ(owner->senders, std::vector<kite::Ref*>{root->getChildren().at(0)});
        else
            EXPECT_TRUE(owner->senders.empty());
        // The nodes and the reader go before the owner, because the handler holds a plain pointer
        // to it. Clearing `reader` keeps the released object from being used or released again.
        root->removeFromParent();
        reader->release();
        reader = nullptr;
        owner->release();
    }
}

} // namespace
