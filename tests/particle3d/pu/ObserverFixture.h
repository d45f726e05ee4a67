#pragma once

#include "kite/particle3d/pu/PUEventHandler.h"
#include "kite/particle3d/pu/PUObserver.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"

#include <vector>

namespace kite::test {

// The step of every observer test: a binary fraction, so emission rates and ages add up exactly.
constexpr float DELTA = 0.125f;

// Records every call an observer makes to it: the particle (null for a system-wide event), the
// system and the time the system had run when called.
class RecordingHandler : public PUEventHandler
{
public:
    static RecordingHandler* create()
    {
        auto* handler = new RecordingHandler();
        handler->autorelease();
        return handler;
    }
    void handle(PUParticleSystem3D* system, PUParticle3D* particle, float) override
    {
        particles.push_back(particle);
        systems.push_back(system);
        times.push_back(system ? system->getTimeElapsedSinceStart() : -1.0f);
    }
    size_t calls() const { return particles.size(); }

    std::vector<PUParticle3D*> particles;
    std::vector<PUParticleSystem3D*> systems;
    std::vector<float> times;
};

// Effects are compiled once per file name: each script here gets a name of its own.
class ObserverEffectTest : public ParticleEffectTest
{
protected:
    PUParticleSystem3D* script(const std::string& text)
    {
        static int scripts = 0;
        return effect(text, "observed-" + std::to_string(++scripts) + ".pu");
    }
};

// The first observer of a technique, with a recording handler added to it.
inline RecordingHandler* recordObserver(PUParticleSystem3D* technique, size_t index = 0)
{
    RecordingHandler* handler = RecordingHandler::create();
    technique->getObservers().at(index)->addEventHandler(handler);
    return handler;
}

// A system effect of one technique "t" around `body`, emitting one still particle per update of 0.125 s
// that lives `timeToLive` seconds.
inline std::string oneTechnique(const std::string& body, float emissionRate = 8,
                                float timeToLive = 10)
{
    return "system s\n{\n    technique t\n    {\n        emitter Point e\n        {\n            "
           "emission_rate "
           + std::to_string(emissionRate) + "\n            time_to_live "
           + std::to_string(timeToLive) + "\n            velocity 0\n        }\n" + body
           + "\n    }\n}\n";
}

} // namespace kite::test
