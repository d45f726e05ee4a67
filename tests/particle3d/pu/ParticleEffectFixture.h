#pragma once

#include "kite/particle3d/pu/PUDynamicAttributeFixed.h"
#include "kite/particle3d/pu/PUEmitterManager.h"
#include "kite/particle3d/pu/PUListener.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUPointEmitter.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/RandomEngine.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kite::test {

// A fixed dynamic attribute of that value, owned by whoever takes it.
inline PUDynamicAttribute* fixedValue(float value)
{
    auto* attribute = new PUDynamicAttributeFixed();
    attribute->setValue(value);
    return attribute;
}

// Counts what a system tells its listeners.
class CountingListener : public PUListener
{
public:
    void particleEmitted(PUParticleSystem3D*, PUParticle3D* particle) override
    {
        emitted.push_back(particle);
    }
    void particleExpired(PUParticleSystem3D*, PUParticle3D* particle) override
    {
        expired.push_back(particle);
    }
    std::vector<PUParticle3D*> emitted;
    std::vector<PUParticle3D*> expired;
};

// Scripted effects run with fixed steps, seeded generators and files in a folder of their own laid out
// as fx/scripts and fx/materials. Systems made here are autoreleased and go when the test ends.
class ParticleEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::srand(7);
        randomEngine().seed(7);
        static int folders = 0;
        root = temporaryPath("fx-" + std::to_string(++folders));
        mkdir(root.c_str(), 0755);
        mkdir((root + "/fx").c_str(), 0755);
        mkdir((root + "/fx/scripts").c_str(), 0755);
        mkdir((root + "/fx/materials").c_str(), 0755);
    }

    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    std::string writeFile(const std::string& relative, const std::string& text)
    {
        const std::string path = root + "/fx/" + relative;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // The effect of a script written to fx/scripts/`name`.
    PUParticleSystem3D* effect(const std::string& text, const std::string& name = "effect.pu")
    {
        return PUParticleSystem3D::create(writeFile("scripts/" + name, text));
    }

    static PUParticleSystem3D* technique(PUParticleSystem3D* system, size_t index = 0)
    {
        return static_cast<PUParticleSystem3D*>(system->getChildren().at(index));
    }

    // A technique of its own with one point emitter of that rate, emitting straight up at speed 10.
    static PUParticleSystem3D* pointTechnique(float rate, PUPointEmitter** emitterOut = nullptr)
    {
        PUParticleSystem3D* system = PUParticleSystem3D::create();
        PUPointEmitter* emitter = PUPointEmitter::create();
        emitter->setEmitterType("Point");
        emitter->setDynEmissionRate(fixedValue(rate));
        emitter->setDynAngle(fixedValue(0));
        emitter->setDynVelocity(fixedValue(10));
        system->addEmitter(emitter);
        if (emitterOut)
            *emitterOut = emitter;
        return system;
    }

    static void step(PUParticleSystem3D* system, int steps, float delta = 0.1f)
    {
        for (int i = 0; i < steps; ++i)
            system->update(delta);
    }

    std::string root;
};

} // namespace kite::test
