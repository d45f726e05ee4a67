/*
 * Checks that sprites added to a batch share one texture atlas and one draw call, and that the
 * atlas stays in step with the sprite tree. A member sprite holds the index of its quad; adding,
 * removing and sorting move quads and indices together, and a frame sorts the children and
 * rewrites the quads of changed sprites. The later tests place quads by hand and push indices and
 * capacity to their limits, where a refusal must write one log line and change nothing. Sprites
 * that leave a batch go back to drawing themselves.
 */
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "tests/scene/SpriteTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kite;
using namespace kite::test;

namespace {

// Gives each test an empty batch over the test picture. The batch belongs to the autorelease pool,
// so it must not be used once a test has emptied that pool.
class SpriteBatchNodeTest : public SpriteFixture
{
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        batch = SpriteBatchNode::create(kPicture);
        ASSERT_NE(batch, nullptr);
    }

    // Makes a sprite on the batch's own texture, outside the batch. The default rectangle is the
    // whole 16 x 16 picture.
    Sprite* sprite(const Rect& rect = Rect(0, 0, 16, 16))
    {
        return Sprite::createWithTexture(batch->getTexture(), rect);
    }

    // The sprites in atlas order, checked against the indices they hold.
    std::vector<Sprite*> atlasOrder() const
    {
        // Checks the rule that the sprite at place i of the descendants holds atlas index i. Most
        // tests call this after a change, so a stale index fails there even when the order looks
        // right.
        const std::vector<Sprite*>& descendants = batch->getDescendants();
        for (size_t i = 0; i < descendants.size(); ++i)
            EXPECT_EQ(descendants[i]->getAtlasIndex(), ssize_t(i));
        return descendants;
    }

    SpriteBatchNode* batch = nullptr;
};

// The x of every quad in the atlas, to see which sprite's quad sits where.
std::vector<float> quadXs(TextureAtlas* atlas)
{
    // Reads the bottom-left corner, which for an unturned 16 pixel wide sprite is its x minus 8.
    std::vector<float> xs;
    for (ssize_t i = 0; i < atlas->getTotalQuads(); ++i)
        xs.push_back(atlas->getQuads()[i].bl.vertices.x);
    return xs;
}

} // namespace

TEST_F(SpriteBatchNodeTest, DrawsItsSpritesInOneCallAndTheSamePixelsAsAlone)
{
    // Whole pictures, a flipped one, a turned one, a part of one, and a child of a sprite.
    auto build = [&](Node* root) {
        // Builds the same tree below any node, so that the plain node can serve as the reference
        // for the batch.
        Sprite* a = sprite();
        a->setPosition(12, 12);
        Sprite* b = sprite();
        b->setPosition(32, 12);
        b->setFlippedX(true);
        Sprite* c = sprite();
        c->setPosition(52, 12);
        c->setRotation(90);
        Sprite* d = sprite(Rect(8, 0, 8, 8));
        d->setPosition(12, 36);
        Sprite* e = sprite();
        // The position is relative to d's bottom-left corner at (8, 32). The centre of e is
        // therefore (24, 32), and it covers x 16 to 32 and y 24 to 40.
        e->setPosition(16, 0);
        root->addChild(a);
        root->addChild(b);
        root->addChild(c);
        root->addChild(d);
        d->addChild(e);
    };
    Node* plain = Node::create();
    build(plain);
    build(batch);
    // Five quads: the child of a sprite takes a slot in the same atlas as its parent.
    ASSERT_EQ(batch->getTextureAtlas()->getTotalQuads(), 5);

    // The points fall in different quarters of the pictures, so a wrong flip, turn or part changes
    // a colour. The last two lie on the background.
    const std::vector<std::pair<int, int>> samples = {{8, 16},  {16, 8},  {28, 16}, {36, 8},
                                                      {48, 16}, {56, 8},  {10, 34}, {14, 38},
                                                      {20, 36}, {28, 28}, {40, 40}, {4, 44}};
    drawFrame(plain);
    std::vector<std::uint32_t> alone;
    for (auto [x, y] : samples)
        alone.push_back(readPixelRGBA(x, y));

    drawFrame(batch);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ(readPixelRGBA(samples[i].first, samples[i].second), alone[i])
            << "at " << samples[i].first << ", " << samples[i].second;
    // The samples see all four colours, not only black.
    EXPECT_EQ(alone[0], kRed);
    // Sample 2 is the upper left of the flipped sprite: green there, where the unflipped one shows
    // red.
    EXPECT_EQ(alone[2], kGreen);
    EXPECT_EQ(alone[7], kGreen);
    EXPECT_EQ(alone[8], kRed);
    EXPECT_EQ(alone[9], kWhite);
}

TEST_F(SpriteBatchNodeTest, TheThirtiethSpriteGrowsTheAtlasTo40)
{
    // The batch starts with room for 29 quads, and filling it exactly must not make it grow. The
    // next sprite raises the capacity to 40 and not to 30, which leaves room for ten more.
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    for (int i = 0; i < 29; ++i)
        batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    batch->addChild(sprite());
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 40);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 30);
    // Growing must leave the sprites' indices as they were.
    atlasOrder();
}

TEST_F(SpriteBatchNodeTest, ChildrenBehindASpriteTakeTheSlotsBeforeIt)
{
    Sprite* s = sprite();
    Sprite* a = sprite();
    Sprite* b = sprite();
    s->setPosition(10, 0);
    a->setPosition(20, 0);
    b->setPosition(30, 0);
    // Added in the opposite order of their z values, so the first check shows the order of adding
    // and the second the sorted one.
    s->addChild(b, 1);
    s->addChild(a, -1);
    batch->addChild(s);
    // Before a frame the sprites lie in the order they were appended: the parent, then its
    // children as they were added.
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{s, b, a}));

    // Drawing sorts the tree. Children with a negative z go before their parent and the others
    // after it.
    drawFrame(batch);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{a, s, b}));
    // The quads moved with their sprites (left edges in the batch's space: s at 2, a at 14, b at 24).
    EXPECT_EQ(quadXs(batch->getTextureAtlas()), (std::vector<float>{14, 2, 24}));
    // Numbers the subtree from 0 and returns the next free index, 3 after three sprites. The order
    // was already right, so nothing moves.
    EXPECT_EQ(batch->rebuildIndexInOrder(s, 0), 3);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{a, s, b}));
    // The ends of the subtree are its children: b in front holds 2 and a behind holds 0.
    EXPECT_EQ(batch->highestAtlasIndexInChild(s), 2);
    EXPECT_EQ(batch->lowestAtlasIndexInChild(s), 0);
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteClosesTheGapAndMakesItDrawItself)
{
    std::vector<Sprite*> sprites;
    for (int i = 0; i < 5; ++i)
    {
        sprites.push_back(sprite());
        sprites.back()->setPosition(float(10 * i), 0);
        batch->addChild(sprites.back());
    }
    // Fills in the quads' positions before the removal, so that the move of a quad can be seen by
    // its x.
    drawFrame(batch);
    Sprite* removed = sprites[2];
    removed->retain();
    batch->removeChild(removed, true);
    // The sprites behind the gap move down by one, and atlasOrder checks that their indices moved
    // too.
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{sprites[0], sprites[1], sprites[3], sprites[4]}));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 4);
    // Slot 2 now holds the quad of the fourth sprite, at x 30, whose left edge is 30 - 8 = 22.
    EXPECT_EQ(quadXs(batch->getTextureAtlas())[2], 30 - 8.0f);
    EXPECT_EQ(removed->getBatchNode(), nullptr);
    EXPECT_EQ(removed->getAtlasIndex(), Sprite::INDEX_NOT_INITIALIZED);
    // In a batch the quad is in the batch's space. Once removed, the sprite needs one starting at
    // its own origin, since its transform is applied when it draws.
    EXPECT_EQ(removed->getQuad().bl.vertices, Vec3(0, 0, 0)); // its own space again

    removed->setPosition(32, 24);
    drawFrame(removed);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    // Centred on (32, 24) the sprite covers x 24 to 40 and y 16 to 32, so the sample lies in its
    // upper left, the red quarter.
    EXPECT_EQ(readPixelRGBA(28, 28), kRed);
    removed->release();

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(batch->getDescendants().empty());
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
    // The removed children keep no reference from the batch, and their link to it is cleared as
    // well.
    EXPECT_EQ(sprites[0]->getReferenceCount(), 1u); // only the autorelease pool's
    EXPECT_EQ(sprites[0]->getBatchNode(), nullptr);
}

TEST_F(SpriteBatchNodeTest, ReorderingToTheSameZDoesNotResort)
{
    Sprite* first = sprite();
    Sprite* second = sprite();
    batch->addChild(first);
    batch->addChild(second);
    drawFrame(batch);
    // The arrival number decides between siblings of equal z. Giving the second sprite a new one
    // would show that the call had treated it as moved.
    const int arrival = second->getOrderOfArrival();

    batch->reorderChild(second, 0);
    EXPECT_EQ(second->getOrderOfArrival(), arrival);
    drawFrame(batch);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{first, second}));

    // A different z does move the sprite: with z 1 the first one is drawn after the second from
    // the next frame on.
    batch->reorderChild(first, 1);
    drawFrame(batch);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{second, first}));
}

TEST_F(SpriteBatchNodeTest, AnEmptyBatchDrawsNothing)
{
    drawFrame(batch);
    // With no quads there is neither a GL call nor a counted batch.
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 0u);
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
}

TEST_F(SpriteBatchNodeTest, AnInvisibleSpriteHidesItsSubtreeUntilShownAgain)
{
    Sprite* parent = sprite();
    Sprite* child = sprite();
    parent->setPosition(32, 24);
    child->setPosition(4, 4);
    parent->addChild(child);
    batch->addChild(parent);
    drawFrame(batch);
    // Copied, because the atlas's own quad is overwritten while the sprite is hidden. Slot 1 is
    // the child's.
    const V3F_C4B_T2F_Quad shown = batch->getTextureAtlas()->getQuads()[1];
    EXPECT_NE(shown.tr.vertices, Vec3::ZERO);

    parent->setVisible(false);
    drawFrame(batch);
    // Hidden sprites keep their slots, so no index changes. Their four corners are set to zero
    // instead, which leaves nothing to fill. The child is still visible itself and is hidden
    // through its parent.
    for (ssize_t i = 0; i < 2; ++i)
    {
        const V3F_C4B_T2F_Quad& quad = batch->getTextureAtlas()->getQuads()[i];
        for (const V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
            EXPECT_EQ(vertex->vertices, Vec3::ZERO);
    }
    EXPECT_EQ(readPixelRGBA(28, 28), kBlack);

    parent->setVisible(true);
    drawFrame(batch);
    // Showing the parent again is enough to place the child's quad where it was before.
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[1].tr.vertices, shown.tr.vertices);
    EXPECT_EQ(readPixelRGBA(28, 28), kRed);
}

TEST_F(SpriteBatchNodeTest, OnlySpritesJoinABatch)
{
    LogCapture log;
    Node* node = Node::create();
    batch->addChild(node);
    EXPECT_EQ(node->getParent(), nullptr);
    Sprite* inBatch = sprite();
    batch->addChild(inBatch);
    // A member sprite applies the batch's rule to its own children as well.
    inBatch->addChild(node);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_TRUE(log.contains("only sprites"));

    // A sprite carrying something other than sprites below it is refused whole, at any depth.
    for (Node* host : {static_cast<Node*>(batch), static_cast<Node*>(inBatch)})
    {
        // The plain node sits two levels down, below a sprite that would be acceptable alone, so
        // the check has to walk the whole subtree. Outside a batch, sprites take such children
        // freely.
        Sprite* carrier = sprite();
        Sprite* middle = sprite();
        carrier->addChild(middle);
        middle->addChild(Node::create());
        host->addChild(carrier);
        EXPECT_EQ(carrier->getParent(), nullptr);
        // A refusal must come before anything is changed: no sprite of the subtree may be left
        // pointing at the batch.
        EXPECT_EQ(carrier->getBatchNode(), nullptr);
        EXPECT_EQ(middle->getBatchNode(), nullptr);
    }
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{inBatch}));

    // Scripts may append a subtree directly: the same rule holds there.
    Sprite* carrier = sprite();
    carrier->addChild(Node::create());
    batch->appendChild(carrier);
    EXPECT_EQ(carrier->getBatchNode(), nullptr);
    EXPECT_TRUE(log.contains("appendChild: a sprite batch takes only trees of sprites"));
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{inBatch}));

    // A sprite that already has a parent is refused whole: no quad for it.
    Sprite* owned = sprite();
    // The sprite already belongs to another node, and the batch and its member must both turn it
    // down.
    Node::create()->addChild(owned);
    batch->addChild(owned);
    inBatch->addChild(owned);
    // The single quad is that of inBatch, the one sprite accepted in this test.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
    EXPECT_EQ(owned->getBatchNode(), nullptr);
}

TEST_F(SpriteBatchNodeTest, ColourChangesReachTheAtlasAtOnce)
{
    Sprite* s = sprite();
    batch->addChild(s);
    s->setOpacity(128);
    // No frame is drawn before this check. The colour is premultiplied: white at opacity 128
    // becomes 255 * 128 / 255 = 128 in the colour channels too.
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.colors, Color4B(128, 128, 128, 128));
    EXPECT_EQ(batch->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(batch->getDescription(), "<SpriteBatchNode | tag = -1>");
}

// Labels place their letter sprites themselves: slots chosen by the caller, quads filled later.
TEST_F(SpriteBatchNodeTest, CallersCanPlaceSpritesAndQuadsThemselves)
{
    Sprite* first = sprite();
    Sprite* second = sprite();
    // Added in reverse order on purpose: the slot passed as the second argument decides the order,
    // not the order of the calls.
    batch->addSpriteWithoutQuad(second, 1, 0);
    batch->addSpriteWithoutQuad(first, 0, 0);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{first, second}));
    // Both sprites have a place among the descendants and a parent, but no quad has been written
    // for them.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
    EXPECT_EQ(second->getParent(), batch);

    // A quad without a place in the scene graph: written at once, in the batch's space.
    Sprite* letter = sprite(Rect(0, 0, 8, 8));
    letter->setPosition(32, 24);
    batch->insertQuadFromSprite(letter, 0);
    // The sprite is tied to the batch without becoming its child.
    EXPECT_EQ(letter->getBatchNode(), batch);
    EXPECT_EQ(letter->getParent(), nullptr);
    // An 8 x 8 sprite centred on (32, 24) has its corner at (32 - 4, 24 - 4).
    EXPECT_EQ(batch->getTextureAtlas()->getQuads()[0].bl.vertices, Vec3(28, 20, 0));
    // The quad was written at once, so nothing is left to update at the next frame.
    EXPECT_FALSE(letter->isDirty());

    // An index past the last quad would leave its quad outside the atlas's count: refused.
    Sprite* far = sprite();
    {
        LogCapture log;
        // The atlas has room for slot 60 neither as the next quad nor within its count of 1. The
        // next free index, here 1, is the highest that is accepted.
        EXPECT_FALSE(batch->insertQuadFromSprite(far, 60));
        EXPECT_EQ(
            log.text(),
            "SpriteBatchNode: insertQuadFromSprite: index 60 is past the 1 quads of the atlas\n");
    }
    // The refused call left the count and the sprite as they were.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
    EXPECT_EQ(far->getBatchNode(), nullptr);
    // Right after the last quad, a full atlas grows to take it.
    while (batch->getTextureAtlas()->getTotalQuads() < batch->getTextureAtlas()->getCapacity())
        ASSERT_TRUE(
            batch->insertQuadFromSprite(sprite(), batch->getTextureAtlas()->getTotalQuads()));
    const ssize_t full = batch->getTextureAtlas()->getCapacity();
    // The index equals both the count and the capacity, so the quad fits only after the atlas has
    // grown.
    EXPECT_TRUE(batch->insertQuadFromSprite(far, full));
    EXPECT_GT(batch->getTextureAtlas()->getCapacity(), full);
    EXPECT_EQ(far->getAtlasIndex(), full);
}

TEST_F(SpriteBatchNodeTest, TheSlotForANewChildFollowsItsPlaceAmongSiblings)
{
    Sprite* s = sprite();
    Sprite* behind = sprite();
    Sprite* front = sprite();
    s->addChild(behind, -1);
    s->addChild(front, 1);
    batch->addChild(s);
    drawFrame(batch); // slots: behind 0, s 1, front 2

    Sprite* next = sprite();
    batch->addChild(next);
    // The function answers where a child would be inserted, going by its siblings and its z, which
    // can differ from the slot it holds now. The first child of the batch goes to 0.
    EXPECT_EQ(batch->atlasIndexForChild(s, 0), 0);
    EXPECT_EQ(batch->atlasIndexForChild(next, 0), 3); // after s's last leaf
    // The child itself sits in slot 0, but the answer is 1, because a child inserted at its
    // parent's slot pushes the parent back.
    EXPECT_EQ(batch->atlasIndexForChild(behind, -1), 1); // first child behind: s's own slot
    EXPECT_EQ(batch->atlasIndexForChild(front, 1), 2); // after a sibling behind: right after s
    Sprite* another = sprite();
    s->addChild(another, 2);
    drawFrame(batch);
    // The sibling before it is in front of the parent too, so the slot is the one after that
    // sibling's last leaf, 2 + 1.
    EXPECT_EQ(batch->atlasIndexForChild(another, 2), 3); // after front, both in front
}

TEST_F(SpriteBatchNodeTest, RemovingSomethingThatIsNotAChildLeavesTheAtlasAlone)
{
    Sprite* s = sprite();
    Sprite* child = sprite();
    batch->addChild(s);
    s->addChild(child);
    // It shares the batch's texture, so only its place in the tree tells it apart from a member.
    Sprite* stranger = Sprite::createWithTexture(batch->getTexture());
    s->removeChild(stranger, true);
    batch->removeChild(stranger, true);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{s, child}));
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);

    // Asked directly, the batch keeps its quads for a sprite that owns none of them.
    batch->removeSpriteFromAtlas(stranger);
    // Removing by the stranger's index without checking who owns the slot would close a gap that
    // is not there and shift the others.
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 2);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{s, child}));

    // Removing from a member sprite has to reach the batch too, which gives up the child's quad
    // and index.
    s->removeChild(child, true);
    EXPECT_EQ(atlasOrder(), (std::vector<Sprite*>{s}));
    EXPECT_EQ(child->getBatchNode(), nullptr);
}

TEST_F(SpriteBatchNodeTest, ASpriteOutlivingItsBatchDrawsItselfAgain)
{
    Sprite* survivor = sprite();
    survivor->retain();
    SpriteBatchNode* shortLived = SpriteBatchNode::create(kPicture);
    // With the batch retained and the pool emptied, the release below drops its last reference, so
    // the batch is destroyed while it still has a child.
    shortLived->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    shortLived->addChild(survivor);
    shortLived->release();

    // Both links have to be cleared when the batch ends. Changing the opacity writes into the
    // atlas of a batched sprite, and would reach a destroyed one here.
    EXPECT_EQ(survivor->getBatchNode(), nullptr);
    EXPECT_EQ(survivor->getTextureAtlas(), nullptr);
    survivor->setOpacity(100);
    survivor->setPosition(32, 24);
    drawFrame(survivor);
    EXPECT_EQ(GLCallCounter::get(GLFunction::DrawElements), 1u);
    survivor->release();
}

TEST_F(SpriteBatchNodeTest, AStandAloneSpriteKeepsItsQuadWhenAskedToUpdateItsTransform)
{
    Sprite* alone = sprite();
    alone->setPosition(32, 24);
    const V3F_C4B_T2F_Quad before = alone->getQuad();
    // A sprite outside a batch has no atlas slot, and its quad stays in its own space. Working the
    // position (32, 24) into the corners would apply it twice when the sprite is drawn.
    alone->updateTransform();
    EXPECT_EQ(alone->getQuad().tr.vertices, before.tr.vertices);
}

// Indices come from scripts too: one that no atlas can hold is refused with one log line, and
// nothing moves.
TEST_F(SpriteBatchNodeTest, QuadIndicesNoAtlasCanHoldAreRefusedOnce)
{
    batch->addChild(sprite());
    TextureAtlas* atlas = batch->getTextureAtlas();
    const ssize_t capacity = atlas->getCapacity();
    // Covers both ends and their extremes. MAX_CAPACITY is the first index too high, since slots
    // run from 0 to 16383. 2^40 becomes 0, a valid index, if it is cut to 32 bits anywhere on the
    // way.
    for (ssize_t index :
         {ssize_t(-1), ssize_t(-1000000), TextureAtlas::MAX_CAPACITY, ssize_t(1) << 40})
    {
        LogCapture log;
        // A new sprite for each index, so that a link left by one refusal cannot hide behind
        // another.
        Sprite* stranger = sprite();
        EXPECT_FALSE(batch->insertQuadFromSprite(stranger, index)) << index;
        EXPECT_EQ(log.text(), "SpriteBatchNode: insertQuadFromSprite: no room for a quad at index "
                                  + std::to_string(index)
                                  + ": an atlas holds at most 16384 quads\n");
        EXPECT_EQ(stranger->getBatchNode(), nullptr);
        EXPECT_EQ(atlas->getTotalQuads(), 1);
        // The check comes before any growth: a refused index must not enlarge the atlas.
        EXPECT_EQ(atlas->getCapacity(), capacity);
    }
}

TEST_F(SpriteBatchNodeTest, AFullAtlasGrowsToTheMostAnAtlasHoldsThenRefusesOnce)
{
    Sprite* letter = sprite();
    LogCapture log;
    // One sprite is enough to fill the atlas, because each call writes its quad into the next
    // slot. The atlas grows many times on the way without logging anything.
    for (ssize_t i = 0; i < TextureAtlas::MAX_CAPACITY; ++i)
        ASSERT_TRUE(batch->insertQuadFromSprite(letter, i)) << i;
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), TextureAtlas::MAX_CAPACITY);
    EXPECT_EQ(log.text(), "");

    // Index 0 is within range, yet inserting there would push the last quad out of a full atlas,
    // so the count has to be checked besides the index.
    EXPECT_FALSE(batch->insertQuadFromSprite(letter, 0));
    // Asking for growth directly at the limit leaves the capacity alone and logs one line of its
    // own.
    batch->increaseAtlasCapacity();
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), TextureAtlas::MAX_CAPACITY);
    EXPECT_EQ(log.text(),
              "SpriteBatchNode: insertQuadFromSprite: no room for a quad at index 0: an atlas "
              "holds at most 16384 quads\n"
              "SpriteBatchNode: increaseAtlasCapacity: the atlas already holds the most quads an "
              "atlas can, 16384\n");
}

TEST_F(SpriteBatchNodeTest, AtlasIndicesOutsideTheAtlasAreRefusedOnce)
{
    Sprite* member = sprite();
    batch->addChild(member);
    Sprite* alone = sprite();
    // The bound depends on the sprite: a member is held to its atlas's 29 slots, and one outside a
    // batch to the most that an atlas can have. In both cases the first index refused equals the
    // number of slots.
    const struct
    {
        Sprite* sprite;
        ssize_t index;
        const char* slots;
    } cases[] = {
        {member, 29, "29"},
        {member, -2, "29"},
        {member, ssize_t(1) << 40, "29"},
        {alone, TextureAtlas::MAX_CAPACITY, "16384"},
    };
    for (const auto& c : cases)
    {
        const ssize_t before = c.sprite->getAtlasIndex();
        LogCapture log;
        c.sprite->setAtlasIndex(c.index);
        EXPECT_EQ(c.sprite->getAtlasIndex(), before) << c.index;
        EXPECT_EQ(log.text(), "Sprite: setAtlasIndex: index " + std::to_string(c.index)
                                  + " refused: the atlas has " + c.slots + " slots\n");
    }
    // An index the sprite took while outside any batch is never written past its atlas.
    alone->setAtlasIndex(1000);
    alone->setBatchNode(batch);
    alone->setPosition(3, 3);
    alone->updateTransform();
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
    // Unties the sprite from the batch, which never had it among its descendants.
    alone->setBatchNode(nullptr);
}

// A child the batch has no slot for would still be sorted into the atlas: it is refused whole.
TEST_F(SpriteBatchNodeTest, SpritesAFullAtlasCannotTakeAreRefusedWhole)
{
    // Leaves exactly one slot free. A pair of sprites needs two, so the whole subtree has to be
    // counted before any of it is added.
    Sprite* letter = sprite();
    for (ssize_t i = 0; i < TextureAtlas::MAX_CAPACITY - 1; ++i)
        batch->appendChild(letter);
    Sprite* pair = sprite();
    pair->addChild(sprite());
    const struct
    {
        const char* what;
        std::function<void()> add;
        const char* logged;
    } cases[] = {
        {"addChild", [&] { batch->addChild(pair); },
         "SpriteBatchNode: addChild: no room for 2 more sprites: an atlas holds at most 16384 "
         "quads\n"},
        {"a child of a member", [&] { batch->getDescendants()[0]->addChild(pair); },
         "SpriteBatchNode: appendChild: no room for 2 more sprites: an atlas holds at most 16384 "
         "quads\n"},
        {"addSpriteWithoutQuad", [&] { batch->addSpriteWithoutQuad(sprite(), 20000, 0); },
         "Sprite: setAtlasIndex: index 20000 refused: the atlas has 16384 slots\n"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        c.add();
        EXPECT_EQ(log.text(), c.logged) << c.what;
        // The pair stays without a parent, so it can be offered again in the next case.
        EXPECT_EQ(pair->getParent(), nullptr) << c.what;
        EXPECT_EQ(batch->getDescendants().size(), size_t(TextureAtlas::MAX_CAPACITY - 1));
    }
    // Sorting walks the batch's children and gives out atlas slots. A refused sprite left among
    // them would be met here.
    batch->sortAllChildren();
}

// Every transform setter marks a batched sprite and the sprites below it for re-placing in the
// atlas, also when it sets the value the sprite already has.
TEST_F(SpriteBatchNodeTest, EveryTransformSetterMarksTheSpriteAndItsChildrenDirty)
{
    struct Setter
    {
        const char* name;
        std::function<void(Sprite*)> apply;
    };
    // The two overloads of setPosition and of setScale are listed separately, because each has to
    // mark the sprites itself or pass through one that does.
    const Setter setters[] = {
        {"setPosition(Vec2)", [](Sprite* s) { s->setPosition(Vec2(5, 6)); }},
        {"setPosition(x, y)", [](Sprite* s) { s->setPosition(5, 6); }},
        {"setPositionX", [](Sprite* s) { s->setPositionX(7); }},
        {"setPositionY", [](Sprite* s) { s->setPositionY(8); }},
        {"setPositionZ", [](Sprite* s) { s->setPositionZ(2); }},
        {"setScale", [](Sprite* s) { s->setScale(2); }},
        {"setScale(x, y)", [](Sprite* s) { s->setScale(2, 3); }},
        {"setScaleX", [](Sprite* s) { s->setScaleX(2); }},
        {"setScaleY", [](Sprite* s) { s->setScaleY(2); }},
        {"setSkewX", [](Sprite* s) { s->setSkewX(10); }},
        {"setSkewY", [](Sprite* s) { s->setSkewY(10); }},
        {"setRotation", [](Sprite* s) { s->setRotation(30); }},
        {"setRotationSkewX", [](Sprite* s) { s->setRotationSkewX(30); }},
        {"setRotationSkewY", [](Sprite* s) { s->setRotationSkewY(30); }},
        {"setAnchorPoint", [](Sprite* s) { s->setAnchorPoint(Vec2(0, 1)); }},
        {"setVisible", [](Sprite* s) { s->setVisible(false); }},
    };
    for (const Setter& setter : setters)
    {
        SCOPED_TRACE(setter.name);
        Sprite* parent = sprite();
        Sprite* child = sprite();
        parent->addChild(child);
        batch->addChild(parent);
        // The second round applies the same value again. A setter that returns early when nothing
        // changes would pass the first round and fail this one.
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round == 0 ? "new value" : "same value");
            // Clearing a sprite marks its children; they are cleared after it.
            parent->setDirtyRecursively(false);
            // The order matters: with the child cleared first, clearing the parent would mark it
            // again and the check below would stop the test.
            child->setDirtyRecursively(false);
            ASSERT_FALSE(parent->isDirty());
            ASSERT_FALSE(child->isDirty());
            setter.apply(parent);
            EXPECT_TRUE(parent->isDirty());
            EXPECT_TRUE(child->isDirty());
        }
        // Each setter starts with fresh sprites, so a value set by one cannot affect the next.
        batch->removeChild(parent, true);
    }
}
