/*
 * Builds particle emitters from document records. createNodeInstance makes the emitter, and each
 * apply method then matches the property's name and calls the fitting setter on it. Floats with a
 * variance go through a table of setter pairs instead of a chain of comparisons. Names that match
 * nothing go to the base handler for points, floats and integers, and straight to the log for the
 * other types.
 */
#include "kite/editor-support/scene-builder/ParticleSystemQuadLoader.h"

#include "kite/particles/ParticleSystemQuad.h"

#include <string>

namespace scenebuilder {

namespace {

using Setter = void (kite::ParticleSystem::*)(float);

// The value and variance setters of each float-with-variance property.
struct VarianceSetters
{
    // Must equal the property name in the document character for character, as named compares it
    // exactly.
    const char* name;
    // A pointer to a member function holds no object; the emitter is supplied at the call with the
    // ->* operator.
    Setter value;
    Setter variance;
};

// A further property of this kind needs only a row here. Both setters must take a single float,
// and the value setter comes before the variance setter; swapped, they would still compile.
const VarianceSetters kVarianceSetters[] = {
    {"life", &kite::ParticleSystem::setLife, &kite::ParticleSystem::setLifeVar},
    {"startSize", &kite::ParticleSystem::setStartSize, &kite::ParticleSystem::setStartSizeVar},
    {"endSize", &kite::ParticleSystem::setEndSize, &kite::ParticleSystem::setEndSizeVar},
    {"startSpin", &kite::ParticleSystem::setStartSpin, &kite::ParticleSystem::setStartSpinVar},
    {"endSpin", &kite::ParticleSystem::setEndSpin, &kite::ParticleSystem::setEndSpinVar},
    {"angle", &kite::ParticleSystem::setAngle, &kite::ParticleSystem::setAngleVar},
    {"speed", &kite::ParticleSystem::setSpeed, &kite::ParticleSystem::setSpeedVar},
    {"tangentialAccel", &kite::ParticleSystem::setTangentialAccel,
     &kite::ParticleSystem::setTangentialAccelVar},
    {"radialAccel", &kite::ParticleSystem::setRadialAccel,
     &kite::ParticleSystem::setRadialAccelVar},
    {"startRadius", &kite::ParticleSystem::setStartRadius,
     &kite::ParticleSystem::setStartRadiusVar},
    {"endRadius", &kite::ParticleSystem::setEndRadius, &kite::ParticleSystem::setEndRadiusVar},
    {"rotatePerSecond", &kite::ParticleSystem::setRotatePerSecond,
     &kite::ParticleSystem::setRotatePerSecondVar},
};

// The cast is not checked at run time. It holds because the nodes given to these handlers come
// from createNodeInstance below, which makes a ParticleSystemQuad. The setters used here belong to
// the base ParticleSystem, so that is the type cast to.
kite::ParticleSystem* particlesOf(kite::Node* node)
{
    return static_cast<kite::ParticleSystem*>(node);
}

} // namespace

ParticleSystemQuadLoader* ParticleSystemQuadLoader::create()
{
    return makeLoader<ParticleSystemQuadLoader>();
}

kite::Node* ParticleSystemQuadLoader::createNodeInstance(kite::Node*, SBReader*)
{
    // Parent and reader stay unnamed because the emitter is made without them; its settings follow
    // property by property.
    return kite::ParticleSystemQuad::create();
}

void ParticleSystemQuadLoader::applyChoiceProperty(kite::Node* node, kite::Node*, const char* name,
                                                   int value, SBReader*)
{
    // The number from the document is cast to the enum as it is, so it has to equal the value of
    // one of the EmitterMode enumerators.
    if (named(name, "emitterMode"))
        particlesOf(node)->setEmitterMode(static_cast<kite::ParticleSystem::EmitterMode>(value));
    else
        logUnexpectedProperty(name);
}

void ParticleSystemQuadLoader::applyPointProperty(kite::Node* node, kite::Node* parent,
                                                  const char* name, const kite::Vec2& point,
                                                  SBReader* reader)
{
    // Both names carry an x and a y, which is why they arrive as points and not through the
    // variance table.
    if (named(name, "posVar"))
        particlesOf(node)->setPosVar(point);
    else if (named(name, "gravity"))
        particlesOf(node)->setGravity(point);
    else
        NodeLoader::applyPointProperty(node, parent, name, point, reader);
}

// Only floats without a variance come here. A float that has one, such as "life", is a different
// property type and reaches applyFloatVarianceProperty.
void ParticleSystemQuadLoader::applyFloatProperty(kite::Node* node, kite::Node* parent,
                                                  const char* name, float value, SBReader* reader)
{
    if (named(name, "emissionRate"))
        particlesOf(node)->setEmissionRate(value);
    else if (named(name, "duration"))
        particlesOf(node)->setDuration(value);
    else
        NodeLoader::applyFloatProperty(node, parent, name, value, reader);
}

void ParticleSystemQuadLoader::applyIntegerProperty(kite::Node* node, kite::Node* parent,
                                                    const char* name, int value, SBReader* reader)
{
    if (named(name, "totalParticles"))
        particlesOf(node)->setTotalParticles(value);
    else
        NodeLoader::applyIntegerProperty(node, parent, name, value, reader);
}

void ParticleSystemQuadLoader::applyFloatVarianceProperty(kite::Node* node, kite::Node*,
                                                          const char* name,
                                                          const kite::Vec2& valueAndVariance,
                                                          SBReader*)
{
    // Searches the rows from the top. For "speed" with (60, 20) the first six rows fail and the
    // seventh calls setSpeed(60), then setSpeedVar(20).
    for (const auto& setters : kVarianceSetters)
        if (named(name, setters.name))
        {
            (particlesOf(node)->*setters.value)(valueAndVariance.x);
            (particlesOf(node)->*setters.variance)(valueAndVariance.y);
            // Leaving here keeps the log call below for names that matched no row.
            return;
        }
    logUnexpectedProperty(name);
}

void ParticleSystemQuadLoader::applyColorVarianceProperty(kite::Node* node, kite::Node*,
                                                          const char* name,
                                                          const kite::Color4F& color,
                                                          const kite::Color4F& variance, SBReader*)
{
    // Sets color and variance together, since one property carries both; setting only one would
    // leave the other at its earlier value.
    if (named(name, "startColor"))
    {
        particlesOf(node)->setStartColor(color);
        particlesOf(node)->setStartColorVar(variance);
    }
    else if (named(name, "endColor"))
    {
        particlesOf(node)->setEndColor(color);
        particlesOf(node)->setEndColorVar(variance);
    }
    else
        logUnexpectedProperty(name);
}

void ParticleSystemQuadLoader::applyBlendFuncProperty(kite::Node* node, kite::Node*,
                                                      const char* name,
                                                      const kite::BlendFunc& blendFunc, SBReader*)
{
    if (named(name, "blendFunc"))
        particlesOf(node)->setBlendFunc(blendFunc);
    else
        logUnexpectedProperty(name);
}

void ParticleSystemQuadLoader::applyTextureProperty(kite::Node* node, kite::Node*, const char* name,
                                                    kite::Texture2D* texture, SBReader*)
{
    // Tests for the wrong name first, so that the two steps below run for "texture" alone.
    if (!named(name, "texture"))
    {
        logUnexpectedProperty(name);
        return;
    }
    // Also runs for a null texture, which is passed on as it is.
    particlesOf(node)->setTexture(texture);
    // Additive blending is switched on only when there is a texture, and after it has been set.
    // With null the blend settings are not touched here.
    if (texture)
        particlesOf(node)->setBlendAdditive(true);
}

} // namespace scenebuilder
