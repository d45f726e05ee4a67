/*
 * Checks that two decodings of the same data agree, reporting differences as test failures. The
 * public overloads walk the children of the first object, find each partner in the second by name
 * or index, and hand shared transform and colour values to the BaseData overload. Bones, displays,
 * contours and frames are counted before they are walked, so a partner for each means that neither
 * side has extras. A fatal check leaves only the overload it stands in; the caller goes on.
 */
#pragma once

#include "kite/editor-support/studio/armature/ArmatureData.h"
#include "kite/editor-support/studio/armature/AnimationData.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/editor-support/studio/armature/TextureData.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace studio::test {

// Field-by-field comparison of decoded armature data, floats within 1e-6; each mismatch is a
// failure naming where it lies.
class ArmatureDataComparison
{
public:
    // Only non-fatal checks are used, so one call reports all the fields that differ, under the
    // trace given in `where`. Colour channels, zOrder and usesColor must match exactly.
    static void expectSame(const BaseData& a, const BaseData& b, const std::string& where)
    {
        SCOPED_TRACE(where);
        EXPECT_NEAR(a.x, b.x, kTolerance);
        EXPECT_NEAR(a.y, b.y, kTolerance);
        EXPECT_EQ(a.zOrder, b.zOrder);
        EXPECT_NEAR(a.skewX, b.skewX, kTolerance);
        EXPECT_NEAR(a.skewY, b.skewY, kTolerance);
        EXPECT_NEAR(a.scaleX, b.scaleX, kTolerance);
        EXPECT_NEAR(a.scaleY, b.scaleY, kTolerance);
        EXPECT_NEAR(a.extraTurns, b.extraTurns, kTolerance);
        EXPECT_EQ(a.usesColor, b.usesColor);
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.r, b.r);
        EXPECT_EQ(a.g, b.g);
        EXPECT_EQ(a.b, b.b);
    }

    static void expectSame(ArmatureData* a, ArmatureData* b)
    {
        // Two null pointers fail here as well: a result absent on both sides does not count as
        // equal.
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name, b->name);
        ASSERT_EQ(a->boneDataByName.size(), b->boneDataByName.size());
        for (const auto& entry : sorted(a->boneDataByName))
        {
            BoneData* boneA = entry.second;
            // Equal sizes alone would let "arm" on one side stand against "leg" on the other; the
            // lookup by name catches that.
            BoneData* boneB = b->getBoneData(entry.first);
            ASSERT_NE(boneB, nullptr) << entry.first;
            expectSame(*boneA, *boneB, "bone " + entry.first);
            EXPECT_EQ(boneA->parentName, boneB->parentName);
            ASSERT_EQ(boneA->displayDataList.size(), boneB->displayDataList.size());
            for (ssize_t i = 0; i < boneA->displayDataList.size(); ++i)
            {
                DisplayData* displayA = boneA->displayDataList.at(i);
                DisplayData* displayB = boneB->displayDataList.at(i);
                EXPECT_EQ(displayA->displayType, displayB->displayType);
                EXPECT_EQ(displayA->displayName, displayB->displayName);
                auto* spriteA = dynamic_cast<SpriteDisplayData*>(displayA);
                auto* spriteB = dynamic_cast<SpriteDisplayData*>(displayB);
                // Both displays must be sprites or neither. Past this line spriteB is non-null
                // whenever spriteA is, which the skin comparison relies on.
                ASSERT_EQ(spriteA == nullptr, spriteB == nullptr);
                if (spriteA)
                    expectSame(spriteA->skinData, spriteB->skinData, "skin of " + entry.first);
            }
        }
    }

    static void expectSame(AnimationData* a, AnimationData* b)
    {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name, b->name);
        // Order and repeats count: a name listed twice on one side must be listed twice on the
        // other.
        EXPECT_EQ(a->movementNames, b->movementNames);
        for (const std::string& name : a->movementNames)
        {
            SCOPED_TRACE("movement " + name);
            MovementData* movementA = a->getMovement(name);
            MovementData* movementB = b->getMovement(name);
            ASSERT_NE(movementB, nullptr);
            EXPECT_EQ(movementA->duration, movementB->duration);
            EXPECT_NEAR(movementA->scale, movementB->scale, kTolerance);
            EXPECT_EQ(movementA->durationTo, movementB->durationTo);
            EXPECT_EQ(movementA->durationTween, movementB->durationTween);
            EXPECT_EQ(movementA->loop, movementB->loop);
            EXPECT_EQ(movementA->tweenEasing, movementB->tweenEasing);
            ASSERT_EQ(movementA->movementBoneDataByName.size(),
                      movementB->movementBoneDataByName.size());
            // A bone missing from the second movement arrives as null and fails the null check of
            // the called overload; the loop then goes on with the next bone.
            for (const auto& entry : sorted(movementA->movementBoneDataByName))
                expectSame(entry.second, movementB->getMovementBoneData(entry.first));
        }
    }

    static void expectSame(TextureData* a, TextureData* b)
    {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->name, b->name);
        EXPECT_NEAR(a->width, b->width, kTolerance);
        EXPECT_NEAR(a->height, b->height, kTolerance);
        EXPECT_NEAR(a->pivotX, b->pivotX, kTolerance);
        EXPECT_NEAR(a->pivotY, b->pivotY, kTolerance);
        // Fatal, since the loop indexes both lists by the first one's size.
        ASSERT_EQ(a->contourDataList.size(), b->contourDataList.size());
        for (ssize_t i = 0; i < a->contourDataList.size(); ++i)
        {
            const auto& verticesA = a->contourDataList.at(i)->vertexList;
            const auto& verticesB = b->contourDataList.at(i)->vertexList;
            ASSERT_EQ(verticesA.size(), verticesB.size());
            for (size_t j = 0; j < verticesA.size(); ++j)
            {
                EXPECT_NEAR(verticesA[j].x, verticesB[j].x, kTolerance);
                EXPECT_NEAR(verticesA[j].y, verticesB[j].y, kTolerance);
            }
        }
    }

private:
    // An absolute limit, not a relative one. Near 1.0 it spans about eight float steps, but from
    // 16 upward neighbouring floats lie about 1.9e-6 or more apart, so larger values must be
    // identical.
    static constexpr double kTolerance = 1e-6;

    // Copies the pointers into a map ordered by name, so failures appear in the same order on each
    // run. The copy takes no reference, so the objects must stay alive elsewhere.
    template <class T>
    static std::map<std::string, T*> sorted(const kite::Map<std::string, T*>& map)
    {
        return std::map<std::string, T*>(map.begin(), map.end());
    }

    static void expectSame(MovementBoneData* a, MovementBoneData* b)
    {
        ASSERT_TRUE(a && b);
        SCOPED_TRACE("movement bone " + a->name);
        EXPECT_EQ(a->name, b->name);
        EXPECT_NEAR(a->delay, b->delay, kTolerance);
        EXPECT_NEAR(a->scale, b->scale, kTolerance);
        EXPECT_NEAR(a->duration, b->duration, kTolerance);
        ASSERT_EQ(a->frameList.size(), b->frameList.size());
        for (ssize_t i = 0; i < a->frameList.size(); ++i)
        {
            FrameData* frameA = a->frameList.at(i);
            FrameData* frameB = b->frameList.at(i);
            expectSame(*frameA, *frameB, "frame " + std::to_string(i));
            EXPECT_EQ(frameA->keyFrameIndex, frameB->keyFrameIndex);
            EXPECT_EQ(frameA->duration, frameB->duration);
            EXPECT_EQ(frameA->tweenEasing, frameB->tweenEasing);
            // Fatal, because the loop reads both arrays up to the first one's count. With a count
            // of 0 neither array is read, so both may be null.
            ASSERT_EQ(frameA->easingParamCount, frameB->easingParamCount);
            for (int p = 0; p < frameA->easingParamCount; ++p)
                EXPECT_NEAR(frameA->easingParams[p], frameB->easingParams[p], kTolerance);
            EXPECT_EQ(frameA->isTween, frameB->isTween);
            EXPECT_EQ(frameA->displayIndex, frameB->displayIndex);
            EXPECT_EQ(frameA->blendFunc, frameB->blendFunc);
            EXPECT_EQ(frameA->eventName, frameB->eventName);
            EXPECT_EQ(frameA->movementName, frameB->movementName);
            EXPECT_EQ(frameA->soundName, frameB->soundName);
            EXPECT_EQ(frameA->soundEffectName, frameB->soundEffectName);
        }
    }
};

} // namespace studio::test
