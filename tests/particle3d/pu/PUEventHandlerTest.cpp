// Event handlers: what each does to the particle or the effect, the search for a named component
// across techniques, forced placement emissions and what they inherit, copies, and the lifetime of
// a placement handler against the systems it listens to.
#include "kite/particle3d/pu/PUAffector.h"
#include "kite/particle3d/pu/PUDoAffectorEventHandler.h"
#include "kite/particle3d/pu/PUDoPlacementParticleEventHandler.h"
#include "kite/particle3d/pu/PUDoScaleEventHandler.h"
#include "kite/particle3d/pu/PUDoStopSystemEventHandler.h"
#include "kite/particle3d/pu/PUEventHandlerManager.h"
#include "kite/particle3d/pu/PUOnCountObserver.h"
#include "kite/particle3d/pu/PUOnTimeObserver.h"
#include "tests/particle3d/pu/ObserverFixture.h"
#include "tests/support/ParticleScriptSamples.h"

namespace kite {
namespace {

using test::oneTechnique;
using test::RecordingHandler;
using test::recordObserver;

using test::DELTA;

// Counts the calls a handler makes to it directly.
class CountingAffector : public PUAffector
{
public:
    static CountingAffector* create(const std::string& name)
    {
        // autorelease leaves the creating reference to the pool, so a test need not release the
        // affector itself.
        auto* affector = new CountingAffector();
        affector->autorelease();
        affector->setName(name);
        return affector;
    }
    // Each override only counts and leaves the particle alone, so the counters can be compared
    // with exact numbers of calls.
    void preUpdateAffector(float) override { ++pre; }
    void updatePUAffector(PUParticle3D* particle, float) override { ++perParticle; }
    void postUpdateAffector(float) override { ++post; }
    int pre = 0;
    int perParticle = 0;
    int post = 0;
};

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class PUEventHandlerBehaviourTest : public test::ObserverEffectTest
{};

TEST_F(PUEventHandlerBehaviourTest, ParticleHandlersChangeTheParticle)
{
    PUDoScaleEventHandler* life = PUDoScaleEventHandler::create();
    PUDoScaleEventHandler* speed = PUDoScaleEventHandler::create();
    speed->setScaleType(PUDoScaleEventHandler::ST_VELOCITY);
    PUParticle3D particle;
    particle.timeToLive = 4.0f;
    particle.direction = Vec3(2, 0, -1);
    // The change is a fraction per second times the step. Over 0.5 s a tenth is taken from what is
    // left, so repeated events compound: 4 to 3.6, then 3.6 * 0.9 = 3.24. The velocity type grows
    // by a tenth instead, from 2 to 2.2 and from -1 to -1.1.
    life->handle(nullptr, &particle, 0.5f);
    EXPECT_FLOAT_EQ(particle.timeToLive, 3.6f);
    life->handle(nullptr, &particle, 0.5f);
    EXPECT_FLOAT_EQ(particle.timeToLive, 3.24f);
    speed->handle(nullptr, &particle, 0.5f);
    EXPECT_FLOAT_EQ(particle.direction.x, 2.2f);
    EXPECT_FLOAT_EQ(particle.direction.z, -1.1f);
    // A system-wide event has no particle to change.
    for (const char* type :
         {"DoScale", "DoExpire", "DoFreeze", "DoAffector", "DoPlacementParticle"})
        PUEventHandlerManager::Instance()->createEventHandler(type)->handle(nullptr, nullptr,
                                                                            DELTA);
}

TEST_F(PUEventHandlerBehaviourTest, ExpireAndFreezeActThroughTheSystem)
{
    // The handlers fire for the one particle in its second update (its age is then over 0).
    PUParticleSystem3D* system =
        script(oneTechnique("observer OnTime { observe_until_event true\n handler DoExpire { } }\n"
                            "observer OnExpire { }",
                            0));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* t = technique(system);
    // Index 1 is the OnExpire observer, counted in script order, so the recorder sees the actual
    // end of the particle and not the handler's request for it.
    RecordingHandler* expired = recordObserver(t, 1);
    system->startParticleSystem();
    t->update(DELTA);
    // The emitter's rate is 0, so this forced particle is the only one and the counts below can be
    // exact.
    t->forceEmission(t->getEmitter("e"), 1);
    t->update(DELTA);
    t->update(DELTA);
    EXPECT_EQ(t->getAliveParticleCount(), 1) << "expired in the next update, not at once";
    EXPECT_EQ(expired->calls(), 0u);
    // The handler marks the particle in one update and the system removes it in the following one,
    // which is also when OnExpire fires, once.
    t->update(DELTA);
    EXPECT_EQ(t->getAliveParticleCount(), 0);
    EXPECT_EQ(expired->calls(), 1u);

    PUParticleSystem3D* frozen =
        script(oneTechnique("observer OnTime { handler DoFreeze { } }", 0));
    ASSERT_NE(frozen, nullptr);
    t = technique(frozen);
    // The particle needs a speed, or an unchanged position would prove nothing about the freeze.
    t->getEmitter("e")->setDynVelocity(test::fixedValue(8));
    frozen->startParticleSystem();
    t->update(DELTA);
    t->forceEmission(t->getEmitter("e"), 1);
    // The handler acts in the second of these steps, so the position is read after it and compared
    // three updates later.
    step(t, 2, DELTA);
    auto* particle = static_cast<PUParticle3D*>(t->getParticlePool().getActiveList().front());
    const Vec3 position = particle->position;
    const float timeToLive = particle->timeToLive;
    step(t, 3, DELTA);
    EXPECT_EQ(particle->position, position);
    // Freezing stops the movement but not the ageing: three steps come off the remaining life.
    EXPECT_FLOAT_EQ(particle->timeToLive, timeToLive - 3 * DELTA);
}

// Shared by the tests that look a component up by name. "burst" and "watcher" exist only in the
// second technique, so a search that begins in the first has to go on to its sibling to find them.
const char* const TWO_TECHNIQUES = R"(system s
{
    technique first
    {
        emitter Point spray { emission_rate 8
            velocity 0 }
        observer OnTime { }
    }
    technique second
    {
        emitter Point burst { emission_rate 0 }
        observer OnTime watcher { }
    }
}
)";

TEST_F(PUEventHandlerBehaviourTest, StopSystemStopsTheWholeEffectOnlyInsideOne)
{
    PUParticleSystem3D* lone = PUParticleSystem3D::create();
    lone->startParticleSystem();
    // This system has no parent effect to stop, so the handler leaves it running.
    PUDoStopSystemEventHandler::create()->handle(lone, nullptr, DELTA);
    EXPECT_EQ(lone->getState(), ParticleSystem3D::State::RUNNING);

    PUParticleSystem3D* system =
        script(oneTechnique("observer OnCount { count_threshold greater_than 3\n"
                            "    handler DoStopSystem { } }",
                            8, 0.5f));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* t = technique(system);
    system->startParticleSystem();
    // The threshold is strict: the handler waits for a fourth live particle. The stop applies to
    // the effect and, through it, to the technique, whose live particles are allowed to finish.
    step(t, 4, DELTA);
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::STOP);
    EXPECT_EQ(t->getState(), ParticleSystem3D::State::STOP);
    EXPECT_GT(t->getAliveParticleCount(), 0) << "a stopped effect drains";
    // With no new emission and a life of 0.5 s the remaining particles run out, and only then is
    // the technique no longer prepared.
    step(t, 8, DELTA);
    EXPECT_EQ(t->getAliveParticleCount(), 0);
    EXPECT_FALSE(t->isPrepared()) << "drained, the technique stops for good";
}

TEST_F(PUEventHandlerBehaviourTest, EnableComponentSearchesTheSiblingTechniques)
{
    PUParticleSystem3D* system = script(TWO_TECHNIQUES);
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* first = technique(system, 0);
    PUParticleSystem3D* second = technique(system, 1);
    system->startParticleSystem();
    // Each row pairs a component with a function that reads its current state, so one loop can
    // check three unrelated kinds of component. The lambdas capture nothing, which is what lets
    // them convert to plain function pointers.
    struct Case
    {
        PUDoEnableComponentEventHandler::ComponentType type;
        const char* name;
        bool (*isEnabled)(PUParticleSystem3D* first, PUParticleSystem3D* second);
    };
    const Case cases[] = {
        {PUDoEnableComponentEventHandler::CT_EMITTER, "burst",
         [](PUParticleSystem3D*, PUParticleSystem3D* s) {
             return s->getEmitter("burst")->isEnabled();
         }},
        {PUDoEnableComponentEventHandler::CT_OBSERVER, "watcher",
         [](PUParticleSystem3D*, PUParticleSystem3D* s) {
             return s->getObserver("watcher")->isEnabled();
         }},
        {PUDoEnableComponentEventHandler::CT_TECHNIQUE, "second",
         [](PUParticleSystem3D*, PUParticleSystem3D* s) { return s->isEnabled(); }},
    };
    for (const Case& c : cases)
    {
        // The two calls that must change nothing come before the one that works, because the
        // component is not enabled again afterwards. Each row switches off a different component,
        // so an earlier row does not spoil a later one.
        PUDoEnableComponentEventHandler* handler = PUDoEnableComponentEventHandler::create();
        handler->setComponentType(c.type);
        handler->setComponentEnabled(false);
        handler->setComponentName("nowhere");
        handler->handle(first, nullptr, DELTA);
        EXPECT_TRUE(c.isEnabled(first, second)) << c.name << ": a name nobody has changes nothing";
        handler->setComponentName(c.name);
        // The name is right this time, but the new system has no parent, and the siblings are
        // reached through the parent.
        handler->handle(PUParticleSystem3D::create(), nullptr, DELTA);
        EXPECT_TRUE(c.isEnabled(first, second))
            << c.name << ": a system without parent finds no sibling";
        handler->handle(first, nullptr, DELTA);
        EXPECT_FALSE(c.isEnabled(first, second)) << c.name;
    }
}

TEST_F(PUEventHandlerBehaviourTest, DoAffectorRunsTheAffectorItFindsFirst)
{
    PUParticleSystem3D* system = script(TWO_TECHNIQUES);
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* first = technique(system, 0);
    PUParticleSystem3D* second = technique(system, 1);
    CountingAffector* inFirst = CountingAffector::create("boost");
    CountingAffector* inSecond = CountingAffector::create("boost");
    // Both affectors carry the same name, and the second is disabled, so one call checks the order
    // of the search as well as the handling of a disabled affector.
    inSecond->setEnabled(false);
    first->addAffector(inFirst);
    second->addAffector(inSecond);
    system->startParticleSystem();

    PUDoAffectorEventHandler* handler = PUDoAffectorEventHandler::create();
    handler->setAffectorName("boost");
    // With this on, one event for a particle runs the pre step, the particle step and the post
    // step once each.
    handler->setPrePost(true);
    PUParticle3D particle;
    // Its own system first, though the first technique comes first among the siblings.
    handler->handle(second, &particle, DELTA);
    EXPECT_EQ(inSecond->pre, 1);
    EXPECT_EQ(inSecond->perParticle, 1) << "a disabled affector still runs for the handler";
    EXPECT_EQ(inSecond->post, 1);
    // Without a particle the pre and post steps still run, taking both counters to 2 while the
    // particle counter stays at 1.
    handler->handle(second, nullptr, DELTA);
    EXPECT_EQ(inSecond->pre, 2);
    EXPECT_EQ(inSecond->perParticle, 1) << "a system-wide event runs only the pre and post steps";
    // The first technique holds an affector of the same name, which must stay untouched because
    // the search ended in the handler's own system.
    EXPECT_EQ(inFirst->pre + inFirst->perParticle + inFirst->post, 0);

    // Through a script: once per event on top of the system's own calls.
    PUParticleSystem3D* scripted = script(oneTechnique(
        "observer OnEmission { handler DoAffector { force_affector boost\n pre_post true } }"));
    ASSERT_NE(scripted, nullptr);
    CountingAffector* boost = CountingAffector::create("boost");
    // The affector joins after the script was built, so the handler has to find it by name when
    // the event happens.
    technique(scripted)->addAffector(boost);
    scripted->startParticleSystem();
    step(technique(scripted), 3, DELTA);
    // Three updates, one emission each: three own calls and three from the handler.
    EXPECT_EQ(boost->pre, 6);
    EXPECT_EQ(boost->post, 6);
    // The system passes each live particle to the affector in each update. The first is seen three
    // times, the second twice and the third once, which makes 6; the handler adds one call per
    // emission, for a total of 9.
    EXPECT_EQ(boost->perParticle, 3 + 2 + 1 + 3);
}

// Neither emitter produces anything on its own, so the live counts come from forced emission
// alone. The spray's particle moves up and dies after 0.25 s, and its end forces three puffs in
// the other technique. The puffs stand still and live 9 s, so they are still there to be counted.
const char* const PLACEMENT = R"(system s
{
    technique dying
    {
        emitter Point spray { emission_rate 0
            time_to_live 0.25
            velocity 8
            direction 0 1 0 }
        observer OnExpire
        {
            handler DoPlacementParticle { force_emitter puff
                number_of_particles 3 }
        }
    }
    technique puffs
    {
        emitter Point puff { emission_rate 0
            velocity 0
            time_to_live 9 }
    }
}
)";

TEST_F(PUEventHandlerBehaviourTest, PlacementEmitsWhereTheHandledParticleWas)
{
    PUParticleSystem3D* system = script(PLACEMENT);
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* dying = technique(system, 0);
    PUParticleSystem3D* puffs = technique(system, 1);
    system->startParticleSystem();
    dying->update(DELTA);
    puffs->update(DELTA);
    // Particles the emitter emits on its own keep their own place.
    puffs->forceEmission(puffs->getEmitter("puff"), 1);
    ASSERT_EQ(puffs->getAliveParticleCount(), 1);
    // Read before the handler has acted, to show later that a forced placement leaves an existing
    // particle where it was.
    const Vec3 ownPlace =
        static_cast<PUParticle3D*>(puffs->getParticlePool().getActiveList().front())->position;

    dying->forceEmission(dying->getEmitter("spray"), 1);
    Vec3 lastPlace;
    // The limit of four updates ends the loop even if the particle does not die, and the assertion
    // after it then reports that.
    for (int update = 0; update < 4 && dying->getAliveParticleCount() > 0; ++update)
    {
        // The place has to be read before each update, since the particle is no longer in the list
        // after the update that ends it.
        lastPlace =
            static_cast<PUParticle3D*>(dying->getParticlePool().getActiveList().front())->position;
        dying->update(DELTA);
    }
    ASSERT_EQ(dying->getAliveParticleCount(), 0);
    ASSERT_GT(lastPlace.y, 0.0f) << "the particle moved before it died";
    // One puff of the emitter's own plus the three from the handler. The puffs technique is not
    // updated in between, so the new particles are still exactly where they were placed.
    ASSERT_EQ(puffs->getAliveParticleCount(), 1 + 3);
    const auto& live = puffs->getParticlePool().getActiveList();
    EXPECT_EQ(static_cast<PUParticle3D*>(live.front())->position, ownPlace);
    // Starts at the second entry, because the front one is the emitter's own puff, checked above.
    for (auto it = std::next(live.begin()); it != live.end(); ++it)
    {
        auto* particle = static_cast<PUParticle3D*>(*it);
        EXPECT_EQ(particle->position, lastPlace);
        EXPECT_EQ(particle->startPosition, lastPlace);
        EXPECT_FLOAT_EQ(particle->totalTimeToLive, 9.0f) << "other values come from the emitter";
    }
    // A system-wide event has no place to emit at.
    auto* handler = static_cast<PUDoPlacementParticleEventHandler*>(
        dying->getObservers().at(0)->getEventHandlers().at(0));
    // With no particle nothing is emitted and the count stays at 4, but the system found by the
    // earlier event is still remembered.
    handler->handle(dying, nullptr, DELTA);
    EXPECT_EQ(puffs->getAliveParticleCount(), 4);
    EXPECT_EQ(handler->getFoundSystem(), puffs);
}

TEST_F(PUEventHandlerBehaviourTest, PlacementInheritsWhatItsFlagsPick)
{
    PUPointEmitter* emitter = nullptr;
    PUParticleSystem3D* t = pointTechnique(0, &emitter);
    // The handler searches by name, starting with the system it is given, so renaming this emitter
    // is enough and no sibling technique is needed.
    emitter->setName("puff");
    t->startParticleSystem();
    t->update(DELTA);
    PUParticle3D base;
    // A value that can be refused must differ from what the emitter gives by itself. For an
    // emitter-kind source the checks on orientation, texture, colour and size have to come out
    // false, and an equal value would hide that.
    base.position = Vec3(1, 2, 3);
    base.direction = Vec3(0, 5, 0);
    base.startSpeed = 5;
    base.orientation = Quaternion(0, 0, 1, 0);
    base.timeToLive = 0.7f;
    base.totalTimeToLive = 2.0f;
    base.mass = 3.0f;
    base.textureCoordIndex = 5;
    base.color = Vec4(1, 0, 0, 1);
    base.setDimensions(7, 8, 9);

    using Flag = bool PUDoPlacementParticleEventHandler::*;
    // The flag is a pointer to a bool member, so each row can switch on one handler field and name
    // the check that goes with it.
    struct Case
    {
        Flag flag;
        const char* name;
        bool (*inherited)(const PUParticle3D& particle);
    };
    const Case cases[] = {
        {&PUDoPlacementParticleEventHandler::inheritPosition, "position",
         [](const PUParticle3D& p) {
             return p.position == Vec3(1, 2, 3) && p.startPosition == Vec3(1, 2, 3);
         }},
        {&PUDoPlacementParticleEventHandler::inheritDirection, "direction",
         [](const PUParticle3D& p) { return p.direction == Vec3(0, 5, 0) && p.startSpeed == 5; }},
        {&PUDoPlacementParticleEventHandler::inheritOrientation, "orientation",
         [](const PUParticle3D& p) { return p.orientation == Quaternion(0, 0, 1, 0); }},
        {&PUDoPlacementParticleEventHandler::inheritTimeToLive, "time to live",
         [](const PUParticle3D& p) { return p.timeToLive == 0.7f && p.totalTimeToLive == 2.0f; }},
        {&PUDoPlacementParticleEventHandler::inheritMass, "mass",
         [](const PUParticle3D& p) { return p.mass == 3.0f; }},
        {&PUDoPlacementParticleEventHandler::inheritTextureCoordinate, "texture coordinate",
         [](const PUParticle3D& p) { return p.textureCoordIndex == 5; }},
        {&PUDoPlacementParticleEventHandler::inheritColour, "colour",
         [](const PUParticle3D& p) { return p.color == Vec4(1, 0, 0, 1); }},
        {&PUDoPlacementParticleEventHandler::inheritWidth, "width",
         [](const PUParticle3D& p) { return p.width == 7; }},
        {&PUDoPlacementParticleEventHandler::inheritHeight, "height",
         [](const PUParticle3D& p) { return p.height == 8; }},
        {&PUDoPlacementParticleEventHandler::inheritDepth, "depth",
         [](const PUParticle3D& p) { return p.depth == 9; }},
    };
    // Runs parallel to the table above by index, so a new row there needs an entry here at the
    // same place. The entries that are true, orientation, texture coordinate, colour, width,
    // height and depth, pass on only from a visual particle.
    const bool visualOnly[] = {false, false, true, false, false, true, true, true, true, true};
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        const Case& c = cases[index];
        for (PUParticle3D::Kind kind : {PUParticle3D::PT_VISUAL, PUParticle3D::PT_EMITTER})
        {
            base.kind = kind;
            PUDoPlacementParticleEventHandler* handler =
                PUDoPlacementParticleEventHandler::create();
            handler->setForceEmitterName("puff");
            // Position is switched off first and the row's flag switched on second. The order
            // matters for the first row, whose flag is the position itself and would otherwise end
            // up off.
            handler->inheritPosition = false;
            handler->*(c.flag) = true;
            // Clearing leaves the new particle as the only one, so the front of the list is the
            // one just made.
            t->clearAllParticles();
            handler->handle(t, &base, DELTA);
            ASSERT_EQ(t->getAliveParticleCount(), 1);
            const auto& made =
                *static_cast<PUParticle3D*>(t->getParticlePool().getActiveList().front());
            // Position, direction, time to live and mass are inherited from either kind; the
            // visual-only ones need a visual source.
            const bool expected = kind == PUParticle3D::PT_VISUAL || !visualOnly[index];
            EXPECT_EQ(c.inherited(made), expected) << c.name << " from a particle of kind " << kind;
        }
    }
}

TEST_F(PUEventHandlerBehaviourTest, ClonedTechniquesCopyObserversAndHandlers)
{
    PUParticleSystem3D* system = script(oneTechnique(
        "observer OnCount counting { count_threshold greater_than 4\n observe_interval 0.25\n"
        "    handler DoScale shrink { scale_fraction 0.5\n scale_type velocity }\n"
        "    handler DoPlacementParticle { force_emitter e\n number_of_particles 2\n inherit_mass "
        "true } }"));
    ASSERT_NE(system, nullptr);
    PUParticleSystem3D* copy = technique(system)->clone();
    ASSERT_EQ(copy->getObservers().size(), 1u);
    // The cast checks the class of the copy and the type string checks the name recorded in it; a
    // copy could keep one and lose the other.
    auto* observer = dynamic_cast<PUOnCountObserver*>(copy->getObservers()[0]);
    ASSERT_NE(observer, nullptr);
    EXPECT_EQ(observer->getObserverType(), "OnCount");
    EXPECT_EQ(observer->getName(), "counting");
    EXPECT_EQ(observer->getCompare(), PUObserver::CO_GREATER_THAN);
    EXPECT_EQ(observer->getThreshold(), 4u);
    EXPECT_EQ(observer->getObserverInterval(), 0.25f);
    // The copied observer must point to the new technique. A link to the original would make it
    // act on, or outlive, the wrong system.
    EXPECT_EQ(observer->getParticleSystem(), copy);
    ASSERT_EQ(observer->getEventHandlers().size(), 2u);
    auto* scale = dynamic_cast<PUDoScaleEventHandler*>(observer->getEventHandlers()[0]);
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->getName(), "shrink");
    EXPECT_EQ(scale->getEventHandlerType(), "DoScale");
    EXPECT_EQ(scale->getScaleFraction(), 0.5f);
    EXPECT_EQ(scale->getScaleType(), PUDoScaleEventHandler::ST_VELOCITY);
    // Handlers are linked to the copied observer in the same way, not to the one they were copied
    // from.
    EXPECT_EQ(scale->getParentObserver(), observer);
    auto* placement =
        dynamic_cast<PUDoPlacementParticleEventHandler*>(observer->getEventHandlers()[1]);
    ASSERT_NE(placement, nullptr);
    EXPECT_EQ(placement->getNumberOfParticles(), 2u);
    EXPECT_TRUE(placement->inheritMass);
    EXPECT_EQ(placement->getFoundSystem(), nullptr) << "a copy looks its emitter up again";
    // And a copy of the copy is still of the same types.
    PUParticleSystem3D* again = copy->clone();
    // Copying a copy shows that the first clone carried over all that a further clone needs,
    // including the type string and the parent link.
    ASSERT_EQ(again->getObservers().size(), 1u);
    EXPECT_EQ(again->getObservers()[0]->getEventHandlers().size(), 2u);
    EXPECT_NE(again->getObservers()[0]->getEventHandlers()[0]->getParentObserver(), nullptr);
    EXPECT_EQ(again->getObservers()[0]->getEventHandlers()[0]->getEventHandlerType(), "DoScale");
}

TEST_F(PUEventHandlerBehaviourTest, HandlerKeywords)
{
    PUParticleSystem3D* system = script(oneTechnique(
        "observer OnTime o {\n"
        "    handler DoEnableComponent a { enable_component affector_component grow }\n"
        "    handler DoEnableComponent b { enable_component technique_component other false }\n"
        "    handler DoScale c { scale_type sideways\n scale_fraction 0.3 }\n"
        "    handler DoNothing d { }\n"
        "    handler { }\n"
        "}"));
    ASSERT_NE(system, nullptr);
    const auto& handlers = technique(system)->getObservers().at(0)->getEventHandlers();
    // Five handler blocks give three handlers: the unknown type and the block without a type are
    // left out, and the ones before them keep their order.
    ASSERT_EQ(handlers.size(), 3u);
    auto* a = static_cast<PUDoEnableComponentEventHandler*>(handlers[0]);
    EXPECT_EQ(a->getComponentType(), PUDoEnableComponentEventHandler::CT_EMITTER)
        << "two values change nothing";
    EXPECT_EQ(a->getComponentName(), "");
    EXPECT_TRUE(a->isComponentEnabled());
    auto* b = static_cast<PUDoEnableComponentEventHandler*>(handlers[1]);
    // Three values, kind, name and on or off, are what this keyword needs, so this line is taken
    // while the two-value line above left the handler as created.
    EXPECT_EQ(b->getComponentType(), PUDoEnableComponentEventHandler::CT_TECHNIQUE);
    EXPECT_EQ(b->getComponentName(), "other");
    EXPECT_FALSE(b->isComponentEnabled());
    auto* c = static_cast<PUDoScaleEventHandler*>(handlers[2]);
    // The unknown scale type keeps the type the handler was created with, and the fraction on the
    // following line is still read.
    EXPECT_EQ(c->getScaleType(), PUDoScaleEventHandler::ST_TIME_TO_LIVE);
    EXPECT_FLOAT_EQ(c->getScaleFraction(), 0.3f);
    EXPECT_EQ(c->getName(), "c");
}

TEST_F(PUEventHandlerBehaviourTest, AHandlerUnderAnAliasNeverReachesTheSystem)
{
    // A top-level alias becomes the effect's system; the handler inside it must not be added to it.
    PUParticleSystem3D* system = script(test::PARTICLE_ALIAS_HANDLER_SAMPLE);
    ASSERT_NE(system, nullptr);
    system->startParticleSystem();
    for (int update = 0; update < 60; ++update)
    {
        system->update(DELTA);
        technique(system)->update(DELTA);
    }
    // The block under the alias does not end up in the technique's observer either, so that
    // observer runs without handlers.
    EXPECT_TRUE(technique(system)->getObservers().at(0)->getEventHandlers().empty());

    // Named "observer" inside the technique, the same handler runs.
    PUParticleSystem3D* fixed =
        script(oneTechnique("observer OnTime { handler DoScale { scale_fraction 0.5 } }"));
    ASSERT_NE(fixed, nullptr);
    PUParticleSystem3D* t = technique(fixed);
    ASSERT_EQ(t->getObservers().at(0)->getEventHandlers().size(), 1u);
    fixed->startParticleSystem();
    step(t, 3, DELTA);
    auto* oldest = static_cast<PUParticle3D*>(t->getParticlePool().getActiveList().front());
    // The first particle is emitted in the first of three updates and ages in the other two.
    // Ageing alone would leave it 10 - 2 * DELTA, so a value strictly below that comes from the
    // scaling.
    EXPECT_LT(oldest->timeToLive, 10.0f - 2 * DELTA) << "scaled down by the handler";
}

TEST_F(PUEventHandlerBehaviourTest, APlacementHandlerOutlivesNoSystemItListensTo)
{
    // Destroy the two techniques in both orders, then run a new effect: no freed handler or system
    // may be reached (AddressSanitizer watches).
    for (bool dyingFirst : {true, false})
    {
        PUParticleSystem3D* system = script(PLACEMENT);
        ASSERT_NE(system, nullptr);
        // The test's own reference keeps the effect alive when the autorelease pool is cleared
        // below; the release at the end of the pass matches it.
        system->retain();
        PUParticleSystem3D* dying = technique(system, 0);
        PUParticleSystem3D* puffs = technique(system, 1);
        system->startParticleSystem();
        step(dying, 1, DELTA);
        step(puffs, 1, DELTA);
        // These particles expire within the four steps, which makes the handler look up the puffs
        // technique and remember it before either technique is removed.
        dying->forceEmission(dying->getEmitter("spray"), 2);
        step(dying, 4, DELTA);
        step(puffs, 1, DELTA);
        ASSERT_GT(puffs->getAliveParticleCount(), 0) << "the handler found its emitter";
        // Pending autoreleased references could keep a removed technique alive. Clearing the pool
        // first lets the removal destroy it here, so that a pointer left behind would be caught by
        // the steps that follow.
        PoolManager::getInstance()->getCurrentPool()->clear();
        system->removeChild(dyingFirst ? dying : puffs);
        if (!dyingFirst)
        {
            // The handler survives and the system it remembered is gone, so a further expiry makes
            // it search again.
            dying->forceEmission(dying->getEmitter("spray"), 1);
            step(dying, 4, DELTA);
        }
        else
        {
            // The reverse case: the emitter's technique survives its listener and must emit
            // without calling back to it.
            puffs->forceEmission(puffs->getEmitter("puff"), 2);
            step(puffs, 2, DELTA);
        }
        system->removeAllChildren();
        system->release();

        // A fresh effect may be given memory the old one had, which would bring a stale pointer to
        // light. One expired spray particle must again give exactly three puffs.
        PUParticleSystem3D* next = script(PLACEMENT);
        ASSERT_NE(next, nullptr);
        next->startParticleSystem();
        step(technique(next, 0), 1, DELTA);
        step(technique(next, 1), 1, DELTA);
        technique(next, 0)->forceEmission(technique(next, 0)->getEmitter("spray"), 1);
        step(technique(next, 0), 4, DELTA);
        step(technique(next, 1), 4, DELTA);
        EXPECT_EQ(technique(next, 1)->getAliveParticleCount(), 3);
    }
}

TEST_F(PUEventHandlerBehaviourTest, EveryObserverAndHandlerRunsTogether)
{
    // Each kind at once over two techniques, restarted and run again: a run that must stay clean
    // under a memory checker.
    PUParticleSystem3D* system = script(test::PARTICLE_OBSERVER_SAMPLE);
    ASSERT_NE(system, nullptr);
    ASSERT_EQ(technique(system, 0)->getObservers().size(), 11u);
    // The second round starts the effect again after the first has run, so state left over from it
    // is exercised too.
    for (int round = 0; round < 2; ++round)
    {
        system->startParticleSystem();
        for (int update = 0; update < 40; ++update)
        {
            // The techniques are updated directly, as children of the effect. The cast relies on
            // each child being a particle system, and 40 steps of 0.05 s make 2 s per round.
            for (Node* child : system->getChildren())
                static_cast<PUParticleSystem3D*>(child)->update(0.05f);
        }
    }
    // The spray is switched off after its sixth particle; once they are gone the effect stops.
    EXPECT_FALSE(technique(system, 0)->getEmitter("spray")->isEnabled());
    EXPECT_EQ(system->getState(), ParticleSystem3D::State::STOP);
}

} // namespace
} // namespace kite
