// CPU cost of the renderer per quad command: queueing, sorting with mixed global Z, batching and
// filling the vertex arrays, on the no-op GL back end and on Mesa.

#include "kite/platform/GLDispatch.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/QuadCommand.h"
#include "kite/render/Renderer.h"
#include "kite/render/shaders/BuiltinShaders.h"
#include "kite/render/Configuration.h"
#include "kite/frame/Director.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace kite;

enum class Backend
{
    Noop,
    Mesa,
};

// Selects the back end; false when Mesa has no headless context here.
bool useBackend(Backend backend)
{
    if (backend == Backend::Noop)
    {
        GLDispatch::useNoopGL();
    }
    else
    {
        // Created on the first Mesa request and kept for the rest of the process by its own
        // retain. A failed creation is remembered too: the null pointer stays, so each later Mesa
        // request returns false without another try.
        static GLViewImpl* const view = [] {
            GLViewImpl* created = GLViewImpl::createWithRect("bench", Rect(0, 0, 256, 256));
            if (created)
                created->retain();
            return created;
        }();
        if (view == nullptr || !view->isOpenGLReady() || !view->getEAGLView()->makeCurrent())
            return false;
        gl::BindFramebuffer(GL_FRAMEBUFFER, view->getDefaultFramebuffer());
        gl::Viewport(0, 0, 256, 256);
    }
    // Repeated on each switch, since the limits and cached bindings gathered under one back end
    // need not hold for the other.
    Configuration::getInstance()->gatherGPUInfo();
    GLStateCache::invalidateStateCache();
    return true;
}

void renderQuadCommands(benchmark::State& state, Backend backend)
{
    // Returning before the timing loop reports this run as skipped and leaves the other benchmarks
    // to go on.
    if (!useBackend(backend))
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    Director::getInstance();
    GLProgram* program = GLProgram::createWithByteArrays(
        shaders::positionTextureColorNoMVPVert.c_str(), shaders::positionTextureColorFrag.c_str());
    // Both retains are paired with the releases at the end, so the objects outlive any draining of
    // the autorelease pool.
    program->retain();
    GLProgramState* programState = GLProgramState::create(program);
    programState->retain();
    auto renderer = std::make_unique<Renderer>();
    renderer->initGLView();

    // Only a name is generated, with no image uploaded. All commands share it, along with the
    // program state and blend function, so only global Z sets them apart.
    GLuint texture = 0;
    gl::GenTextures(1, &texture);

    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<V3F_C4B_T2F_Quad> quads(count);
    // Sized once and never grown: the commands and the renderer are handed addresses of these
    // elements.
    std::vector<QuadCommand> commands(count);
    // One world matrix per command, kept between frames as each node keeps its own.
    std::vector<Mat4> transforms(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Unit quads fill rows of 256: command 300 sits at x = 44, y = 1.
        V3F_C4B_T2F_Quad& quad = quads[i];
        const auto x = static_cast<float>(i % 256);
        const auto y = static_cast<float>((i / 256) % 256);
        const Color4B color(255, 255, 255, 255);
        quad.tl = {Vec3(x, y + 1, 0), color, Tex2F(0, 0)};
        quad.bl = {Vec3(x, y, 0), color, Tex2F(0, 1)};
        quad.tr = {Vec3(x + 1, y + 1, 0), color, Tex2F(1, 0)};
        quad.br = {Vec3(x + 1, y, 0), color, Tex2F(1, 1)};
    }

    for (auto _ : state)
    {
        // 7919 leaves 8 when divided by 9, so Z runs -4, 4, 3, 2, 1, 0, -1, -2, -3 and repeats.
        // The cast to int comes before the subtraction because an unsigned index would wrap below
        // zero.
        for (std::size_t i = 0; i < count; ++i)
        {
            // Mixed global Z: negative, zero and positive lists, unsorted within the non-zero ones.
            const auto globalZ = static_cast<float>(static_cast<int>((i * 7919) % 9) - 4);
            commands[i].initSharingTransform(globalZ, texture, programState,
                                             BlendFunc::ALPHA_PREMULTIPLIED, &quads[i], 1,
                                             transforms[i], 0);
            renderer->addCommand(&commands[i]);
        }
        renderer->render();
        // Waits for the queued drawing, so that an iteration includes its execution and not just
        // its submission.
        if (backend == Backend::Mesa)
            gl::Finish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));

    // Destroyed explicitly, ahead of the texture and programs it drew with; left to the end of
    // scope, it would go after them.
    renderer.reset();
    GLStateCache::deleteTexture(texture);
    programState->release();
    program->release();
}

void BM_RendererQuadCommandsNoopGL(benchmark::State& state)
{
    renderQuadCommands(state, Backend::Noop);
}
BENCHMARK(BM_RendererQuadCommandsNoopGL)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

void BM_RendererQuadCommandsMesa(benchmark::State& state)
{
    renderQuadCommands(state, Backend::Mesa);
}
BENCHMARK(BM_RendererQuadCommandsMesa)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

} // namespace
