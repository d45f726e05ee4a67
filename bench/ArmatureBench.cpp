// CPU cost of a frame of skeletal animation: advancing 100 armatures of 20 bones through a looping
// movement, drawing them through a batch node on the no-op GL back end, and both at once with
// every bone showing a skin of one sheet.

#include "bench/AllocationCounter.h"
#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/BatchNode.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace kite;
using namespace studio;

constexpr int ARMATURES = 100;
constexpr int BONES = 20;

// A chain of bones, each keyed at four frames of a looping 40-frame movement with an eased turn;
// with a skin frame, every bone shows that frame of the sheet.
void registerFigure(const std::string& skinFrame = "")
{
    ArmatureData* armature = ArmatureData::create();
    AnimationData* animation = AnimationData::create();
    MovementData* movement = MovementData::create();
    movement->name = "dance";
    movement->duration = 40;
    movement->loop = true;
    for (int i = 0; i < BONES; ++i)
    {
        BoneData* bone = BoneData::create();
        bone->name = "b" + std::to_string(i);
        bone->parentName = i == 0 ? "" : "b" + std::to_string(i - 1);
        if (!skinFrame.empty())
        {
            SpriteDisplayData* skin = SpriteDisplayData::create();
            skin->displayName = skinFrame;
            bone->addDisplayData(skin);
        }
        armature->addBoneData(bone);
        MovementBoneData* track = MovementBoneData::create();
        track->name = bone->name;
        for (int k = 0; k < 4; ++k)
        {
            FrameData* frame = FrameData::create();
            frame->keyFrameIndex = k * 10;
            frame->duration = 10;
            frame->x = static_cast<float>(k * 3);
            frame->skewX = frame->skewY = 0.1f * static_cast<float>(k);
            frame->tweenEasing = 3;
            track->addFrameData(frame);
        }
        movement->addMovementBoneData(track);
    }
    animation->addMovement(movement);
    ArmatureDataManager::getInstance()->addArmatureData("figure", armature);
    ArmatureDataManager::getInstance()->addAnimationData("figure", animation);
}

std::vector<Armature*> makeFigures(Node* parent, bool withSprites)
{
    registerFigure();
    std::vector<Armature*> figures;
    for (int i = 0; i < ARMATURES; ++i)
    {
        Armature* armature = Armature::create("figure");
        armature->setPosition(static_cast<float>(i * 9 % 960), static_cast<float>(i * 31 % 640));
        if (withSprites)
            for (const auto& entry : armature->getBoneDic())
                entry.second->addDisplay(Sprite::createWithTexture(bench::whiteTexture()), 0);
        armature->getAnimation()->play("dance");
        parent->addChild(armature);
        figures.push_back(armature);
    }
    return figures;
}

// The Director drawing into a headless view through the no-op GL back end; false, with the
// benchmark skipped, without a GL context.
bool drawOnNoopGL(benchmark::State& state, Director* director)
{
    GLViewImpl* view = GLViewImpl::createWithRect("bench", Rect(0, 0, 960, 640));
    if (!view->isOpenGLReady() || !view->getEAGLView()->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return false;
    }
    director->setOpenGLView(view);
    bench::useNoopGL();
    return true;
}

void BM_ArmatureUpdateFrame(benchmark::State& state)
{
    bench::useNoopGL();
    Director::getInstance();
    Node* holder = Node::create();
    holder->retain();
    std::vector<Armature*> figures = makeFigures(holder, false);
    PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state)
        for (Armature* armature : figures)
            armature->update(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * ARMATURES * BONES);
    holder->release();
    ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_ArmatureUpdateFrame)->Unit(benchmark::kMicrosecond);

void BM_ArmatureBatchDrawFrame(benchmark::State& state)
{
    Director* director = Director::getInstance();
    if (!drawOnNoopGL(state, director))
        return;
    Scene* scene = Scene::create();
    BatchNode* batch = BatchNode::create();
    scene->addChild(batch);
    std::vector<Armature*> figures = makeFigures(batch, true);
    director->runWithScene(scene);
    director->drawScene();
    // Drawing only: the poses stay where the first frame left them.
    for (Armature* armature : figures)
        armature->unscheduleUpdate();
    PoolManager::getInstance()->getCurrentPool()->clear();
    for (auto _ : state)
        director->drawScene();
    state.SetItemsProcessed(state.iterations() * ARMATURES * BONES);
    director->replaceScene(Scene::create());
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
    ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_ArmatureBatchDrawFrame)->Unit(benchmark::kMicrosecond);

// A whole frame (update, visit and render) of the armatures with skins in place of plain display
// nodes: to compare with the update and draw frames above, run in the same program.
void BM_SkinnedArmatureFrame(benchmark::State& state)
{
    Director* director = Director::getInstance();
    if (!drawOnNoopGL(state, director))
        return;
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(bench::whiteTexture(), Rect(0, 0, 2, 2)), "skin.png");
    registerFigure("skin.png");
    Scene* scene = Scene::create();
    for (int i = 0; i < ARMATURES; ++i)
    {
        Armature* armature = Armature::create("figure");
        armature->setPosition(static_cast<float>(i * 9 % 960), static_cast<float>(i * 31 % 640));
        armature->getAnimation()->play("dance");
        scene->addChild(armature);
    }
    director->runWithScene(scene);
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
    const std::uint64_t allocationsBefore = bench::allocationCount();
    for (auto _ : state)
        director->drawScene();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - allocationsBefore)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
    state.SetItemsProcessed(state.iterations() * ARMATURES * BONES);
    director->replaceScene(Scene::create());
    director->drawScene();
    PoolManager::getInstance()->getCurrentPool()->clear();
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("skin.png");
    ArmatureDataManager::destroyInstance();
}
BENCHMARK(BM_SkinnedArmatureFrame)->Unit(benchmark::kMicrosecond);

} // namespace
