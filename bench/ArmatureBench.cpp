// CPU cost of a frame of skeletal animation: advancing 100 armatures of 20 bones through a looping
// movement, and drawing them through a batch node on the no-op GL back end.

#include "bench/NoopGL.h"
#include "bench/WhiteTexture.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/BatchNode.h"
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kite;
using namespace studio;

constexpr int ARMATURES = 100;
constexpr int BONES = 20;

// A chain of bones, each keyed at four frames of a looping 40-frame movement with an eased turn.
void registerFigure()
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
    GLViewImpl* view = GLViewImpl::createWithRect("bench", Rect(0, 0, 960, 640));
    if (!view->isOpenGLReady() || !view->getEAGLView()->makeCurrent())
    {
        state.SkipWithError("no headless GL context");
        return;
    }
    director->setOpenGLView(view);
    bench::useNoopGL();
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

} // namespace
