#pragma once

#include "kite/particle3d/pu/PUAffector.h"
#include "tests/particle3d/pu/ParticleEffectFixture.h"

#include <cmath>
#include <string>

namespace kite::test {

// Affectors read from a one-technique script through the real translators, then run by hand on
// particles of the test's own with fixed steps.
class AffectorTest : public ParticleEffectTest
{
protected:
    // The first affector of a technique whose script holds `affector <type> { <body> }`; null
    // when the block builds none.
    template <class Affector = PUAffector>
    Affector* affectorFromScript(const std::string& type, const std::string& body)
    {
        system = effect("system s\n{\ntechnique t\n{\naffector " + type + " a\n{\n" + body
                            + "\n}\n}\n}\n",
                        nextScriptName());
        if (!system)
            return nullptr;
        PUParticleSystem3D* tech = technique(system);
        if (tech->getAffectors().empty())
            return nullptr;
        return dynamic_cast<Affector*>(tech->getAffectors().front());
    }

    // As `affectorFromScript`, in a started technique that already holds live particles.
    template <class Affector = PUAffector>
    Affector* liveAffectorFromScript(const std::string& type, const std::string& body)
    {
        system =
            effect("system s\n{\ntechnique t\n{\nemitter Point\n{\nemission_rate 100\n}\naffector "
                       + type + " a\n{\n" + body + "\n}\n}\n}\n",
                   nextScriptName());
        if (!system)
            return nullptr;
        system->startParticleSystem();
        technique(system)->update(0.1f);
        const auto& affectors = technique(system)->getAffectors();
        return affectors.empty() ? nullptr : dynamic_cast<Affector*>(affectors.front());
    }

    // One update of `affector` on `particles` (first one first), as the system drives it.
    static void run(PUAffector* affector, std::initializer_list<PUParticle3D*> particles,
                    float delta)
    {
        affector->preUpdateAffector(delta);
        bool first = true;
        for (PUParticle3D* particle : particles)
        {
            affector->process(particle, delta, first);
            first = false;
        }
        affector->postUpdateAffector(delta);
    }

    static void expectNear(const Vec3& actual, const Vec3& expected, const std::string& what = "")
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
    }

    static void expectNear(const Vec4& actual, const Vec4& expected, const std::string& what = "")
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
        EXPECT_NEAR(actual.w, expected.w, 1e-5f) << what;
    }

    PUParticleSystem3D* system = nullptr;

private:
    // Compiled scripts are kept by file name, so each script gets a name of its own.
    std::string nextScriptName() { return "affector-" + std::to_string(++_scripts) + ".pu"; }

    int _scripts = 0;
};

} // namespace kite::test
