// Ribbon trails: chains that follow nodes, and the render that gives every particle a node and
// draws the trails behind them.
#include "kite/particle3d/pu/PUPointEmitter.h"
#include "kite/particle3d/pu/PURibbonTrail.h"
#include "kite/particle3d/pu/PURibbonTrailRender.h"
#include "kite/particle3d/pu/PURibbonTrailVisualData.h"
#include "kite/scene/Node.h"
#include "tests/particle3d/pu/ParticleDrawing.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/SceneWithoutDirector.h"

#include <vector>

namespace kite {
namespace {

using test::fixedValue;

// Each test builds its scene by hand and steps it by hand. A particle's new position has to pass
// through a draw and then an update before a chain is read, and through one more draw before the
// mesh is read.
class PURibbonTrailTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        test::SceneWithoutDirector::SetUp();
        // Restarts the C library's random sequence for each test, so values drawn from it repeat
        // from run to run.
        std::srand(7);
    }

    // Plain pointers to one system and its parts; the struct frees nothing, so copying it is cheap
    // and leaves the objects alone.
    struct Effect
    {
        PUParticleSystem3D* system = nullptr;
        PUPointEmitter* emitter = nullptr;
        PURibbonTrailRender* render = nullptr;

        // Asked of the render at each call rather than stored, because a render has no trail until
        // it is prepared and loses it in unPrepare. The result can be null.
        PURibbonTrail* trail() const { return render->getTrail(); }
        // Returns a snapshot in list order, so a test can keep its indices while the pool's own
        // list changes. The casts hold because the system is a PUParticleSystem3D.
        std::vector<PUParticle3D*> particles() const
        {
            std::vector<PUParticle3D*> live;
            for (Particle3D* particle : system->getParticlePool().getActiveList())
                live.push_back(static_cast<PUParticle3D*>(particle));
            return live;
        }
        // The chain that follows the particle, once a draw gave it a node.
        size_t chainOf(PUParticle3D* particle) const
        {
            // The cast is unchecked: it is right only for particles drawn by a ribbon-trail
            // render. A particle not yet drawn has no record and gets SEGMENT_EMPTY, without the
            // trail being touched.
            auto* record = static_cast<PURibbonTrailVisualData*>(particle->renderData);
            return record ? trail()->getChainIndexForNode(record->node)
                          : PUBillboardChain::SEGMENT_EMPTY;
        }
    };

    // A started system of that quota, under `parent` (a new node when null), drawn by `render` (a new
    // ribbon-trail render when null), updated once; its emitter emits only when forced, particles that
    // stand still.
    Effect ribbonEffect(unsigned quota, PURibbonTrailRender* render = nullptr,
                        Node* parent = nullptr)
    {
        Effect effect;
        if (!parent)
            parent = Node::create();
        effect.system = PUParticleSystem3D::create();
        effect.emitter = PUPointEmitter::create();
        // With no emission of its own and no speed, the particle count and the positions change
        // only where a test changes them.
        effect.emitter->setDynEmissionRate(fixedValue(0));
        effect.emitter->setDynVelocity(fixedValue(0));
        effect.system->addEmitter(effect.emitter);
        effect.system->setParticleQuota(quota);
        effect.render = render ? render : PURibbonTrailRender::create();
        effect.system->setRender(effect.render);
        // The system joins its parent before it starts, since a system without a parent gets no
        // trail.
        parent->addChild(effect.system);
        effect.system->startParticleSystem();
        effect.system->update(0.1f);
        return effect;
    }

    void drawFrame(Node* system)
    {
        // OpenGL clears depth only while depth writes are on. A mask left off by an earlier draw
        // would let old depth values survive the clear and hide parts of the next frame.
        gl::DepthMask(GL_TRUE);
        clearToBlack();
        test::drawThroughCamera(renderer.get(), system, kWidth, kHeight);
    }

    // Element 0 is the head, the end that follows the node, and the last element is the oldest. An
    // empty chain gives an empty vector.
    static std::vector<float> xsNewestFirst(const PURibbonTrail* trail, size_t chain)
    {
        std::vector<float> xs;
        for (size_t i = 0; i < trail->getNumChainElements(chain); ++i)
            xs.push_back(trail->getChainElement(chain, i).position.x);
        return xs;
    }

    // Whether the mesh holds the two vertices of an element at `position`.
    static bool meshHasElementAt(const PUBillboardChain* chain, const Vec3& position)
    {
        const std::vector<PUVertex>& vertices = chain->getVertices();
        // Vertices come in pairs, one for each edge of the ribbon. Testing v + 1 keeps the loop
        // out of an empty or odd-sized array.
        for (size_t v = 0; v + 1 < vertices.size(); v += 2)
        {
            // The middle of a pair is where its element lies: edges at y = -2.5 and 2.5 give y =
            // 0. The second test rejects a pair collapsed to one point, which would match by
            // position yet have no width to draw.
            if (((vertices[v].position + vertices[v + 1].position) * 0.5f).distance(position)
                    < 1e-3f
                && vertices[v].position.distance(vertices[v + 1].position) > 0.0f)
                return true;
        }
        return false;
    }
};

TEST_F(PURibbonTrailTest, TheStoredLengthAndWidthHoldFromTheFirstUpdate)
{
    Node* parent = Node::create();
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    // Sizes unlike the render's own 5 and 400, so the results below tell which of the two was
    // used.
    system->setDefaultWidth(3);
    system->setDefaultHeight(7);
    parent->addChild(system);

    // Prepared alone, a render falls back to the system's sizes; a copy uses its own.
    PURibbonTrailRender* original = PURibbonTrailRender::create();
    system->setRender(original);
    original->prepare();
    ASSERT_NE(original->getTrail(), nullptr);
    // The element length is a tenth of the trail length: the system's height of 7 gives 0.7, and
    // the copy's own 400 gives 40.
    EXPECT_FLOAT_EQ(original->getTrail()->getElementLength(), 0.7f);
    EXPECT_FLOAT_EQ(original->getTrail()->getInitialWidth(0), 3.0f);
    auto* copy = static_cast<PURibbonTrailRender*>(original->clone());
    copy->prepare();
    ASSERT_NE(copy->getTrail(), nullptr);
    EXPECT_FLOAT_EQ(copy->getTrail()->getElementLength(), 40.0f);
    EXPECT_FLOAT_EQ(copy->getTrail()->getInitialWidth(0), 5.0f);
    // A prepared render hangs a node beside the system. Both must give theirs back before the
    // children are counted, or the parent would hold more than the system.
    copy->unPrepare();
    original->unPrepare();
    EXPECT_EQ(original->getTrail(), nullptr);
    EXPECT_TRUE(parent->getChildren().size() == 1)
        << "the following nodes are gone with their parent";

    // Running, the system rescales its render in every update: 400 / 10 and 5 whatever its sizes.
    Effect effect = ribbonEffect(4);
    ASSERT_NE(effect.trail(), nullptr);
    EXPECT_FLOAT_EQ(effect.trail()->getElementLength(), 40.0f);
    // A quota of 4 is checked as four chains, one for each particle that can be alive.
    for (size_t chain = 0; chain < 4; ++chain)
        EXPECT_FLOAT_EQ(effect.trail()->getInitialWidth(chain), 5.0f);
}

TEST_F(PURibbonTrailTest, AParticleDragsItsHeadUntilItHasGoneOneElementLength)
{
    // Elements lie 40 apart. A move of 30 just drags the head. A move of 50 fixes an element at 40
    // and starts a new head at 50. A move of 130 passes 40, 80 and 120 in one step, so three
    // elements are fixed behind the head.
    const struct
    {
        float jump;
        // Expected x positions, head first. The final 0 is the tail, which stays where the
        // particle started.
        std::vector<float> xs;
    } cases[] = {
        {30, {30, 0}},
        {50, {50, 40, 0}},
        {130, {130, 120, 80, 40, 0}},
        {-130, {-130, -120, -80, -40, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.jump);
        Effect effect = ribbonEffect(2);
        effect.system->forceEmission(effect.emitter, 1);
        PUParticle3D* particle = effect.particles().at(0);
        // The first draw gives the particle its node, and the chain begins with head and tail both
        // at that place.
        drawFrame(effect.system);
        const size_t chain = effect.chainOf(particle);
        ASSERT_NE(chain, PUBillboardChain::SEGMENT_EMPTY);
        EXPECT_EQ(xsNewestFirst(effect.trail(), chain), std::vector<float>({0, 0}));

        particle->position.x = c.jump;
        drawFrame(effect.system);
        effect.system->update(0.1f);
        const std::vector<float> xs = xsNewestFirst(effect.trail(), chain);
        // Stops here on a wrong count, because the loop below indexes the expected list by the
        // actual size.
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << i;
        drawFrame(effect.system);
        EXPECT_TRUE(meshHasElementAt(effect.trail(), Vec3(c.jump, 0, 0)))
            << "the drawn ribbon reaches the particle";
    }
}

TEST_F(PURibbonTrailTest, EachParticleDrivesTheChainThatFollowsIt)
{
    Effect effect = ribbonEffect(3);
    // Random colours make the chains distinguishable, so a mix-up between them can be seen.
    effect.render->setRandomInitialColour(true);
    effect.system->forceEmission(effect.emitter, 3);
    std::vector<PUParticle3D*> particles = effect.particles();
    particles[1]->hasOwnDimensions = true;
    particles[1]->width = 7.0f;
    // Placed before the first draw, so the chains start at x = 0, 10 and 20 instead of being
    // dragged there.
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i]->position = Vec3(10.0f * i, 0, 0);
    drawFrame(effect.system);

    std::vector<size_t> chains;
    for (PUParticle3D* particle : particles)
        chains.push_back(effect.chainOf(particle));
    for (size_t i = 0; i < chains.size(); ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(chains[i], PUBillboardChain::SEGMENT_EMPTY);
        EXPECT_FLOAT_EQ(effect.trail()->getChainElement(chains[i], 0).position.x, 10.0f * i);
        EXPECT_FLOAT_EQ(effect.trail()->getInitialWidth(chains[i]), i == 1 ? 7.0f : 5.0f)
            << "a particle's own width goes to its own chain";
        const Vec4& colour = effect.trail()->getInitialColour(chains[i]);
        EXPECT_EQ(colour.w, 1.0f);
        // Compares with the earlier chains only, which covers each pair once.
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(colour == effect.trail()->getInitialColour(chains[j]))
                << "each chain has its own colour";
    }

    // Moved a little, every chain's head follows its own particle, and so does the mesh.
    for (size_t i = 0; i < particles.size(); ++i)
        particles[i]->position.y = 3.0f;
    drawFrame(effect.system);
    effect.system->update(0.1f);
    drawFrame(effect.system);
    for (size_t i = 0; i < particles.size(); ++i)
    {
        SCOPED_TRACE(i);
        // A move of 3 is well under the element length of 40, so the head is dragged and no
        // element is added.
        EXPECT_EQ(effect.trail()->getNumChainElements(chains[i]), 2u);
        EXPECT_TRUE(meshHasElementAt(effect.trail(), Vec3(10.0f * i, 3, 0)));
    }

    // An expired particle frees its chain; the record stays with the particle.
    void* record = particles[0]->renderData;
    // Called directly, without waiting for the particle's life to end. The record was saved
    // beforehand because its node is the key for the lookup that follows.
    effect.render->particleExpired(effect.system, particles[0]);
    EXPECT_EQ(
        effect.trail()->getChainIndexForNode(static_cast<PURibbonTrailVisualData*>(record)->node),
        PUBillboardChain::SEGMENT_EMPTY);
    EXPECT_EQ(effect.trail()->getNumChainElements(chains[0]), 0u);
    EXPECT_EQ(particles[0]->renderData, record);
}

TEST_F(PURibbonTrailTest, TrailsFadeAtTheirRatesPerSecondWhateverTheirParticleCount)
{
    // 16 updates of 1/8 s: the time is applied in steps after more than half a second has gathered,
    // 5/8 s at a time, three times.
    const float applied = 3 * 0.625f;
    std::vector<float> alphas;
    // One and five particles must fade alike; time counted once per particle would make the second
    // case fade five times as fast.
    for (unsigned count : {1u, 5u})
    {
        SCOPED_TRACE(count);
        PURibbonTrailRender* render = PURibbonTrailRender::create();
        render->setRandomInitialColour(false);
        // The change is subtracted per second, so alpha falls from 1 to 1 - 0.5 * 1.875 = 0.0625.
        render->setColourChange(Vec4(0, 0, 0, 0.5f));
        Effect effect = ribbonEffect(count, render);
        effect.system->forceEmission(effect.emitter, count);
        drawFrame(effect.system);
        // 1/8 is exact in binary: four updates gather exactly 0.5, which is not yet more than half
        // a second, and the fifth brings 0.625. Three such groups take 15 updates, and the last
        // 0.125 s stays unapplied.
        for (int i = 0; i < 16; ++i)
        {
            effect.system->update(0.125f);
            drawFrame(effect.system);
        }
        for (PUParticle3D* particle : effect.particles())
        {
            const size_t chain = effect.chainOf(particle);
            ASSERT_EQ(effect.trail()->getNumChainElements(chain), 2u);
            EXPECT_EQ(effect.trail()->getChainElement(chain, 0).color.w, 1.0f)
                << "the head stays as made";
            EXPECT_NEAR(effect.trail()->getChainElement(chain, 1).color.w, 1.0f - 0.5f * applied,
                        1e-4f);
        }
        // The fade shows in the mesh without any structural change.
        bool faded = false;
        // One vertex at the faded alpha is enough, as the head's vertices keep alpha 1.
        for (const PUVertex& vertex : effect.trail()->getVertices())
            faded = faded || std::abs(vertex.color.w - (1.0f - 0.5f * applied)) < 1e-4f;
        EXPECT_TRUE(faded);
    }

    // A bare trail thins at its rate per second the same way.
    PURibbonTrail trail("", 4, 1);
    Node* node = Node::create();
    trail.addNode(node);
    trail.setWidthChange(0, 2.0f);
    for (int i = 0; i < 16; ++i)
        trail.update(0.125f);
    EXPECT_FLOAT_EQ(trail.getChainElement(0, 0).width, 10.0f);
    // The tail goes from 10 to 10 - 2 * 1.875 = 6.25, while the head keeps its full width.
    EXPECT_NEAR(trail.getChainElement(0, 1).width, 10.0f - 2.0f * applied, 1e-4f);
}

TEST_F(PURibbonTrailTest, FollowedNodesKeepTheirOwnChains)
{
    PURibbonTrail trail("", 4, 2);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    // Each node has its own x, so a chain's positions show which node it follows.
    a->setPosition3D(Vec3(1, 0, 0));
    b->setPosition3D(Vec3(2, 0, 0));
    c->setPosition3D(Vec3(3, 0, 0));
    trail.addNode(a);
    trail.addNode(b);
    EXPECT_EQ(trail.getChainIndexForNode(a), 0u);
    EXPECT_EQ(trail.getChainIndexForNode(b), 1u);
    trail.addNode(c);
    EXPECT_EQ(trail.getChainIndexForNode(c), PUBillboardChain::SEGMENT_EMPTY) << "no chain is free";

    // b is now first of the followed nodes, on chain 1: resets go to chain 1, not to chain 0.
    trail.removeNode(a);
    // Changing the element limit restarts the followed chains at their nodes: b's chain holds two
    // elements at x = 2, and the chain a left stays empty.
    trail.setMaxChainElements(5);
    EXPECT_EQ(trail.getNumChainElements(0), 0u);
    EXPECT_EQ(xsNewestFirst(&trail, 1), std::vector<float>({2, 2}));
    trail.clearChain(1);
    EXPECT_EQ(xsNewestFirst(&trail, 1), std::vector<float>({2, 2}))
        << "a cleared chain starts again at its node";

    // Chains already free are taken first, then the new ones from the lowest up.
    trail.setNumberOfChains(4);
    EXPECT_EQ(xsNewestFirst(&trail, 1), std::vector<float>({2, 2}));
    // Chain 0 was freed by a, and 2 and 3 are new. So a gets 0, c gets 2, and 3 remains free.
    trail.addNode(a);
    trail.addNode(c);
    EXPECT_EQ(trail.getChainIndexForNode(a), 0u);
    EXPECT_EQ(trail.getChainIndexForNode(c), 2u);

    // Fewer chains leave the nodes of the chains gone unfollowed.
    trail.setNumberOfChains(2);
    // c was on chain 2, which no longer exists; b on chain 1 is untouched.
    EXPECT_EQ(trail.getChainIndexForNode(c), PUBillboardChain::SEGMENT_EMPTY);
    EXPECT_EQ(trail.getChainIndexForNode(b), 1u);
    // An update after shrinking would reach past the remaining chains if c were still followed.
    trail.update(0.1f);
}

TEST_F(PURibbonTrailTest, RestartsLeaveNoParticleWithARecordOfAnEarlierRun)
{
    Effect effect = ribbonEffect(20);
    // 30 particles a second living 0.3 s keep about 9 alive, below the quota of 20. The 1.2 s of
    // each run spans four lifetimes, so particles expire and are emitted again within it.
    effect.emitter->setDynEmissionRate(fixedValue(30));
    effect.emitter->setDynVelocity(fixedValue(40));
    effect.emitter->setDynTotalTimeToLive(fixedValue(0.3f));
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        effect.system->startParticleSystem();
        // Both lists are checked because an expired particle keeps its record, so stale ones could
        // sit among the inactive particles too.
        for (const auto* list : {&effect.system->getParticlePool().getActiveList(),
                                 &effect.system->getParticlePool().getInactiveList()})
        {
            for (Particle3D* particle : *list)
                EXPECT_EQ(static_cast<PUParticle3D*>(particle)->renderData, nullptr);
        }
        for (int frame = 0; frame < 12; ++frame)
        {
            effect.system->update(0.1f);
            drawFrame(effect.system);
        }
        ASSERT_NE(effect.trail(), nullptr);
        // Shows that the trail still produces geometry after each restart, not merely that it
        // exists.
        EXPECT_FALSE(effect.trail()->getDrawnIndices().empty());
    }
}

// A technique's trail hangs its node beside the technique, among the effect's own children, while the
// effect starts its techniques: each restart walks a list that changes under it (run under
// AddressSanitizer to see a freed node read).
TEST_F(PURibbonTrailTest, AnEffectRestartsItsTrailTechniquesCleanly)
{
    Node* holder = Node::create();
    PUParticleSystem3D* effect = PUParticleSystem3D::create();
    holder->addChild(effect);
    // The technique is a child of the effect, so the effect is also the parent that receives the
    // trail's node.
    Effect technique = ribbonEffect(20, nullptr, effect);
    technique.emitter->setDynEmissionRate(fixedValue(30));
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        effect->startParticleSystem();
        for (int frame = 0; frame < 5; ++frame)
        {
            technique.system->update(0.1f);
            drawFrame(holder);
        }
        // A node left behind by a restart would raise this count from one run to the next.
        EXPECT_EQ(effect->getChildrenCount(), 2u) << "the technique and its trail's node";
        ASSERT_NE(technique.trail(), nullptr);
        EXPECT_GT(effect->getAliveParticleCount(), 0);
    }
}

TEST_F(PURibbonTrailTest, QuotasBeyondTheChainLimitDrawNoTrail)
{
    PURibbonTrailRender* render = PURibbonTrailRender::create();
    // 4000 particles with 10 elements each, at two vertices per element, would need 80000
    // vertices.
    render->setMaxChainElements(10);
    Effect effect = ribbonEffect(4000, render);
    EXPECT_EQ(effect.trail(), nullptr);
    // Emission, drawing and updating must go on with a null trail, and the particles themselves
    // must survive.
    effect.system->forceEmission(effect.emitter, 3);
    drawFrame(effect.system);
    effect.system->update(0.1f);
    EXPECT_EQ(effect.system->getParticlePool().getActiveList().size(), 3u);
}

TEST_F(PURibbonTrailTest, ASystemWithoutAParentDrawsNoTrail)
{
    // Built by hand because ribbonEffect supplies a parent whenever none is given.
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    PUPointEmitter* emitter = PUPointEmitter::create();
    emitter->setDynEmissionRate(fixedValue(10));
    system->addEmitter(emitter);
    PURibbonTrailRender* render = PURibbonTrailRender::create();
    system->setRender(render);
    system->startParticleSystem();
    // Half a second at 10 a second emits about five particles, so the draw has something to work
    // on.
    system->update(0.5f);
    drawFrame(system);
    EXPECT_EQ(render->getTrail(), nullptr);
    // With no parent there is nowhere to hang the node, so neither node nor trail is made.
    EXPECT_EQ(render->getChildNode(), nullptr);
}

} // namespace
} // namespace kite
