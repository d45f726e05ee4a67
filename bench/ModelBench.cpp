// CPU cost of a frame of 3D models on the no-op GL back end: the action step, the visit with its
// culling and commands, and the renderer's render. Skinned models play an animation on 30 bones.

#include "bench/NoopGL.h"
#include "kite/actions/Animate3D.h"
#include "kite/3d/Animation3D.h"
#include "kite/3d/Sprite3D.h"
#include "kite/actions/RepeatForever.h"
#include "kite/frame/Director.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/Camera.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace kite;

const std::string kModels = KITE_BENCH_MODELS;

// Sets up `count` copies of one model, then times frames made of an action step, a visit of every
// model and a render. A null `animationName` leaves the models without actions.
void drawModels(benchmark::State& state, const std::string& file, const char* animationName)
{
    bench::useNoopGL();
    Director::getInstance();
    auto renderer = std::make_unique<Renderer>();
    renderer->initGLView();
    auto* actions = new ActionManager();
    Camera* camera = Camera::createPerspective(60, 4.0f / 3, 1, 1000);
    // Keeps the camera alive through the pool's clear() below; released at the end.
    camera->retain();
    camera->setPosition3D(Vec3(0, 0, 60));
    camera->lookAt(Vec3(0, 0, 0));

    const auto count = static_cast<int>(state.range(0));
    Vector<Sprite3D*> models;
    for (int i = 0; i < count; ++i)
    {
        Sprite3D* model = Sprite3D::create(kModels + "/" + file);
        if (!model)
        {
            // After this call the timed loop does not run, but the cleanup at the end still does.
            state.SkipWithError("the bench model does not load");
            break;
        }
        // A grid of 40 per row, centred near the origin: model 85 stands at (-15, -10, 0).
        model->setPosition3D(
            Vec3(static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, 0));
        if (animationName)
        {
            Animate3D* animate =
                Animate3D::create(Animation3D::create(kModels + "/" + file, animationName));
            actions->addAction(RepeatForever::create(animate), model, false);
        }
        models.pushBack(model);
    }
    // Frees the setup's temporaries before timing. The models live on in the Vector, the actions
    // in their manager and the camera through its retain.
    PoolManager::getInstance()->getCurrentPool()->clear();

    FrameState pass = renderer->getFrameState();
    pass.camera = camera;
    // The matrices are copied once, so moving the camera inside the loop would have no effect on
    // this pass.
    pass.view = camera->getViewMatrix();
    pass.viewProjection = camera->getViewProjectionMatrix();
    pass.cullsToWindow = false;
    for (auto _ : state)
    {
        // A fixed step advances the animation equally in every iteration, however long a frame
        // really takes.
        actions->update(1.0f / 60);
        // Pushed before the visit and popped after the render, since both work under this pass.
        renderer->pushFrameState(pass);
        for (Sprite3D* model : models)
            model->visit(renderer.get(), Mat4(), 0);
        renderer->render();
        renderer->popFrameState();
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Actions go before the models they target, and the renderer goes last.
    actions->removeAllActions();
    actions->release();
    models.clear();
    camera->release();
    renderer.reset();
}

void BM_SkinnedAnimatedModels(benchmark::State& state)
{
    drawModels(state, "chain-30.k3b", "bend");
}
BENCHMARK(BM_SkinnedAnimatedModels)->Arg(200)->Unit(benchmark::kMicrosecond);

// No actions exist here, so nearly all the time is visiting and rendering.
void BM_UnskinnedModels(benchmark::State& state)
{
    drawModels(state, "red-cube.k3b", nullptr);
}
BENCHMARK(BM_UnskinnedModels)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
