// Particle and material scripts: the input compiled as a script file, its objects translated into
// materials and into a particle system, which is started and stepped, and every object read as a
// dynamic attribute, whose value is then taken at a few inputs.
#include "fuzz/FuzzScratchFile.h"
#include "kite/particle3d/pu/PUDynamicAttribute.h"
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"

#include <cstdint>

namespace {

void readAttributes(kite::PUScriptCompiler* compiler, const kite::PUAbstractNodeList& nodes)
{
    for (kite::PUAbstractNode* node : nodes)
    {
        if (node->type != kite::ANT_OBJECT)
            continue;
        kite::PUDynamicAttributeTranslator translator;
        translator.translate(compiler, node);
        kite::PUDynamicAttribute* attribute = translator.getDynamicAttribute();
        kite::PUDynamicAttribute* copy = attribute->clone();
        for (float x : {-1.0f, 0.0f, 0.5f, 1.0f, 1e30f})
        {
            attribute->getValue(x);
            copy->getValue(x);
        }
        copy->release();
        attribute->release();
        node->context = nullptr;
        readAttributes(compiler, static_cast<kite::PUObjectAbstractNode*>(node)->children);
    }
}

// Translates the nodes into an effect and steps every technique of it.
void runEffect(const kite::PUAbstractNodeList* nodes)
{
    kite::PUParticleSystem3D* system = kite::PUParticleSystem3D::create();
    kite::PUTranslateManager::Instance()->translateParticleSystem(system, nodes);
    system->startParticleSystem();
    for (int step = 0; step < 10; ++step)
    {
        for (kite::Node* child : system->getChildren())
            static_cast<kite::PUParticleSystem3D*>(child)->update(0.1f);
    }
    system->stopParticleSystem();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static kite::fuzz::FuzzScratchFile file(".pu");
    // A compiler per input: the process-wide one would keep the first input under the file's name.
    kite::PUScriptCompiler compiler;
    bool isFirstCompile = false;
    const kite::PUAbstractNodeList* nodes = compiler.compile(file.write(data, size), isFirstCompile);
    if (nodes)
    {
        kite::PUMaterialCache materials;
        kite::PUTranslateManager::Instance()->translateMaterialSystem(&materials, nodes);
        runEffect(nodes);
        readAttributes(&compiler, *nodes);
        for (kite::PUAbstractNode* node : *nodes)
            delete node->clone();
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    return 0;
}
