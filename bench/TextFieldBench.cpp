// Cost of typing into a text field: each keystroke re-renders the field's device-text texture,
// then a frame is drawn. 200 one-character insertions per run; the counter gives the time per
// keystroke. The text field widget adds its length limit, its password mask and its once-a-frame
// events on top of the plain field. No-op GL back end: text rendering, visiting and queueing are
// measured.

#include "bench/NoopGL.h"
#include "kite/platform/IMEDispatcher.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/text/TextFieldTTF.h"
#include "kite/ui/TextField.h"

#include <benchmark/benchmark.h>

#include <tuple>

namespace {

using namespace kite;

constexpr int kKeystrokes = 200;

// `makeField` gives a field and its attach and detach; each run types into a fresh one.
template <class MakeField>
void typeIntoFields(benchmark::State& state, MakeField&& makeField)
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
        auto [field, attach, detach] = makeField();
        field->setPosition(Vec2(100, 100));
        scene->addChild(field);
        attach();
        state.ResumeTiming();

        for (int i = 0; i < kKeystrokes; ++i)
        {
            dispatcher->dispatchInsertText("a", 1);
            // What the frame loop runs: the widget's events, then the drawing.
            field->update(1.0f / 60);
            scene->render(director->getRenderer());
        }

        state.PauseTiming();
        detach();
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

void BM_TextFieldKeystrokeAndFrame(benchmark::State& state)
{
    typeIntoFields(state, [] {
        TextFieldTTF* field = TextFieldTTF::create("name?", "DejaVu Sans", 20);
        return std::make_tuple(
            static_cast<Node*>(field), [field] { field->attachWithIME(); },
            [field] { field->detachWithIME(); });
    });
}

// With a 64-character maximum and the password mask on.
void BM_TextFieldWidgetKeystrokeAndFrame(benchmark::State& state)
{
    typeIntoFields(state, [] {
        ui::TextField* field = ui::TextField::create("name?", "DejaVu Sans", 20);
        field->setMaxLengthEnabled(true);
        field->setMaxLength(64);
        field->setPasswordEnabled(true);
        return std::make_tuple(
            static_cast<Node*>(field), [field] { field->attachWithIME(); },
            [field] { field->didNotSelectSelf(); });
    });
}

} // namespace

BENCHMARK(BM_TextFieldKeystrokeAndFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextFieldWidgetKeystrokeAndFrame)->Unit(benchmark::kMillisecond);
