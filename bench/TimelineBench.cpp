// Cost of a frame of a studio node file's animation: one timeline action stepping every timeline
// of a tree to the current frame.

#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/AlphaFrame.h"
#include "kite/editor-support/studio/timeline/ColorFrame.h"
#include "kite/editor-support/studio/timeline/PositionFrame.h"
#include "kite/editor-support/studio/timeline/ScaleFrame.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <benchmark/benchmark.h>

namespace {

using namespace studio::timeline;

const int kNodes = 50;
const int kFrames = 600;
const int kKeyFrameGap = 30;

// A timeline of actionTag with a key frame every kKeyFrameGap frames, each set by `set` from its
// frame index.
template <class Kind, class Set>
Timeline* keyFrames(int actionTag, Set set)
{
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(actionTag);
    for (int index = 0; index <= kFrames; index += kKeyFrameGap)
    {
        Kind* frame = Kind::create();
        frame->setFrameIndex(index);
        set(frame, index);
        timeline->addFrame(frame);
    }
    return timeline;
}

// 200 timelines (position, scale, colour and alpha of 50 nodes) stepped frame by frame through a
// 600-frame animation; the figure is the time of one frame.
void BM_TimelineActionFrame(benchmark::State& state)
{
    kite::Node* root = kite::Node::create();
    root->retain();
    ActionTimeline* action = ActionTimeline::create();
    action->retain();
    action->setDuration(kFrames);
    for (int tag = 1; tag <= kNodes; ++tag)
    {
        kite::Node* node = kite::Node::create();
        auto* data = studio::ObjectExtensionData::create();
        data->setActionTag(tag);
        node->setUserObject(data);
        root->addChild(node);
        action->addTimeline(keyFrames<PositionFrame>(tag, [](PositionFrame* frame, int index) {
            frame->setPosition(kite::Vec2(static_cast<float>(index % 97), 3.0f * (index % 7)));
        }));
        action->addTimeline(keyFrames<ScaleFrame>(
            tag, [](ScaleFrame* frame, int index) { frame->setScale(1.0f + (index % 5) / 4.0f); }));
        action->addTimeline(keyFrames<ColorFrame>(tag, [](ColorFrame* frame, int index) {
            frame->setColor(kite::Color3B(index % 256, 255 - index % 256, 128));
        }));
        action->addTimeline(keyFrames<AlphaFrame>(tag, [](AlphaFrame* frame, int index) {
            frame->setAlpha(static_cast<uint8_t>(255 - index % 200));
        }));
    }
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    action->startWithTarget(root);

    for (auto _ : state)
    {
        action->gotoFrameAndPlay(0, kFrames, true);
        for (int frame = 0; frame < kFrames; ++frame)
            action->step(1.0f / 60);
        benchmark::DoNotOptimize(root->getChildren().front()->getPositionX());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    action->release();
    root->release();
}
BENCHMARK(BM_TimelineActionFrame)->Unit(benchmark::kMillisecond);

} // namespace
