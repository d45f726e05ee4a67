/*
 * Checks a batch node that draws several quad particle systems from one shared texture atlas,
 * where each child system owns a run of consecutive quads. The fixture makes a texture and a batch
 * node with room for 200 quads, and builds child systems on that same texture, since a child with
 * another one is refused. Adding, removing and reordering children shifts the runs, and the tests
 * read both the start indexes and the vertices to see the data move along. A particle reaches the
 * atlas through addParticle followed by updateWithNoTime, which writes its quad without ageing it.
 */
#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/render/Renderer.h"
#include "kite/render/TextureAtlas.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/particles/ParticleTestSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace kite::test {
namespace {

class ParticleBatchNodeTest : public ParticleFixture
{
protected:
    void SetUp() override
    {
        ParticleFixture::SetUp();
        texture = whiteTexture();
        batch = ParticleBatchNode::createWithTexture(texture, 200);
    }

    // Start and end size are both 4, so a particle's quad reaches 2 units each way from its source
    // position: at (7, 9) the bottom left corner is (5, 7). The life of 10 matters to the test
    // that ages a particle past it.
    ParticleSystemQuad* system(int total)
    {
        ParticleSystemQuad* ps = ParticleSystemQuad::createWithTotalParticles(total);
        ps->setTexture(texture);
        ps->setLife(10);
        ps->setStartSize(4);
        ps->setEndSize(ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE);
        return ps;
    }

    // Start indexes in child order, not in the order of adding. The cast holds because the batch
    // node refuses children that are not particle systems.
    std::vector<int> atlasIndexes() const
    {
        std::vector<int> indexes;
        for (Node* child : batch->getChildren())
            indexes.push_back(static_cast<ParticleSystem*>(child)->getAtlasIndex());
        return indexes;
    }

    TextureAtlas* atlas() const { return batch->getTextureAtlas(); }

    Texture2D* texture = nullptr;
    ParticleBatchNode* batch = nullptr;
};

TEST_F(ParticleBatchNodeTest, ChildrenOwnRegionsInZOrder)
{
    ParticleSystemQuad* hundred = system(100);
    ParticleSystemQuad* fifty = system(50);
    ParticleSystemQuad* thirty = system(30);
    batch->addChild(hundred, 0);
    batch->addChild(fifty, 0);
    // The lower z order puts this system in front, so its 30 quads push the others along: the
    // region at 0 moves to 30 and the one at 100 moves to 130.
    batch->addChild(thirty, -1);
    EXPECT_EQ(batch->getChildren().at(0), thirty);
    EXPECT_EQ(batch->getChildren().at(1), hundred);
    EXPECT_EQ(batch->getChildren().at(2), fifty);
    EXPECT_EQ(atlasIndexes(), (std::vector<int>{0, 30, 130}));
    EXPECT_EQ(atlas()->getTotalQuads(), 180);
    // While batched, a system writes into the atlas and keeps no quads of its own.
    EXPECT_TRUE(hundred->getQuads().empty());
    EXPECT_EQ(hundred->getBatchNode(), batch);

    drawFrame(batch);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
}

TEST_F(ParticleBatchNodeTest, TheAtlasGrowsToExactlyWhatIsNeeded)
{
    batch->addChild(system(150), 0);
    batch->addChild(system(120), 0);
    // 150 + 120 quads pass the initial 200, and the new capacity is the exact sum with nothing
    // spare.
    EXPECT_EQ(atlas()->getCapacity(), 270);
}

TEST_F(ParticleBatchNodeTest, RemovingAChildClosesItsRegion)
{
    ParticleSystemQuad* first = system(10);
    ParticleSystemQuad* middle = system(20);
    ParticleSystemQuad* last = system(30);
    for (ParticleSystemQuad* ps : {first, middle, last})
        batch->addChild(ps, 0);
    last->setSourcePosition(Vec2(7, 9));
    ASSERT_TRUE(last->addParticle());
    last->updateWithNoTime();
    // The regions start at 0, 10 and 30, so this is the first quad of `last`. It is copied by
    // value because the removal below moves atlas contents.
    const V3F_C4B_T2F_Quad written = atlas()->getQuads()[30];
    ASSERT_EQ(written.bl.vertices, Vec3(5, 7, 0));

    // Held across its removal because the test goes on using it alone; the release at the end
    // balances this.
    middle->retain();
    batch->removeChild(middle, true);
    EXPECT_EQ(last->getAtlasIndex(), 10);
    EXPECT_EQ(atlas()->getTotalQuads(), 40);
    EXPECT_EQ(atlas()->getQuads()[10].bl.vertices, written.bl.vertices);

    // Back on its own, it draws itself.
    EXPECT_EQ(middle->getBatchNode(), nullptr);
    // Leaving the batch gives the system its own quads again, one for each of its 20 particles.
    EXPECT_EQ(middle->getQuads().size(), 20u);
    ASSERT_TRUE(middle->addParticle());
    middle->updateWithNoTime();
    drawFrame(middle);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
    middle->release();
}

TEST_F(ParticleBatchNodeTest, ReorderingMovesRegionsOnlyWhenThePlaceChanges)
{
    ParticleSystemQuad* a = system(10);
    ParticleSystemQuad* b = system(20);
    ParticleSystemQuad* c = system(30);
    batch->addChild(a, 0);
    batch->addChild(b, 5);
    batch->addChild(c, 10);

    batch->reorderChild(b, 5);
    EXPECT_EQ(atlasIndexes(), (std::vector<int>{0, 10, 30}));
    // 7 still lies between the neighbours at 0 and 10, so the z order changes while the child
    // order and the regions stay.
    batch->reorderChild(b, 7);
    EXPECT_EQ(b->getLocalZOrder(), 7);
    EXPECT_EQ(batch->getChildren().at(1), b);
    EXPECT_EQ(atlasIndexes(), (std::vector<int>{0, 10, 30}));

    c->setSourcePosition(Vec2(50, 50));
    ASSERT_TRUE(c->addParticle());
    c->updateWithNoTime();
    batch->reorderChild(c, -1);
    EXPECT_EQ(batch->getChildren().at(0), c);
    // The 30 quads of `c` now come first, then the 10 of `a` at 30 and the 20 of `b` at 40. The
    // vertices written earlier travel with their region to index 0.
    EXPECT_EQ(atlasIndexes(), (std::vector<int>{0, 30, 40}));
    EXPECT_EQ(atlas()->getQuads()[0].bl.vertices, Vec3(48, 48, 0));
}

TEST_F(ParticleBatchNodeTest, DeadParticlesStillDrawAndAnEmptyAtlasDoesNot)
{
    drawFrame(batch);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 0);
    ParticleSystemQuad* ps = system(5);
    batch->addChild(ps, 0);
    ASSERT_TRUE(ps->addParticle());
    // A step of 20 outlives the life of 10. The dead particle's quad collapses to the origin, but
    // the region still counts in the atlas, so the batch node issues its draw.
    ps->update(20);
    ASSERT_EQ(ps->getParticleCount(), 0);
    EXPECT_EQ(atlas()->getQuads()[0].bl.vertices, Vec3());
    drawFrame(batch);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
}

TEST_F(ParticleBatchNodeTest, TheFirstChildGivesItsBlendFunction)
{
    ParticleSystemQuad* additive = system(5);
    additive->setBlendAdditive(true);
    batch->addChild(additive, 0);
    EXPECT_EQ(batch->getBlendFunc(), BlendFunc::ADDITIVE);
    ParticleSystemQuad* plain = system(5);
    plain->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // Only the first child sets the batch's blend function; this later one is accepted with a
    // different function and leaves it alone.
    batch->addChild(plain, 0);
    EXPECT_EQ(batch->getBlendFunc(), BlendFunc::ADDITIVE);
}

TEST_F(ParticleBatchNodeTest, DisablingAParticleZeroesOnlyItsPositions)
{
    ParticleSystemQuad* ps = system(3);
    batch->addChild(ps, 0);
    ps->setSourcePosition(Vec2(20, 20));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ps->addParticle());
    ps->updateWithNoTime();
    // `before` has to be a copy, as disableParticle changes the quad in place; `after` is a
    // reference to that same quad.
    const V3F_C4B_T2F_Quad before = atlas()->getQuads()[1];
    batch->disableParticle(1);
    const V3F_C4B_T2F_Quad& after = atlas()->getQuads()[1];
    for (const V3F_C4B_T2F* v : {&after.tl, &after.bl, &after.tr, &after.br})
        EXPECT_EQ(v->vertices, Vec3());
    EXPECT_EQ(after.tl.colors, before.tl.colors);
    EXPECT_EQ(after.br.texCoords.u, before.br.texCoords.u);
    EXPECT_EQ(atlas()->getQuads()[0].bl.vertices, Vec3(18, 18, 0));
    EXPECT_EQ(atlas()->getQuads()[2].bl.vertices, Vec3(18, 18, 0));
}

TEST_F(ParticleBatchNodeTest, CallersThatBreakTheRegionsAreRefused)
{
    ParticleSystemQuad* a = system(10);
    ParticleSystemQuad* b = system(10);
    batch->addChild(a, 0);
    batch->addChild(b, 0);
    ParticleSystemQuad* outsider = system(10);
    ParticleBatchNode* other = ParticleBatchNode::createWithTexture(texture, 10);

    LogCapture log;
    batch->addChild(Sprite::create(), 0);
    batch->addChild(a, 1); // has a parent already
    folder.writeSolidPng("other.png", 2, 2, kOpaqueRed);
    ParticleSystemQuad* foreign = system(10);
    foreign->setTexture(textureCache->addImage("other.png"));
    batch->addChild(foreign, 0);
    // Together with the 20 quads already placed, this would pass the largest capacity an atlas may
    // have.
    batch->addChild(system(TextureAtlas::MAX_CAPACITY), 0);
    batch->insertChild(outsider, 0);
    batch->insertChild(a, 21);
    batch->insertChild(a, -1);
    batch->removeChildAtIndex(2, true);
    batch->removeChildAtIndex(-1, true);
    // Valid indexes run from 0 to 19, the total of both regions, so 20 is the first one past the
    // end.
    batch->disableParticle(20);
    batch->disableParticle(-1);
    batch->setTextureAtlas(nullptr);
    outsider->setBatchNode(batch);
    a->setBatchNode(other);
    b->setTotalParticles(11);
    EXPECT_EQ(batch->getChildrenCount(), 2);
    EXPECT_EQ(atlas()->getTotalQuads(), 20);
    EXPECT_EQ(atlasIndexes(), (std::vector<int>{0, 10}));
    EXPECT_EQ(outsider->getBatchNode(), nullptr);
    EXPECT_EQ(a->getBatchNode(), batch);
    EXPECT_EQ(b->getTotalParticles(), 10);
    EXPECT_NE(batch->getTextureAtlas(), nullptr);
    int lines = 0;
    for (char ch : log.text())
        lines += ch == '\n';
    // One line for each of the 15 refused calls above; a refusal that logs twice or not at all
    // breaks the count.
    EXPECT_EQ(lines, 15) << log.text();

    // A system moved off its region writes nothing, and says so once.
    LogCapture moved;
    // Index 15 lies in the region of `b`, which covers 10 to 19, so writing there would overwrite
    // another system's quads.
    a->setAtlasIndex(15);
    ASSERT_TRUE(a->addParticle());
    a->updateWithNoTime();
    a->updateWithNoTime();
    EXPECT_EQ(atlas()->getQuads()[15].bl.vertices, Vec3());
    EXPECT_EQ(atlas()->getQuads()[0].bl.vertices, Vec3());
    // Equal first and last positions mean the message does not repeat, although two updates ran.
    EXPECT_EQ(moved.text().find("not this system's region"),
              moved.text().rfind("not this system's region"));
    EXPECT_TRUE(moved.contains("atlas index 15"));

    // Taking a child out through its own setter is a removal.
    b->retain();
    b->setBatchNode(nullptr);
    EXPECT_EQ(batch->getChildrenCount(), 1);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(atlas()->getTotalQuads(), 10);
    b->release();
}

TEST_F(ParticleBatchNodeTest, AMissingImageGivesNoBatchNode)
{
    LogCapture log;
    EXPECT_EQ(ParticleBatchNode::create("missing.png"), nullptr);
    EXPECT_TRUE(log.contains("Image: cannot read missing.png: no such file"));
    ParticleBatchNode* fromFile = ParticleBatchNode::create("white.png");
    ASSERT_NE(fromFile, nullptr);
    // Creation from a file without a stated capacity gives room for 500 quads.
    EXPECT_EQ(fromFile->getTextureAtlas()->getCapacity(), 500);
}

TEST_F(ParticleBatchNodeTest, ASystemOutlivingItsBatchNodeDrawsOnItsOwn)
{
    ParticleSystemQuad* ps = redDot(Vec2(32, 24), texture);
    ps->retain();
    {
        batch->retain();
        batch->addChild(ps, 0);
        // Drops the autoreleased references, so the release below is the last one and destroys the
        // batch node while the system is still its child. The extra retain keeps the system alive
        // through this.
        PoolManager::getInstance()->getCurrentPool()->clear();
        batch->release();
    }
    EXPECT_EQ(ps->getBatchNode(), nullptr);
    ps->removeFromParent();

    Scene* scene = Scene::create();
    scene->addChild(ps);
    // The scene holds its own reference by now, so the test can give up the one it took.
    ps->release();
    runWithScene(scene);
    stepFrames(3);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(32, 24), 255, 0, 0, 2));
}

TEST_F(ParticleBatchNodeTest, ABatchDrawsWhatItsSystemsWouldInOneCall)
{
    auto frameOf = [&](Node* content) {
        Scene* scene = Scene::create();
        scene->addChild(content);
        runWithScene(scene);
        stepFrames(3);
        return readFrameRGBA(64, 48);
    };
    Node* standalone = Node::create();
    standalone->addChild(redDot(Vec2(16, 24), texture));
    standalone->addChild(redDot(Vec2(48, 24), texture));
    const auto expected = frameOf(standalone);
    // Makes sure the reference frame really shows a dot; otherwise two blank frames would compare
    // equal.
    EXPECT_TRUE(isNearRGB(readPixelRGBA(16, 24), 255, 0, 0, 2));

    // The frames drained the autorelease pool: a batch node of its own.
    ParticleBatchNode* together = ParticleBatchNode::createWithTexture(texture, 2);
    together->addChild(redDot(Vec2(16, 24), texture), 0);
    together->addChild(redDot(Vec2(48, 24), texture), 0);
    // The whole 64 x 48 frame has to match exactly, not just the pixels at the dots.
    EXPECT_EQ(frameOf(together), expected);
    EXPECT_EQ(renderer.get()->getDrawnBatches(), 1);
}

} // namespace
} // namespace kite::test
