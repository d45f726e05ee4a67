#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/Scale9SpriteTestSupport.h"
#include "tests/ui/WidgetTestSupport.h"

#include <gtest/gtest.h>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Scale9SpriteTest = Scale9Fixture;

void expectRectNear(const Rect& actual, const Rect& expected, const char* what)
{
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01f) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01f) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.01f) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.01f) << what;
}

} // namespace

TEST_F(Scale9SpriteTest, TheCentreStretchesBetweenTheCaps)
{
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("square.png", 40, 40)),
                             Rect::ZERO, Rect(10, 10, 20, 20)));
    sprite->setPreferredSize(Size(100, 60));
    sprite->sortAllProtectedChildren();

    Sprite* centre = sprite->piece(Scale9Probe::CENTER);
    ASSERT_NE(centre, nullptr);
    EXPECT_FLOAT_EQ(centre->getScaleX(), 4);
    EXPECT_FLOAT_EQ(centre->getScaleY(), 2);
    EXPECT_EQ(centre->getPosition(), Vec2(50, 30));
    EXPECT_EQ(sprite->piece(Scale9Probe::TOP_RIGHT)->getPosition(), Vec2(90, 50));
    EXPECT_EQ(sprite->getPreferredSize(), Size(100, 60));
    EXPECT_EQ(sprite->getContentSize(), Size(100, 60));

    // Smaller than the two caps: the middles mirror, nothing is clamped.
    sprite->setPreferredSize(Size(10, 10));
    sprite->sortAllProtectedChildren();
    EXPECT_FLOAT_EQ(centre->getScaleX(), -0.5f);
    EXPECT_FLOAT_EQ(centre->getScaleY(), -0.5f);
    EXPECT_FLOAT_EQ(sprite->piece(Scale9Probe::LEFT)->getScaleY(), -0.5f);
    EXPECT_FLOAT_EQ(sprite->piece(Scale9Probe::TOP)->getScaleX(), -0.5f);
}

TEST_F(Scale9SpriteTest, WithoutCapInsetsTheImageIsCutInThirds)
{
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("wide.png", 90, 30)),
                             Rect::ZERO, Rect::ZERO));
    EXPECT_EQ(sprite->getCapInsets(), Rect::ZERO);
    EXPECT_EQ(sprite->getOriginalSize(), Size(90, 30));
    const struct
    {
        Scale9Probe::Piece piece;
        Rect rect;
        const char* name;
    } cases[] = {
        {Scale9Probe::TOP_LEFT, Rect(0, 0, 30, 10), "top left"},
        {Scale9Probe::CENTER, Rect(30, 10, 30, 10), "centre"},
        {Scale9Probe::BOTTOM_RIGHT, Rect(60, 20, 30, 10), "bottom right"},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(sprite->piece(c.piece), nullptr) << c.name;
        expectRectNear(sprite->piece(c.piece)->getTextureRect(), c.rect, c.name);
    }
    EXPECT_EQ(sprite->piecesBuilt, 9);
}

TEST_F(Scale9SpriteTest, InsetsFollowTheCapInsetsAndKeepTheContentSize)
{
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("square.png", 40, 40)),
                             Rect::ZERO, Rect::ZERO));
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setPreferredSize(Size(70, 50));

    sprite->setCapInsets(Rect(5, 6, 20, 10));
    EXPECT_EQ(sprite->getContentSize(), Size(70, 50));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 5);
    EXPECT_FLOAT_EQ(sprite->getInsetTop(), 6);
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 15);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 24);

    sprite->setCapInsets(Rect::ZERO);
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 40);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 40);

    // The four insets make cap insets again.
    sprite->setInsetLeft(8);
    sprite->setInsetRight(8);
    sprite->setInsetTop(4);
    sprite->setInsetBottom(4);
    EXPECT_EQ(sprite->getCapInsets(), Rect(8, 4, 24, 32));

    // A new frame brings its own size.
    sprite->setSpriteFrame(
        SpriteFrame::createWithTexture(solidTexture("other.png", 30, 20), Rect(0, 0, 30, 20)));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 20));
}

TEST_F(Scale9SpriteTest, ARotatedFrameGivesRotatedPiecesAtTurnedOrigins)
{
    Texture2D* atlas = solidTexture("atlas.png", 160, 80);
    SpriteFrame* frame = SpriteFrame::createWithTexture(atlas, Rect(100, 50, 40, 20), true,
                                                        Vec2::ZERO, Size(40, 20));
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->initWithSpriteFrame(frame));

    const struct
    {
        Scale9Probe::Piece piece;
        Rect rect;
        const char* name;
    } cases[] = {
        {Scale9Probe::TOP_LEFT, Rect(113.333f, 50, 13.333f, 6.667f), "top left"},
        {Scale9Probe::CENTER, Rect(106.667f, 63.333f, 13.333f, 6.667f), "centre"},
        {Scale9Probe::BOTTOM_RIGHT, Rect(100, 76.667f, 13.333f, 6.667f), "bottom right"},
    };
    for (const auto& c : cases)
    {
        Sprite* piece = sprite->piece(c.piece);
        ASSERT_NE(piece, nullptr) << c.name;
        expectRectNear(piece->getTextureRect(), c.rect, c.name);
        EXPECT_TRUE(piece->isTextureRectRotated()) << c.name;
    }
}

TEST_F(Scale9SpriteTest, ATrimmedFrameLosesThePiecesTheTrimCutAway)
{
    Texture2D* atlas = solidTexture("column.png", 40, 30);
    SpriteFrame* frame =
        SpriteFrame::createWithTexture(atlas, Rect(10, 0, 10, 30), false, Vec2::ZERO, Size(30, 30));
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->initWithSpriteFrame(frame));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));

    const Scale9Probe::Piece kept[] = {Scale9Probe::TOP, Scale9Probe::CENTER, Scale9Probe::BOTTOM};
    const Scale9Probe::Piece gone[] = {Scale9Probe::TOP_LEFT,    Scale9Probe::LEFT,
                                       Scale9Probe::BOTTOM_LEFT, Scale9Probe::TOP_RIGHT,
                                       Scale9Probe::RIGHT,       Scale9Probe::BOTTOM_RIGHT};
    for (auto piece : kept)
        EXPECT_NE(sprite->piece(piece), nullptr) << "piece " << piece;
    for (auto piece : gone)
        EXPECT_EQ(sprite->piece(piece), nullptr) << "piece " << piece;
    expectRectNear(sprite->piece(Scale9Probe::CENTER)->getTextureRect(), Rect(10, 10, 10, 10),
                   "centre");
}

TEST_F(Scale9SpriteTest, ResizingNeverRebuildsPieces)
{
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("square.png", 40, 40)),
                             Rect::ZERO, Rect(10, 10, 20, 20)));
    const int built = sprite->piecesBuilt;
    for (int i = 0; i < 10; ++i)
    {
        sprite->setPreferredSize(Size(40 + i, 50 - i));
        drawFrame(sprite);
    }
    EXPECT_EQ(sprite->piecesBuilt, built);
    EXPECT_FLOAT_EQ(sprite->piece(Scale9Probe::CENTER)->getScaleX(), 29.0f / 20);
}

TEST_F(Scale9SpriteTest, FlippingNegatesTheStoredScaleOnly)
{
    Scale9Sprite* sprite = Scale9Sprite::create();
    sprite->setScale(2);
    sprite->setFlippedX(true);
    EXPECT_FLOAT_EQ(sprite->Node::getScaleX(), -2);
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    sprite->setScaleX(3);
    EXPECT_FLOAT_EQ(sprite->Node::getScaleX(), -3);
    sprite->setFlippedY(true);
    EXPECT_FLOAT_EQ(sprite->Node::getScaleY(), -2);
    EXPECT_FLOAT_EQ(sprite->getScale(), 3);
}

TEST_F(Scale9SpriteTest, TheImageKeepsItsOpacityButNotItsColourWhenCascadingStops)
{
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(100, 100, 100));
    Scale9Probe* sprite = Scale9Probe::create();
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("square.png", 30, 30)),
                             Rect::ZERO, Rect::ZERO));
    parent->addChild(sprite);
    sprite->setCascadeOpacityEnabled(true);
    sprite->setCascadeColorEnabled(true);
    Sprite* image = sprite->getSprite();
    ASSERT_EQ(image->getDisplayedOpacity(), 128);
    ASSERT_EQ(image->getDisplayedColor(), Color3B(100, 100, 100));

    sprite->setCascadeOpacityEnabled(false);
    EXPECT_EQ(image->getDisplayedOpacity(), 128);
    EXPECT_EQ(sprite->piece(Scale9Probe::CENTER)->getDisplayedOpacity(), 255);
    sprite->setCascadeColorEnabled(false);
    EXPECT_EQ(image->getDisplayedColor(), Color3B::WHITE);
    EXPECT_EQ(sprite->piece(Scale9Probe::CENTER)->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(Scale9SpriteTest, CreatorsRefuseUnknownFramesAndNullInputsButNotMissingFiles)
{
    LogCapture log;
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_TRUE(log.contains("Could not allocate Scale9Sprite()"));
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);

    Scale9Sprite* missing = Scale9Sprite::create("no-such-file.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getSprite(), nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);

    Scale9Probe* sprite = Scale9Probe::create();
    EXPECT_FALSE(sprite->initWithBatchNode(nullptr, Rect::ZERO, Rect::ZERO));
    ASSERT_TRUE(sprite->init(Sprite::createWithTexture(solidTexture("square.png", 30, 30)),
                             Rect::ZERO, Rect::ZERO));
    sprite->setSpriteFrame(nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 30));
    EXPECT_NE(sprite->piece(Scale9Probe::CENTER), nullptr);
}

TEST_F(Scale9SpriteTest, GreyIsOneSharedProgramState)
{
    solidTexture("red.png", 8, 8);
    Scale9Sprite* sprite = Scale9Sprite::create("red.png");
    ASSERT_NE(sprite->getSprite(), nullptr);
    GLProgramState* grey = nullptr;
    for (int i = 0; i < 20; ++i)
    {
        sprite->setState(Scale9Sprite::State::GRAY);
        GLProgramState* now = sprite->getSprite()->getGLProgramState();
        if (i == 0)
            grey = now;
        EXPECT_EQ(now, grey) << "switch " << i;
        sprite->setState(Scale9Sprite::State::NORMAL);
        EXPECT_NE(sprite->getSprite()->getGLProgramState(), grey);
    }
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(CountingWidget::create()->greyProgramState(), grey);
}
