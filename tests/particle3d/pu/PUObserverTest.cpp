// Observers: the interval gate, the particle-type filter, observe-until-event, the enabled value a
// start restores, each condition type, and the observer block of a script.
#include "kite/particle3d/pu/PUObserverManager.h"
#include "kite/particle3d/pu/PUOnClearObserver.h"
#include "kite/particle3d/pu/PUOnCountObserver.h"
#include "kite/particle3d/pu/PUOnEventFlagObserver.h"
#include "kite/particle3d/pu/PUOnPositionObserver.h"
#include "kite/particle3d/pu/PUOnQuotaObserver.h"
#include "kite/particle3d/pu/PUOnRandomObserver.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "kite/particle3d/pu/PUOnVelocityObserver.h"
#include "kite/particle3d/pu/PUAffector.h"
#include "tests/particle3d/pu/ObserverFixture.h"

#include <cstdlib>

namespace kite {
namespace {

using test::fixedValue;
using test::oneTechnique;
using test::RecordingHandler;
using test::recordObserver;

using test::DELTA;

// Builds effects from script text or by hand and counts the calls that reach a RecordingHandler.
// The default rate of 8 gives one particle per update of DELTA, and a life of 10 seconds outlasts
// the short runs, so update numbers and particle counts match.
class PUObserverBehaviourTest : public test::ObserverEffectTest
{
protected:
    // The effect of `body` inside the one technique, started, with a recorder on its first observer.
    PUParticleSystem3D* started(const std::string& body, RecordingHandler** handler, float rate = 8,
                                float timeToLive = 10)
    {
        PUParticleSystem3D* system = script(oneTechnique(body, rate, timeToLive));
        // Not a fatal assertion, because those only compile in functions returning void. The
        // caller gets null and has to assert on it before using the system or the handler.
        EXPECT_NE(system, nullptr);
        if (!system)
            return nullptr;
        *handler = recordObserver(technique(system));
        // Comes after the recorder is attached, so no handler call from the start onwards goes
        // unrecorded.
        system->startParticleSystem();
        return system;
    }

    // The updates (from 1) in which the handler was called, once each.
    static std::vector<int> updatesCalled(PUParticleSystem3D* system, RecordingHandler* handler,
                                          int updates)
    {
        // Compares the call count before and after each update, so several calls within one update
        // give a single entry. Numbering restarts at 1 with each use of this function, which lets
        // a restarted effect be compared with the same list.
        std::vector<int> called;
        for (int update = 1; update <= updates; ++update)
        {
            const size_t before = handler->calls();
            system->update(DELTA);
            if (handler->calls() > before)
                called.push_back(update);
        }
        return called;
    }
};

TEST_F(PUObserverBehaviourTest, IntervalGateOpensOncePerInterval)
{
    // A draw below 0 always passes, so the gate alone decides; "OnRandom" checks once per update.
    struct Case
    {
        const char* settings;
        std::vector<int> updates;
    };
    // The gate is open in the first update and closes for the interval after it. An interval of
    // 0.5 spans four steps of DELTA, giving updates 1, 5 and 9; without a setting, no update is
    // held back.
    for (const Case& c :
         {Case{"", {1, 2, 3, 4, 5, 6, 7, 8, 9}}, Case{"observe_interval 0.5", {1, 5, 9}}})
    {
        RecordingHandler* handler = nullptr;
        PUParticleSystem3D* system = started(
            std::string("observer OnRandom { random_threshold -1\n") + c.settings + " }", &handler);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(updatesCalled(technique(system), handler, 9), c.updates) << c.settings;
    }
}

TEST_F(PUObserverBehaviourTest, OnCountCountsEmissionsSinceTheStart)
{
    struct Case
    {
        const char* settings;
        std::vector<int> updates;
    };
    // With one emission per update the count equals the update number, so less_than 3 holds in 1
    // and 2 and greater_than 3 from 4 on. The empty case compares with the defaults, less than 0,
    // which no count can meet.
    for (const Case& c : {Case{"count_threshold less_than 3", {1, 2}},
                          Case{"count_threshold greater_than 3", {4, 5, 6}},
                          Case{"count_threshold equals 3", {3}}, Case{"", {}}})
    {
        RecordingHandler* handler = nullptr;
        PUParticleSystem3D* system =
            started(std::string("observer OnCount { ") + c.settings + " }", &handler);
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(updatesCalled(technique(system), handler, 6), c.updates) << c.settings;
        // A new start counts again from one.
        system->startParticleSystem();
        // If the count ran on from the first round, "equals 3" would not fire again and
        // "greater_than 3" would fire from update 1.
        EXPECT_EQ(updatesCalled(technique(system), handler, 6), c.updates)
            << c.settings << " after a restart";
    }
}

TEST_F(PUObserverBehaviourTest, OnTimeByAgeAndBySystemTime)
{
    RecordingHandler* handler = nullptr;
    PUParticleSystem3D* system = started("observer OnTime { }", &handler);
    ASSERT_NE(system, nullptr);
    // Each update handles every particle emitted before it: ages are over 0 after their first update.
    technique(system)->update(DELTA);
    EXPECT_EQ(handler->calls(), 0u);
    technique(system)->update(DELTA);
    EXPECT_EQ(handler->calls(), 1u);
    technique(system)->update(DELTA);
    // The calls add up over the updates: none in the first, one in the second for the first
    // particle, and two in the third for the first two particles, three in all.
    EXPECT_EQ(handler->calls(), 1u + 2u);

    // Cleared so that a failed second build cannot leave the first system's handler in use.
    handler = nullptr;
    system =
        started("observer OnTime { on_time equals 2.0\n since_start_system true }", &handler, 0);
    ASSERT_NE(system, nullptr);
    // 300 steps of 0.01 bring the system time to about 3 seconds, well past the window around 2.
    for (int update = 0; update < 300; ++update)
        technique(system)->update(0.01f);
    // No particle lives, so the system time is checked once per update, within 1 % of 2.
    ASSERT_FALSE(handler->times.empty());
    // The tolerance is relative to the larger of the two values. Below the threshold the limit is
    // 2 × 0.99 = 1.98, and above it 2 / 0.99, about 2.0202. The extra 1e-4 absorbs the rounding of
    // many added time steps.
    for (float time : handler->times)
    {
        EXPECT_GE(time, 1.98f - 1e-4f);
        EXPECT_LE(time, 2.0202f + 1e-4f);
    }
    // The steps 1.99, 2.00, 2.01 and 2.02 lie inside the window. 1.98 sits on its edge and may
    // fall either way by rounding, hence at least four rather than exactly five.
    EXPECT_GE(handler->calls(), 4u);
    // Checks against the system time are made for no particle, so the handler is given null.
    EXPECT_EQ(handler->particles.front(), nullptr);
}

TEST_F(PUObserverBehaviourTest, ParticleConditionsReadTheParticle)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    system->setParticleSystemScaleVelocity(2.0f);
    PUOnPositionObserver* position = PUOnPositionObserver::create();
    position->setAxisThreshold(1, PUObserver::CO_GREATER_THAN, 10);
    // Called directly, since this observer belongs to no system that could pass the scale on. Only
    // the y part matters here, because no other axis has a threshold.
    position->notifyRescaled(Vec3(1, 2, 1));
    PUOnVelocityObserver* velocity = PUOnVelocityObserver::create();
    velocity->setCompare(PUObserver::CO_EQUALS);
    velocity->setThreshold(5.05f);
    // The velocity observer takes the velocity scale from the system it belongs to, so it has to
    // be added before it is asked.
    system->addObserver(velocity);
    struct Case
    {
        PUObserver* observer;
        Vec3 position;
        Vec3 direction;
        bool fires;
    };
    // The speed limit is 5.05 × 2 = 10.1. Speeds 10 and 10.2 are 0.1 away, just within 1 %, while
    // 10.3 is 0.2 away and fails. The last case, 5.05, would pass only if the scale were ignored.
    const Case cases[] = {
        {position, Vec3(0, 15, 0), Vec3(), false}, // 10 scaled by 2 is 20
        {position, Vec3(0, 20.5f, 0), Vec3(), true},
        {position, Vec3(99, 19, 99), Vec3(), false}, // only the y axis is compared
        // Speed against 5.05 × the system's velocity scale 2, within 1 %.
        {velocity, Vec3(), Vec3(10, 0, 0), true},
        {velocity, Vec3(), Vec3(0, 10.2f, 0), true},
        {velocity, Vec3(), Vec3(0, 0, 10.3f), false},
        {velocity, Vec3(), Vec3(5.05f, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        // A new particle per case, so no position or direction carries over from the case before.
        PUParticle3D particle;
        particle.position = c.position;
        particle.direction = c.direction;
        particle.startSpeed = 1; // the speed is then the direction's length
        EXPECT_EQ(c.observer->observe(&particle, DELTA), c.fires)
            << c.observer->getObserverType() << " at " << c.position.y << " moving "
            << c.direction.length();
        EXPECT_FALSE(c.observer->observe(nullptr, DELTA))
            << "a system-wide check has no particle to read";
    }
}

TEST_F(PUObserverBehaviourTest, EventFlagConditionsFireForTheirFlag)
{
    struct Case
    {
        const char* type;
        uint32_t flags;
        bool fires;
    };
    // All types are given the same event_flag setting, yet only OnEventFlag depends on it:
    // OnEmission still answers to EMITTED and OnExpire to EXPIRED. The last case shows that one
    // matching bit is enough when the particle carries others too.
    const Case cases[] = {
        {"OnEmission", PUParticle3D::EMITTED, true},
        {"OnEmission", PUParticle3D::COLLIDED, false},
        {"OnExpire", PUParticle3D::EXPIRED, true},
        {"OnExpire", PUParticle3D::EMITTED, false},
        {"OnCollision", PUParticle3D::COLLIDED, true},
        {"OnCollision", PUParticle3D::EXPIRED, false},
        {"OnEventFlag", PUParticle3D::COLLIDED, true},
        {"OnEventFlag", PUParticle3D::EMITTED, false},
        {"OnEventFlag", PUParticle3D::EXPIRED | PUParticle3D::COLLIDED, true},
    };
    for (const Case& c : cases)
    {
        PUParticleSystem3D* system =
            script(oneTechnique(std::string("observer ") + c.type + " { event_flag 4 }"));
        ASSERT_NE(system, nullptr);
        PUObserver* observer = technique(system)->getObservers().at(0);
        PUParticle3D particle;
        particle.setEventFlags(c.flags);
        // Asks the condition directly, without an update, so interval, type filter and handlers
        // play no part in the result.
        EXPECT_EQ(observer->observe(&particle, DELTA), c.fires) << c.type << " flags " << c.flags;
    }
}

// Marks every particle as collided in one chosen update, as a collider would.
class CollidingAffector : public PUAffector
{
public:
    static CollidingAffector* create()
    {
        // Autoreleased, so the caller must not release it, and has to hand it to a system or
        // retain it to keep it beyond the pool's next clearing.
        auto* affector = new CollidingAffector();
        affector->autorelease();
        return affector;
    }
    // Runs once per update ahead of the particles, so while they are handled the counter holds the
    // number of the current update, starting from 1.
    void preUpdateAffector(float) override { ++update; }
    void updatePUAffector(PUParticle3D* particle, float) override
    {
        // An exact match, so the mark is set in one update only and an observer that fires again
        // later would be noticed.
        if (update == collideIn)
            particle->addEventFlags(PUParticle3D::COLLIDED);
    }
    int update = 0;
    int collideIn = 3;
};

TEST_F(PUObserverBehaviourTest, EventObserversFireInTheirParticlesUpdate)
{
    // One particle living 0.5 s, emitted before update 1: it expires in update 5, and the affector
    // marks it collided in update 3 (its fourth call, counting the update before the emission).
    struct Case
    {
        const char* type;
        std::vector<int> updates;
    };
    // The life of 0.5 seconds covers four steps of DELTA, so the particle is still handled in
    // updates 1 to 4 and its end is seen in update 5.
    for (const Case& c : {Case{"OnEmission", {1}}, Case{"OnExpire", {5}}, Case{"OnCollision", {3}},
                          Case{"OnEventFlag", {3}}})
    {
        PUPointEmitter* emitter = nullptr;
        PUParticleSystem3D* t = pointTechnique(0, &emitter);
        emitter->setDynTotalTimeToLive(fixedValue(0.5f));
        auto* observer = PUObserverManager::Instance()->createObserver(c.type);
        // The cast gives null for observers that are not of this class, which keep the condition
        // their type name stands for.
        if (auto* flagObserver = dynamic_cast<PUOnEventFlagObserver*>(observer))
            flagObserver->setEventFlag(PUParticle3D::COLLIDED);
        t->addObserver(observer);
        CollidingAffector* affector = CollidingAffector::create();
        // One update runs before the emission, so the affector's fourth call falls in the third
        // update counted by the test.
        affector->collideIn = 4;
        t->addAffector(affector);
        // Must follow addObserver, since the recorder goes onto the first observer the system has.
        RecordingHandler* handler = recordObserver(t);
        t->startParticleSystem();
        // This update happens before the particle exists and is not counted. The forced emission
        // after it puts the particle in place for update 1.
        t->update(DELTA);
        t->forceEmission(emitter, 1);
        EXPECT_EQ(updatesCalled(t, handler, 7), c.updates) << c.type;
        // The list of updates hides repeated calls within one update, so the number of recorded
        // particles is compared as well.
        EXPECT_EQ(handler->particles.size(), c.updates.size())
            << c.type << " fires once per update";
    }
}

TEST_F(PUObserverBehaviourTest, OnQuotaOfATypeWithoutQuotaAlwaysHoldsButOnlyForThatType)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    PUOnQuotaObserver* observer = PUOnQuotaObserver::create();
    // The type filter works in updateObserver, not in observe. That is why observe may hold for a
    // visual particle below while updateObserver still runs no handler for it.
    observer->setParticleTypeToObserve(PUParticle3D::PT_AFFECTOR);
    system->addObserver(observer);
    RecordingHandler* handler = recordObserver(system);
    PUParticle3D visual;
    PUParticle3D affectorParticle;
    affectorParticle.kind = PUParticle3D::PT_AFFECTOR;
    EXPECT_FALSE(observer->observe(&visual, DELTA))
        << "nothing computed before the first update ends";
    // The quota comparison is made here, at the end of an update, and observe only reports the
    // stored result.
    observer->postUpdateObserver(DELTA);
    EXPECT_TRUE(observer->observe(&visual, DELTA)) << "a quota of 0 is always reached";
    // Passed as the first particle of the update, so only its type can be what keeps the handler
    // from running.
    observer->updateObserver(&visual, DELTA, true);
    EXPECT_EQ(handler->calls(), 0u);
    // Not the first particle, and it still fires: the condition is checked for each particle of
    // the observed type.
    observer->updateObserver(&affectorParticle, DELTA, false);
    EXPECT_EQ(handler->particles, std::vector<PUParticle3D*>{&affectorParticle});

    // Without a type, every quota together: the alive count must reach 500 + 10 + 50.
    PUOnQuotaObserver* all = PUOnQuotaObserver::create();
    system->addObserver(all);
    all->postUpdateObserver(DELTA);
    // With no particle alive, a count of 0 is far from the summed quota of 560.
    EXPECT_FALSE(all->observe(&visual, DELTA));
}

TEST_F(PUObserverBehaviourTest, OnClearFiresOnceEachTimeTheParticlesAreGone)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* t = pointTechnique(0, &emitter);
    // A life of 0.25 seconds is two steps of DELTA, so the six updates after each emission cover
    // the expiry and several empty updates following it.
    emitter->setDynTotalTimeToLive(fixedValue(0.25f));
    t->addObserver(PUOnClearObserver::create());
    RecordingHandler* handler = recordObserver(t);
    t->startParticleSystem();
    for (int update = 0; update < 4; ++update)
        t->update(DELTA);
    EXPECT_EQ(handler->calls(), 0u) << "a system that never emitted is not cleared";
    for (size_t round = 1; round <= 2; ++round)
    {
        t->forceEmission(emitter, 2);
        for (int update = 0; update < 6; ++update)
            t->update(DELTA);
        // The total equals the round number, so the empty updates after a clear add no further
        // call, and a new emission arms the observer again.
        EXPECT_EQ(handler->calls(), round);
        EXPECT_EQ(handler->particles.back(), nullptr);
    }
}

TEST_F(PUObserverBehaviourTest, OnRandomDrawsOncePerUpdateForNoParticle)
{
    PUParticleSystem3D* system = PUParticleSystem3D::create();
    PUOnRandomObserver* observer = PUOnRandomObserver::create();
    system->addObserver(observer);
    RecordingHandler* handler = recordObserver(system);
    // Seeded twice with the same value: the first run predicts the draws and the second lets the
    // observer make them. Nothing between the second seeding and the loop may call rand, or the
    // two sequences drift apart.
    std::srand(11);
    size_t expected = 0;
    // Scales the draw to the range 0 to 1 and compares it with the default threshold of 0.5. A
    // draw of 1610612736 becomes 0.75 and counts, while 536870912 becomes 0.25 and does not.
    for (int draw = 0; draw < 40; ++draw)
        expected += std::rand() * (1.0f / 2147483648.0f) > 0.5f ? 1 : 0;
    std::srand(11);
    PUParticle3D particle;
    for (int update = 0; update < 40; ++update)
    {
        // Starts a new update for the observer, which allows it one more draw.
        observer->preUpdateObserver(DELTA);
        // Three particles per update, only the first flagged as such. A draw for each of them
        // would use up the sequence three times as fast and break the prediction.
        for (int each = 0; each < 3; ++each)
            observer->updateObserver(&particle, DELTA, each == 0);
    }
    EXPECT_EQ(handler->calls(), expected);
    // Guards against a hollow match, in which both counts would be 0.
    EXPECT_GT(expected, 0u);
    for (PUParticle3D* handled : handler->particles)
        EXPECT_EQ(handled, nullptr);
}

TEST_F(PUObserverBehaviourTest, ObserveUntilEventRunsTheHandlersOnceUntilTheNextStart)
{
    RecordingHandler* handler = nullptr;
    // Eight particles at once, all older than 0 from their second update.
    PUParticleSystem3D* system =
        started("observer OnTime { observe_until_event true }\n"
                "emitter Point burst { emission_rate 8\n force_emission true\n velocity 0 }",
                &handler, 0);
    ASSERT_NE(system, nullptr);
    // Run only for the updates; the total is checked instead, because several calls in one update
    // would look like one in the returned list.
    updatesCalled(technique(system), handler, 4);
    ASSERT_EQ(handler->calls(), 1u);
    PUParticle3D* first = handler->particles.front();
    // The one call goes to the first particle in the active list, and the other seven, equally
    // old, are passed over from then on.
    EXPECT_EQ(first, technique(system)->getParticlePool().getActiveList().front());
    system->startParticleSystem();
    updatesCalled(technique(system), handler, 4);
    // The start lowers the executed flag, so the second run adds exactly one call.
    EXPECT_EQ(handler->calls(), 2u);

    // Without handlers the executed flag never rises, so the observer keeps observing.
    PUParticleSystem3D* bare = script(oneTechnique("observer OnTime { observe_until_event true }"));
    ASSERT_NE(bare, nullptr);
    bare->startParticleSystem();
    step(technique(bare), 4, DELTA);
    EXPECT_FALSE(technique(bare)->getObservers().at(0)->isEventHandlersExecuted());
}

TEST_F(PUObserverBehaviourTest, AStartRestoresTheFirstEnabledValue)
{
    // The second observer, never set in the script, is switched off by the first one's handler.
    PUParticleSystem3D* system =
        script(oneTechnique("observer OnTime { handler DoEnableComponent { enable_component "
                            "observer_component quiet false } }\n"
                            "observer OnTime quiet { }\n"
                            "observer OnTime off { enabled false }"));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* t = technique(system);
    PUObserver* quiet = t->getObserver("quiet");
    PUObserver* off = t->getObserver("off");
    ASSERT_TRUE(quiet && off);
    system->startParticleSystem();
    // Enough updates for particles to grow older than 0, which makes the first observer fire and
    // its handler switch "quiet" off.
    step(t, 3, DELTA);
    EXPECT_FALSE(quiet->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    system->startParticleSystem();
    // The first value given to an observer is kept as its start value. For "quiet" that was the
    // handler's false, so a restart does not bring it back on.
    EXPECT_FALSE(quiet->isEnabled()) << "the handler's call recorded false as the start value";
    EXPECT_FALSE(off->isEnabled());

    // An observer whose start value was never recorded comes back on at each start.
    PUOnTimeObserver* fresh = PUOnTimeObserver::create();
    t->addObserver(fresh);
    system->startParticleSystem();
    EXPECT_TRUE(fresh->isEnabled());
}

TEST_F(PUObserverBehaviourTest, ObserverKeywordsAndHalfComparisons)
{
    // A comparison given only its word changes nothing; a word the three do not name keeps the
    // operator but still sets the number.
    PUParticleSystem3D* system = script(oneTechnique(
        "observer OnCount a { count_threshold greater_than }\n"
        "observer OnCount b { count_threshold sideways 7 }\n"
        "observer OnTime c { on_time equals }\n"
        "observer OnPosition d { position_x greater_than\n position_y equals 3 }\n"
        "observer OnVelocity e { velocity_threshold greater_than 4 5 6 }\n"
        "observer OnVelocity f { velocity_threshold greater_than 4\n observe_interval 0.5\n"
        "    observe_particle_type emitter_particle\n observe_until_event true\n enabled false }\n"
        "observer OnNothing g { }\n"
        "observer { }"));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* t = technique(system);
    // Of the eight blocks, a to f are built. The exact count also matters for the static casts
    // below, which check neither the type nor a null result.
    ASSERT_EQ(t->getObservers().size(), 6u) << "unknown and empty types build nothing";
    auto* a = static_cast<PUOnCountObserver*>(t->getObserver("a"));
    // OnCount starts with "less than 0", and the lone operator word in the script leaves both
    // parts as they were.
    EXPECT_EQ(a->getCompare(), PUObserver::CO_LESS_THAN);
    EXPECT_EQ(a->getThreshold(), 0u);
    auto* b = static_cast<PUOnCountObserver*>(t->getObserver("b"));
    EXPECT_EQ(b->getCompare(), PUObserver::CO_LESS_THAN);
    // The unknown word keeps "less than", yet the 7 after it is still taken.
    EXPECT_EQ(b->getThreshold(), 7u);
    auto* c = static_cast<PUOnTimeObserver*>(t->getObserver("c"));
    // OnTime has a different default, "greater than", and the incomplete "equals" does not replace
    // it.
    EXPECT_EQ(c->getCompare(), PUObserver::CO_GREATER_THAN);
    auto* d = static_cast<PUOnPositionObserver*>(t->getObserver("d"));
    // Each axis is switched on by its own complete comparison. The half one for x leaves x out,
    // while y compares with 3, and axes without a threshold read as 0.
    EXPECT_FALSE(d->isComparing(0));
    EXPECT_TRUE(d->isComparing(1));
    EXPECT_EQ(d->getCompare(1), PUObserver::CO_EQUALS);
    EXPECT_EQ(d->getPositionThreshold(), Vec3(0, 3, 0));
    auto* e = static_cast<PUOnVelocityObserver*>(t->getObserver("e"));
    // The whole line is rejected rather than cut short, so not even the 4 is kept.
    EXPECT_EQ(e->getThreshold(), 0.0f) << "more than two values fail validation";
    auto* f = static_cast<PUOnVelocityObserver*>(t->getObserver("f"));
    EXPECT_EQ(f->getCompare(), PUObserver::CO_GREATER_THAN);
    EXPECT_EQ(f->getThreshold(), 4.0f);
    EXPECT_EQ(f->getObserverInterval(), 0.5f);
    // A named type sets both the type itself and a separate mark that a filter is in force, so the
    // two are checked separately.
    EXPECT_EQ(f->getParticleTypeToObserve(), uint32_t(PUParticle3D::PT_EMITTER));
    EXPECT_TRUE(f->isParticleTypeToObserveSet());
    EXPECT_TRUE(f->isObserveUntilEvent());
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(f->getObserverType(), "OnVelocity");
}

} // namespace
} // namespace kite
