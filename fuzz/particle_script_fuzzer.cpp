// Particle and material scripts: the input compiled as a script file, its objects translated into
// materials and into a particle system, which is started, stepped and drawn twice through a
// perspective camera on the headless GL view, and every object read as a dynamic attribute, whose
// value is then taken at a few inputs.
#include "fuzz/FuzzHeadlessView.h"
#include "fuzz/FuzzScratchFile.h"
#include "kite/particle3d/pu/PUDynamicAttribute.h"
#include "kite/particle3d/pu/PUDynamicAttributeTranslator.h"
#include "kite/particle3d/pu/PUMaterialCache.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUParticleSystem3D.h"
#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/render/FrameState.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Camera.h"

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

// Draws every technique of the effect through a camera 50 units in front of the origin.
void drawEffect(kite::PUParticleSystem3D* system)
{
    kite::Renderer& renderer = kite::fuzz::headlessRenderer();
    kite::gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    kite::FrameState pass = renderer.getFrameState();
    kite::Mat4::createLookAt(kite::Vec3(0, 0, 50), kite::Vec3(0, 0, 0), kite::Vec3(0, 1, 0),
                             &pass.view);
    kite::Mat4 projection;
    kite::Mat4::createPerspective(60, 4.0f / 3.0f, 1, 100, &projection);
    kite::Mat4::multiply(projection, pass.view, &pass.viewProjection);
    pass.camera = kite::Camera::create();
    renderer.pushFrameState(pass);
    for (kite::Node* child : system->getChildren())
        child->draw(&renderer, pass.view, 0);
    renderer.render();
    renderer.popFrameState();
}

// Translates the nodes into an effect, steps every technique of it and draws two frames.
void runEffect(const kite::PUAbstractNodeList* nodes)
{
    kite::PUParticleSystem3D* system = kite::PUParticleSystem3D::create();
    kite::PUTranslateManager::Instance()->translateParticleSystem(system, nodes);
    system->startParticleSystem();
    for (int step = 0; step < 10; ++step)
    {
        // A ribbon trail render hangs a plain node of its own among the techniques when it is
        // first prepared, inside this walk: it walks a copy.
        const auto children = system->getChildren();
        for (kite::Node* child : children)
        {
            if (auto* technique = dynamic_cast<kite::PUParticleSystem3D*>(child))
                technique->update(0.1f);
        }
        if (step >= 8)
            drawEffect(system);
    }
    system->stopParticleSystem();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kite::fuzz::headlessRenderer();
    static kite::fuzz::FuzzScratchFile file(".pu");
    // A compiler per input: the process-wide one would keep the first input under the file's name.
    kite::PUScriptCompiler compiler;
    bool isFirstCompile = false;
    const kite::PUAbstractNodeList* nodes =
        compiler.compile(file.write(data, size), isFirstCompile);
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
