// CPU cost of mesh drawing on the no-op GL back end: batched and transparent mesh commands with and
// without lights, the bone palette of a 60-bone skin, and culling a model's box.

#include "bench/NoopGL.h"
#include "kite/runtime/AABB.h"
#include "kite/runtime/Frustum.h"
#include "kite/3d/MeshSkin.h"
#include "kite/3d/NodeData.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/frame/Director.h"
#include "kite/render/FrameLight.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/MeshCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/shaders/BuiltinShaders.h"
#include "kite/runtime/AutoreleasePool.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace kite;

// Kinds 0 to 3, one light each. All four get a direction and an inverse range, whether or not
// their kind uses them.
std::vector<FrameLight> oneLightOfEachKind()
{
    std::vector<FrameLight> lights(4);
    for (int kind = 0; kind < 4; ++kind)
    {
        lights[kind].kind = static_cast<FrameLight::Kind>(kind);
        lights[kind].color = Vec3(1, 1, 1);
        lights[kind].direction = Vec3(0, 0, -1);
        lights[kind].rangeInverse = 0.1f;
    }
    return lights;
}

// Builds the program, renderer and commands once, then times whole frames: fill in every command,
// queue it, render. The flags choose the transparent path and the four lights, so two variants
// differ only in what is being compared.
void drawMeshCommands(benchmark::State& state, bool transparent, bool lit)
{
    // Comes before the program and the renderer are made, so that their GL calls already reach the
    // no-op back end.
    bench::useNoopGL();
    Director::getInstance();
    GLProgram* program = GLProgram::createWithByteArrays(shaders::position3DVert.c_str(),
                                                         shaders::colorTextureFrag3D.c_str());
    program->retain();
    GLProgramState* programState = GLProgramState::create(program);
    programState->retain();
    auto renderer = std::make_unique<Renderer>();
    renderer->initGLView();
    const std::vector<FrameLight> lights = lit ? oneLightOfEachKind() : std::vector<FrameLight>();
    FrameState pass = renderer->getFrameState();
    // The pass holds a bare pointer into `lights`, so the vector must stay alive and unchanged
    // until popFrameState(). Unlit runs pass a count of 0.
    pass.lights = lights.data();
    pass.lightCount = lights.size();
    renderer->pushFrameState(pass);

    const auto count = static_cast<std::size_t>(state.range(0));
    // Sized once and never grown: the renderer is handed the addresses of these elements, and a
    // reallocation would leave it with dangling pointers.
    std::vector<MeshCommand> commands(count);
    std::vector<Mat4> transforms(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Rows of 100 going back in depth: command 250 lands at (50, 0, -2).
        Mat4::createTranslation(static_cast<float>(i % 100), 0, -static_cast<float>(i / 100),
                                &transforms[i]);
        // Every command gets the same material inputs, which lets neighbours share state; the same
        // values go to init() below.
        commands[i].genMaterialID(1, programState, 2, 3, BlendFunc::ALPHA_NON_PREMULTIPLIED);
        commands[i].setTransparent(transparent);
        commands[i].setCullFaceEnabled(true);
        commands[i].setDepthTestEnabled(true);
    }
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            // Runs inside the timed loop, so refilling a command is part of its per-frame cost.
            commands[i].init(0, 1, programState, BlendFunc::ALPHA_NON_PREMULTIPLIED, 2, 3,
                             GL_TRIANGLES, GL_UNSIGNED_SHORT, 36, transforms[i],
                             RenderCommand::FLAGS_RENDER_AS_3D);
            renderer->addCommand(&commands[i]);
        }
        renderer->render();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
    renderer->popFrameState();
    // Reset by hand, because the unique_ptr would otherwise destroy the renderer at the end of the
    // scope, after the program and its state have been released.
    renderer.reset();
    programState->release();
    program->release();
}

void BM_MeshCommandsBatched(benchmark::State& state)
{
    drawMeshCommands(state, false, false);
}
BENCHMARK(BM_MeshCommandsBatched)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same commands as the unlit run, so the gap between the two is the cost of the lights.
void BM_MeshCommandsBatchedLit(benchmark::State& state)
{
    drawMeshCommands(state, false, true);
}
BENCHMARK(BM_MeshCommandsBatchedLit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MeshCommandsTransparent(benchmark::State& state)
{
    drawMeshCommands(state, true, false);
}
BENCHMARK(BM_MeshCommandsTransparent)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A chain of 60 bones, every one in the skin.
void BM_SkeletonAndPalette60Bones(benchmark::State& state)
{
    // The skeleton and skin below are not retained here; they are left to this pool. Declared
    // first, it is destroyed after the other locals.
    AutoreleasePool pool("bench");
    std::vector<std::unique_ptr<NodeData>> roots;
    roots.push_back(std::make_unique<NodeData>());
    NodeData* parent = roots.back().get();
    std::vector<std::string> names;
    for (int i = 0; i < MeshSkin::kMaxBones; ++i)
    {
        parent->id = "bone" + std::to_string(i);
        Mat4::createTranslation(0, 1, 0, &parent->transform);
        names.push_back(parent->id);
        if (i + 1 < MeshSkin::kMaxBones)
        {
            parent->children.push_back(std::make_unique<NodeData>());
            // The node is owned through a unique_ptr, so this pointer stays good as the tree
            // grows. The last bone gets no child, which ends the chain.
            parent = parent->children.back().get();
        }
    }
    Skeleton3D* skeleton = Skeleton3D::create(roots);
    MeshSkin* skin = MeshSkin::create(skeleton, names, std::vector<Mat4>(names.size()));
    const float move[3] = {0, 1, 0};
    for (auto _ : state)
    {
        // All bones get a new value before the update, so the time covers setting the pose,
        // updating the chain and building the palette.
        for (int i = 0; i < MeshSkin::kMaxBones; ++i)
            skeleton->getBoneByIndex(static_cast<unsigned>(i))
                ->setAnimationValue(move, nullptr, nullptr);
        skeleton->updateBoneMatrix();
        benchmark::DoNotOptimize(skin->getMatrixPalette());
    }
}
BENCHMARK(BM_SkeletonAndPalette60Bones)->Unit(benchmark::kMicrosecond);

void BM_TransformAndCullBox(benchmark::State& state)
{
    Frustum frustum;
    Mat4 projection, view, viewProjection;
    Mat4::createPerspective(60, 4.0f / 3, 1, 100, &projection);
    Mat4::createLookAt(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 1, 0), &view);
    Mat4::multiply(projection, view, &viewProjection);
    frustum.initFrustum(viewProjection);
    const AABB model(Vec3(-1, -1, -1), Vec3(1, 1, 1));
    Mat4 world;
    Mat4::createRotation(Vec3(0, 1, 0), 0.5f, &world);
    // The box ends up about 5.8 units from the origin, which the camera faces from 10 units away.
    // It is therefore in view, and no frustum plane can reject it early.
    world.translate(3, 0, -5);
    for (auto _ : state)
    {
        // transform() changes the box itself, so each iteration starts from a copy; reusing one
        // box would pile up the moves.
        AABB box = model;
        box.transform(world);
        benchmark::DoNotOptimize(frustum.isOutOfFrustum(box));
    }
}
BENCHMARK(BM_TransformAndCullBox);

} // namespace
