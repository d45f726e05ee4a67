#pragma once

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/Tween.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace studio::test {

// A key frame at index, lasting duration frames, at x.
inline FrameData* keyFrame(int index, int duration, float x, const std::string& eventName = "")
{
    FrameData* frame = FrameData::create();
    frame->keyFrameIndex = index;
    frame->duration = duration;
    frame->x = x;
    frame->eventName = eventName;
    return frame;
}

inline BoneData* boneData(const std::string& name, const std::string& parentName = "", float x = 0)
{
    BoneData* bone = BoneData::create();
    bone->name = name;
    bone->parentName = parentName;
    bone->x = x;
    return bone;
}

inline MovementBoneData* track(const std::string& boneName, std::vector<FrameData*> frames)
{
    MovementBoneData* data = MovementBoneData::create();
    data->name = boneName;
    for (FrameData* frame : frames)
        data->addFrameData(frame);
    return data;
}

inline MovementData* movement(const std::string& name, int duration, bool loop,
                              std::vector<MovementBoneData*> tracks)
{
    MovementData* data = MovementData::create();
    data->name = name;
    data->duration = duration;
    data->durationTo = 0;
    data->loop = loop;
    for (MovementBoneData* boneTrack : tracks)
        data->addMovementBoneData(boneTrack);
    return data;
}

// Registers armature and animation data under the name.
inline void registerArmature(const std::string& name, std::vector<BoneData*> bones,
                             std::vector<MovementData*> movements, float dataVersion = 0.1f)
{
    ArmatureData* armature = ArmatureData::create();
    armature->name = name;
    armature->dataVersion = dataVersion;
    for (BoneData* bone : bones)
        armature->addBoneData(bone);
    AnimationData* animation = AnimationData::create();
    animation->name = name;
    for (MovementData* data : movements)
        animation->addMovement(data);
    ArmatureDataManager::getInstance()->addArmatureData(name, armature);
    ArmatureDataManager::getInstance()->addAnimationData(name, animation);
}

// The worked armature: "body" keyed at x 50, "arm" under it from x 0 at frame 0 to x 90 at frame 9
// (event "hit"), in the looping 10-frame movement "walk".
struct Hero
{
    MovementData* walk = nullptr;
    FrameData* armFirst = nullptr;
    FrameData* armLast = nullptr;
    BoneData* arm = nullptr;
};

inline Hero registerHero(float dataVersion = 0.1f)
{
    Hero hero;
    hero.armFirst = keyFrame(0, 9, 0);
    hero.armLast = keyFrame(9, 1, 90, "hit");
    hero.walk = movement(
        "walk", 10, true,
        {track("body", {keyFrame(0, 10, 50)}), track("arm", {hero.armFirst, hero.armLast})});
    hero.arm = boneData("arm", "body");
    // The arm is listed first: the build must still make its parent first.
    registerArmature("hero", {hero.arm, boneData("body")}, {hero.walk}, dataVersion);
    return hero;
}

// Fresh services with no Director, and a fresh data manager, per test.
class ArmatureFixture : public kite::test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        // Armatures take a shader state when they are made: the programs need a context.
        resetManager();
    }

    void TearDown() override
    {
        resetManager();
        SceneWithoutDirector::TearDown();
    }

    static void resetManager()
    {
        ArmatureDataManager::destroyInstance();
        ArmatureFileLoader::install(nullptr);
        kite::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    // Advances the armature by whole frames of 1/60 s.
    static void advance(Armature* armature, int frames)
    {
        for (int i = 0; i < frames; ++i)
            armature->update(1.0f / 60);
    }

    static float tweenX(Armature* armature, const std::string& bone)
    {
        return armature->getBone(bone)->getTweenData()->x;
    }

    static float worldX(Armature* armature, const std::string& bone)
    {
        return armature->getBone(bone)->getWorldInfo()->x;
    }
};

} // namespace studio::test
