// The affector base: which particles an affector works on, what a disabled one still hears, its
// specialisation factor and derived position, and the affector block of a script.
#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUAffectorManager.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"
#include "tests/support/ParticleScriptSamples.h"

#include <cmath>

namespace kite {
namespace {

using test::fixedValue;

// Logs every call the system makes.
class RecordingAffector : public PUAffector
{
public:
    // The result is autoreleased, so a test never releases it; a system that has to keep it takes
    // a reference of its own.
    static RecordingAffector* create()
    {
        auto* affector = new RecordingAffector();
        affector->autorelease();
        return affector;
    }
    void notifyStart() override { calls.push_back("start"); }
    // The base call must stay, because the base keeps the scale that `getDerivedPosition`
    // multiplies by. Rescales get their own counter so that the tests can compare `calls` exactly.
    void notifyRescaled(const Vec3& scale) override
    {
        PUAffector::notifyRescaled(scale);
        ++rescales;
    }
    void prepare() override { calls.push_back("prepare"); }
    void preUpdateAffector(float) override { calls.push_back("pre"); }
    void postUpdateAffector(float) override { calls.push_back("post"); }
    void firstParticleUpdate(PUParticle3D*, float) override { calls.push_back("first"); }
    // Particles go in a list of their own, so `calls` does not depend on how many are alive.
    void updatePUAffector(PUParticle3D* particle, float) override { updated.push_back(particle); }
    std::vector<std::string> calls;
    std::vector<PUParticle3D*> updated;
    int rescales = 0;
};

class PUAffectorTest : public test::ParticleEffectTest
{};

TEST_F(PUAffectorTest, ExcludedEmittersParticlesAreLeftAlone)
{
    RecordingAffector* affector = RecordingAffector::create();
    for (const char* name : {"a", "b", "a"})
        affector->addEmitterToExclude(name);
    // The second "a" is dropped and the order of first mention is kept.
    EXPECT_EQ(affector->getEmittersToExclude(), (std::vector<std::string>{"a", "b"}));
    PUPointEmitter* a = PUPointEmitter::create();
    a->setName("a");
    PUPointEmitter* c = PUPointEmitter::create();
    c->setName("c");
    PUParticle3D fromA, fromC, orphan;
    fromA.emittedBy = a;
    fromC.emittedBy = c;
    affector->process(&fromA, 0.1f, true);
    affector->process(&fromC, 0.1f, false);
    // A particle without an emitter cannot match an excluded name, so it is updated like the one
    // from "c".
    affector->process(&orphan, 0.1f, false);
    EXPECT_EQ(affector->updated, (std::vector<PUParticle3D*>{&fromC, &orphan}));
    // `fromA` was passed as the first particle: it sets off `firstParticleUpdate` although its
    // emitter is excluded, and only the update itself is skipped.
    EXPECT_EQ(affector->calls, std::vector<std::string>{"first"})
        << "the first particle comes before the test";
}

TEST_F(PUAffectorTest, SpecialisationFollowsTheParticlesLife)
{
    RecordingAffector* affector = RecordingAffector::create();
    PUParticle3D young, old;
    // `timeFraction` is the share of life used up. `young` keeps its initial 0 and `old` is at the
    // end with 1, so the increasing kind gives 0 and 1 and the decreasing kind 1 and 0.
    old.timeFraction = 1.0f;
    struct Case
    {
        PUAffector::AffectSpecialisation specialisation;
        float young;
        float old;
    };
    for (const Case& c :
         {Case{PUAffector::AFSP_DEFAULT, 1, 1}, Case{PUAffector::AFSP_TTL_INCREASE, 0, 1},
          Case{PUAffector::AFSP_TTL_DECREASE, 1, 0}})
    {
        affector->setAffectSpecialisation(c.specialisation);
        EXPECT_EQ(affector->calculateAffectSpecialisationFactor(&young), c.young);
        EXPECT_EQ(affector->calculateAffectSpecialisationFactor(&old), c.old);
        // Without a particle there is no age to go by, and the factor is the neutral 1 for every
        // specialisation.
        EXPECT_EQ(affector->calculateAffectSpecialisationFactor(nullptr), 1.0f);
    }
}

TEST_F(PUAffectorTest, ADisabledAffectorOnlyHearsNotices)
{
    PUParticleSystem3D* system = pointTechnique(20);
    RecordingAffector* affector = RecordingAffector::create();
    affector->setEnabled(false);
    system->addAffector(affector);
    system->startParticleSystem();
    step(system, 3);
    // Start and prepare still arrive, so an affector switched on later is ready to work. The
    // per-update calls are missing altogether.
    EXPECT_EQ(affector->calls, (std::vector<std::string>{"start", "prepare"}));
    EXPECT_TRUE(affector->updated.empty());
    // One rescale for each of the three updates, even while disabled, which keeps the scale
    // current.
    EXPECT_EQ(affector->rescales, 3);
    affector->setEnabled(true);
    // Drops the start and prepare entries, so the next check sees one update alone and shows that
    // enabling does not prepare again.
    affector->calls.clear();
    system->update(0.1f);
    // "first" appears once between the two hooks, for the first particle of the update and not for
    // each one.
    EXPECT_EQ(affector->calls, (std::vector<std::string>{"pre", "first", "post"}));
    EXPECT_FALSE(affector->updated.empty());
}

TEST_F(PUAffectorTest, DerivedPositionIsScaledAndPlacedInTheSystem)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    system->setPosition3D(Vec3(10, 0, 0));
    RecordingAffector* affector = RecordingAffector::create();
    affector->setLocalPosition(Vec3(1, 2, 3));
    EXPECT_EQ(affector->getDerivedPosition(), Vec3(1, 2, 3)) << "without a system";
    system->addAffector(affector);
    // No update runs in this test, so the scale has to be passed in by hand.
    affector->notifyRescaled(Vec3(2, 2, 2));
    // The scale applies to the local position only, and the system's place is added after it: 1 *
    // 2 + 10 = 12, 2 * 2 = 4, 3 * 2 = 6.
    EXPECT_EQ(affector->getDerivedPosition(), Vec3(12, 4, 6));
}

TEST_F(PUAffectorTest, CopiesKeepPlaceMassAndExclusions)
{
    RecordingAffector* affector = RecordingAffector::create();
    affector->setLocalPosition(Vec3(0, 50, 0));
    affector->setMass(3);
    affector->addEmitterToExclude("a");
    affector->setName("n");
    RecordingAffector* copy = RecordingAffector::create();
    affector->copyAttributesTo(copy);
    EXPECT_EQ(copy->getLocalPosition(), Vec3(0, 50, 0));
    EXPECT_EQ(copy->getMass(), 3.0f);
    EXPECT_EQ(copy->getEmittersToExclude(), std::vector<std::string>{"a"});
    EXPECT_EQ(copy->getName(), "n");
}

TEST_F(PUAffectorTest, CommonKeywordsApplyToEveryType)
{
    struct Case
    {
        const char* body;
        std::vector<std::string> excluded;
        PUAffector::AffectSpecialisation specialisation;
        bool enabled;
        Vec3 position;
        float mass;
    };
    // Rows with bad input expect the value from before the bad line. "sideways" leaves the
    // decrease set just above it, while "two", "heavy" and an `exclude_emitter` without names
    // leave the defaults: position zero, mass 1, nothing excluded.
    const Case cases[] = {
        {"exclude_emitter a b a", {"a", "b"}, PUAffector::AFSP_DEFAULT, true, Vec3(), 1},
        {"affect_specialisation special_ttl_increase",
         {},
         PUAffector::AFSP_TTL_INCREASE,
         true,
         Vec3(),
         1},
        {"affect_specialisation special_ttl_decrease\naffect_specialisation sideways",
         {},
         PUAffector::AFSP_TTL_DECREASE,
         true,
         Vec3(),
         1},
        {"enabled false", {}, PUAffector::AFSP_DEFAULT, false, Vec3(), 1},
        {"position 1 2 3\nmass_affector 2", {}, PUAffector::AFSP_DEFAULT, true, Vec3(1, 2, 3), 2},
        {"position 1 two 3\nmass_affector heavy\nexclude_emitter",
         {},
         PUAffector::AFSP_DEFAULT,
         true,
         Vec3(),
         1},
    };
    // Counts across all types, not per type, so the 3 * 6 scripts get 18 different names.
    int scripts = 0;
    for (const char* type : {"Gravity", "Colour", "PlaneCollider"})
    {
        for (const Case& c : cases)
        {
            // Compiled scripts are kept by file name: each gets its own.
            const std::string name = "common-" + std::to_string(++scripts) + ".pu";
            PUParticleSystem3D* system =
                effect(std::string("system s\n{\ntechnique t\n{\naffector ") + type + " a\n{\n"
                           + c.body + "\n}\n}\n}\n",
                       name);
            ASSERT_NE(system, nullptr);
            // A property that cannot be read costs only itself: the affector is still built, in
            // the bad rows too.
            ASSERT_EQ(technique(system)->getAffectors().size(), 1u) << type;
            auto* affector = static_cast<PUAffector*>(technique(system)->getAffectors().front());
            EXPECT_EQ(affector->getAffectorType(), type);
            EXPECT_EQ(affector->getEmittersToExclude(), c.excluded) << c.body;
            EXPECT_EQ(affector->getAffectSpecialisation(), c.specialisation) << c.body;
            EXPECT_EQ(affector->isEnabled(), c.enabled) << c.body;
            EXPECT_EQ(affector->getLocalPosition(), c.position) << c.body;
            EXPECT_EQ(affector->getMass(), c.mass) << c.body;
        }
    }
}

TEST_F(PUAffectorTest, BasesAndUnknownTypesCreateNothing)
{
    PUParticleSystem3D* system =
        effect("system s\n{\ntechnique t\n{\naffector Dummy01 d\n{\nforce_vector 1 2 3\n}\n"
               "affector Dummy02 d\n{\n}\naffector Nonsense n\n{\n}\n}\n}\n");
    // Blocks that build no affector do not make the whole script fail.
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(technique(system)->getAffectors().empty());
    // Type names are case-sensitive: "gravity" builds nothing, although "Gravity" is a real type.
    for (const char* type : {"Dummy01", "Dummy02", "Nonsense", "gravity"})
        EXPECT_EQ(PUAffectorManager::Instance()->createAffector(type), nullptr) << type;
    // The two bases have a translator although neither can be created, whereas an unknown name has
    // no translator either.
    EXPECT_NE(PUAffectorManager::Instance()->getTranslator("Dummy01"), nullptr);
    EXPECT_NE(PUAffectorManager::Instance()->getTranslator("Dummy02"), nullptr);
    EXPECT_EQ(PUAffectorManager::Instance()->getTranslator("Nonsense"), nullptr);
}

// The fuzz program's seed with every affector type runs whole, its emitted techniques carrying copies.
TEST_F(PUAffectorTest, TheAffectorSampleRuns)
{
    PUParticleSystem3D* system = effect(test::PARTICLE_AFFECTOR_SAMPLE);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(system->getChildrenCount(), 2);
    EXPECT_EQ(technique(system, 0)->getAffectors().size(), 24u) << "every type but the two bases";
    system->startParticleSystem();
    for (int i = 0; i < 30; ++i)
    {
        // Updates the techniques directly, 30 steps of 0.1 for 3 seconds in all. The cast relies
        // on the children being particle systems.
        for (Node* child : system->getChildren())
            static_cast<PUParticleSystem3D*>(child)->update(0.1f);
    }
    PUParticleSystem3D* swarm = technique(system, 0);
    // Without live particles the loop below would check nothing and still pass.
    EXPECT_GT(swarm->getAliveParticleCount(), 0);
    Particle3DPool& pool = swarm->getParticlePool();
    // The pool itself keeps the place of the walk between `first` and `next`, so a second walk
    // must not start inside this one.
    for (Particle3D* particle = pool.first(); particle; particle = pool.next())
    {
        const Vec3& p = particle->position;
        // NaN and infinity carry over into later sums, so one bad step by any affector would still
        // be visible here at the end.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    }
}

} // namespace
} // namespace kite
