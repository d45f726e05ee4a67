// Cost of formatting a rich text: 1,000 text elements of 8 characters in DejaVu Sans (from its
// file, so TrueType labels) wrapped into a width of 300, beside the cost of making and measuring
// the same 1,000 labels directly; and a frame of the formatted, unchanged rich text, which must
// make no label. No-op GL back end: text layout and node work are measured.

#include "bench/DirectorView.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/text/Label.h"
#include "kite/ui/RichElementText.h"
#include "kite/ui/RichText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kite;

constexpr int kElements = 1000;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string elementText(int index)
{
    return "word" + std::to_string(1000 + index).substr(0, 4);
}

ui::RichText* filledRichText()
{
    ui::RichText* richText = ui::RichText::create();
    richText->ignoreContentAdaptWithSize(false);
    richText->setContentSize(Size(300, 100));
    for (int i = 0; i < kElements; ++i)
        richText->pushBackElement(
            ui::RichElementText::create(i, Color3B::WHITE, 255, elementText(i), kFont, 12));
    return richText;
}

void BM_RichTextFormat(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no GL view");
    ui::RichText* richText = filledRichText();
    richText->retain();
    for (auto _ : state)
    {
        // The last format's labels are let go outside the timing, as the direct labels are.
        state.PauseTiming();
        Vector<Node*> previous = richText->getRenderersContainer()->getChildren();
        // Removing an absent element only marks the layout stale.
        richText->removeElement(static_cast<ui::RichElement*>(nullptr));
        state.ResumeTiming();
        richText->formatText();
        state.PauseTiming();
        previous.clear();
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
    richText->release();
}
BENCHMARK(BM_RichTextFormat)->Unit(benchmark::kMillisecond);

// The floor the format is held against: the labels it makes, made and measured directly.
void BM_LabelsForTheSameTexts(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no GL view");
    for (auto _ : state)
    {
        float width = 0;
        for (int i = 0; i < kElements; ++i)
            width += Label::createWithTTF(elementText(i), kFont, 12)->getContentSize().width;
        benchmark::DoNotOptimize(width);
        state.PauseTiming();
        PoolManager::getInstance()->getCurrentPool()->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LabelsForTheSameTexts)->Unit(benchmark::kMillisecond);

void BM_UnchangedRichTextFrame(benchmark::State& state)
{
    if (!bench::useDirectorView(bench::Backend::Noop))
        return state.SkipWithError("no GL view");
    ui::RichText* richText = filledRichText();
    richText->retain();
    richText->formatText();
    Node* container = richText->getRenderersContainer();
    Node* first = container->getChildren().front();
    for (auto _ : state)
        richText->formatText();
    // An unchanged rich text keeps its renderers.
    if (container->getChildren().front() != first)
        state.SkipWithError("the renderers were rebuilt");
    richText->release();
}
BENCHMARK(BM_UnchangedRichTextFrame);

} // namespace
