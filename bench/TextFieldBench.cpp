// Cost of typing into a text field: each keystroke re-renders the field's device-text texture,
// then a frame is drawn. 200 one-character insertions per run; the counter gives the time per
// keystroke. No-op GL back end: text rendering, visiting and queueing are measured.

#include "bench/NoopGL.h"
#include "kite/platform/IMEDispatcher.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/text/TextFieldTTF.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

constexpr int kKeystrokes = 200;

void BM_TextFieldKeystrokeAndFrame(benchmark::State& state)
{
    bench::useNoopGL();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    scene->retain();
    scene->onEnter();
    IMEDispatcher* dispatcher = IMEDispatcher::getInstance();

    for (auto _ : state)
    {
        state.PauseTiming();
        TextFieldTTF* field = TextFieldTTF::create("name?", "DejaVu Sans", 20);
        field->setPosition(Vec2(100, 100));
        scene->addChild(field);
        field->attachWithIME();
        state.ResumeTiming();

        for (int i = 0; i < kKeystrokes; ++i)
        {
            dispatcher->dispatchInsertText("a", 1);
            scene->render(director->getRenderer());
        }

        state.PauseTiming();
        field->detachWithIME();
        scene->removeChild(field);
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    state.counters["per_keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kKeystrokes),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    scene->onExit();
    scene->release();
}

} // namespace

BENCHMARK(BM_TextFieldKeystrokeAndFrame)->Unit(benchmark::kMillisecond);
