/*
 * Checks the armature data classes on their own, with no manager, loader or files. It covers the
 * arithmetic of subtract, what copy takes and leaves, how children are stored under names and
 * indices, the defaults of new objects, and the refusal of null or out-of-range arguments with a
 * log line. Values are built on the stack or by create(), and the fixture clears the autorelease
 * pool after each test.
 */
#include "kite/editor-support/studio/armature/AnimationData.h"
#include "kite/editor-support/studio/armature/ArmatureData.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/BoneData.h"
#include "kite/editor-support/studio/armature/ContourData.h"
#include "kite/editor-support/studio/armature/FrameData.h"
#include "kite/editor-support/studio/armature/MovementBoneData.h"
#include "kite/editor-support/studio/armature/MovementData.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/editor-support/studio/armature/TextureData.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace studio;
using kite::Color4B;

namespace {

class ArmatureDataTest : public testing::Test
{
protected:
    // Objects from create() are not released by the tests, so pointers to them are good only until
    // the pool is cleared here.
    void TearDown() override { kite::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

// Both skews of the data set to the same value.
void setSkews(BaseData& data, float skew)
{
    data.skewX = skew;
    data.skewY = skew;
}

// subtract takes `from` away from `to`. With the limit on, a skew difference beyond half a turn is
// shifted by one full turn, 6.2831855: 7.0 becomes 0.7168145 and -3.5 becomes 2.7831855. Extra
// turns are applied after that, added to skewX and taken from skewY, so one extra turn brings
// 0.7168145 to 7.0 and to -5.566371. Applied before the limit, they could be cancelled by it.
TEST_F(ArmatureDataTest, SubtractLimitsEachSkewByOneTurnAndAddsExtraTurnsAfterwards)
{
    struct Case
    {
        const char* name;
        float difference;
        float extraTurns;
        bool limit;
        float skewX;
        float skewY;
    };
    const Case cases[] = {
        {"above a half turn, one turn off, not a modulo", 7.0f, 0, true, 0.7168145f, 0.7168145f},
        {"below minus a half turn, one turn on", -3.5f, 0, true, 2.7831855f, 2.7831855f},
        {"without the limit the difference stays", 7.0f, 0, false, 7.0f, 7.0f},
        {"extra turns survive the limit, with opposite signs", 7.0f, 1, true, 7.0f, -5.566371f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BaseData from, to, difference;
        setSkews(from, 1.0f);
        // Starting from 1.0 instead of 0 keeps the difference distinct from the plain value of
        // `to`.
        setSkews(to, 1.0f + c.difference);
        to.extraTurns = c.extraTurns;
        difference.subtract(&from, &to, c.limit);
        // The tolerance leaves room for float rounding in adding and subtracting a full turn.
        EXPECT_NEAR(difference.skewX, c.skewX, 1e-5);
        EXPECT_NEAR(difference.skewY, c.skewY, 1e-5);
    }
}

// Fields left alone count with their defaults: scaleX is 1 - 0.5 = 0.5 and scaleY is 3 - 1 = 2.
TEST_F(ArmatureDataTest, SubtractGivesTheDifferenceAndKeepsTheTargetsOwnValues)
{
    BaseData from, to, difference;
    from.x = 1;
    from.y = 2;
    from.scaleX = 0.5f;
    to.x = 11;
    to.y = -2;
    to.scaleY = 3;
    to.zOrder = 9;
    to.extraTurns = 0;
    // zOrder and extraTurns of the result are not written by subtract, so these values must
    // survive. The extra turns used for the skews come from `to`, here 0, and not from the result
    // object.
    difference.zOrder = 4;
    difference.extraTurns = 2;
    difference.subtract(&from, &to, false);
    EXPECT_FLOAT_EQ(difference.x, 10);
    EXPECT_FLOAT_EQ(difference.y, -4);
    EXPECT_FLOAT_EQ(difference.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(difference.scaleY, 2);
    EXPECT_EQ(difference.zOrder, 4);
    EXPECT_FLOAT_EQ(difference.extraTurns, 2);
}

// Channel differences are signed and unclamped: r is 0 - 1 = -1 and a is 255 - 200 = 55. One flag
// among the three objects is enough to have them computed and to set the result's flag.
TEST_F(ArmatureDataTest, SubtractUsesColourWhenAnySideDoes)
{
    struct Case
    {
        const char* name;
        bool fromUses, toUses, targetUses;
        bool usesColor;
        int r, a;
    };
    // from: r 1, a 200; to: r 0, a 255.
    const Case cases[] = {
        {"no side: all zero, even over colour values held before", false, false, false, false, 0,
         0},
        {"from", true, false, false, true, -1, 55},
        {"to", false, true, false, true, -1, 55},
        {"the target itself", false, false, true, true, -1, 55},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BaseData from, to, difference;
        from.r = 1;
        from.a = 200;
        to.r = 0;
        from.usesColor = c.fromUses;
        to.usesColor = c.toUses;
        // The result object is an input too: a flag left over from earlier use switches colour on.
        // With no flag set, the channels are written as zero, replacing even the default alpha of
        // 255.
        difference.usesColor = c.targetUses;
        difference.subtract(&from, &to, false);
        EXPECT_EQ(difference.usesColor, c.usesColor);
        EXPECT_EQ(difference.r, c.r);
        EXPECT_EQ(difference.a, c.a);
        // g and b were left at 255 on both sides, so their difference is 0 whether colour is in
        // use or not.
        EXPECT_EQ(difference.g, 0);
        EXPECT_EQ(difference.b, 0);
    }
}

// The byte form is exact for channels from 0 to 255. A difference can be negative, and getColor
// then keeps its low byte: -1 reads as 255. Code that needs the sign must read the fields.
TEST_F(ArmatureDataTest, ColourBytesRoundTripAndADifferenceReadsItsLowByte)
{
    BaseData data;
    data.usesColor = true;
    data.setColor(Color4B(1, 2, 3, 4));
    EXPECT_EQ(data.getColor(), Color4B(1, 2, 3, 4));
    // setColor leaves the flag as it was; it has to be set separately.
    EXPECT_TRUE(data.usesColor);

    BaseData from, to, difference;
    // Without this flag subtract would write zeros and the byte would read 0.
    from.usesColor = true;
    from.r = 1;
    to.r = 0;
    difference.subtract(&from, &to, false);
    EXPECT_EQ(difference.getColor().r, 255);
}

// copy takes the base values, timing, display, blend and easing, but not what identifies the
// target: its index stays 12 and its event stays "hit" although the source holds 30 and "source
// event".
TEST_F(ArmatureDataTest, FrameCopyTakesItsOwnEasingArrayAndKeepsIndexAndNames)
{
    FrameData source;
    const float params[] = {0.25f, 0.75f};
    source.setEasingParams(params, 2);
    source.x = 5;
    source.duration = 7;
    source.tweenEasing = -1;
    source.displayIndex = 2;
    source.isTween = false;
    source.blendFunc = kite::BlendFunc::ADDITIVE;
    source.keyFrameIndex = 30;
    source.eventName = "source event";

    FrameData target;
    target.keyFrameIndex = 12;
    target.eventName = "hit";
    target.copy(&source);
    EXPECT_FLOAT_EQ(target.x, 5);
    EXPECT_EQ(target.duration, 7);
    EXPECT_EQ(target.tweenEasing, -1);
    EXPECT_EQ(target.displayIndex, 2);
    EXPECT_FALSE(target.isTween);
    EXPECT_EQ(target.blendFunc, kite::BlendFunc::ADDITIVE);
    EXPECT_EQ(target.keyFrameIndex, 12);
    EXPECT_EQ(target.eventName, "hit");
    // Count and pointer are checked fatally before the array is indexed.
    ASSERT_EQ(target.easingParamCount, 2);
    ASSERT_NE(target.easingParams, nullptr);
    EXPECT_NE(target.easingParams.get(), source.easingParams.get());
    // Changing the source afterwards shows that the arrays are separate; with a shared array the
    // target would now read 9.
    source.easingParams[0] = 9;
    EXPECT_FLOAT_EQ(target.easingParams[0], 0.25f);
    EXPECT_FLOAT_EQ(target.easingParams[1], 0.75f);

    // A source without parameters takes the target's away.
    FrameData plain;
    // Count and array must go together: a stale count over a null array would send readers such as
    // a loop over easingParams out of bounds.
    target.copy(&plain);
    EXPECT_EQ(target.easingParamCount, 0);
    EXPECT_EQ(target.easingParams, nullptr);

    // Copying a frame onto itself keeps its parameters.
    source.copy(&source);
    // If copy cleared the target's array before reading the source, copying a frame onto itself
    // would lose the parameters.
    ASSERT_EQ(source.easingParamCount, 2);
    EXPECT_FLOAT_EQ(source.easingParams[1], 0.75f);
}

// When the source is a plain BaseData there are no frame values to take, so the frame's own fields
// are left as they were instead of being reset: duration stays 4, displayIndex 3, and the single
// easing parameter remains.
TEST_F(ArmatureDataTest, FrameCopyFromPlainDataTakesOnlyTheBaseValues)
{
    BaseData base;
    base.x = 3;
    base.zOrder = 2;
    base.extraTurns = 1;
    base.usesColor = true;
    base.a = 10;

    FrameData frame;
    const float params[] = {1.0f};
    frame.setEasingParams(params, 1);
    frame.duration = 4;
    frame.displayIndex = 3;
    frame.copy(&base);
    EXPECT_FLOAT_EQ(frame.x, 3);
    EXPECT_EQ(frame.zOrder, 2);
    EXPECT_FLOAT_EQ(frame.extraTurns, 1);
    EXPECT_TRUE(frame.usesColor);
    EXPECT_EQ(frame.a, 10);
    EXPECT_EQ(frame.duration, 4);
    EXPECT_EQ(frame.displayIndex, 3);
    EXPECT_EQ(frame.easingParamCount, 1);
}

// Name and type are taken from whatever display is given, the skin only if the source has one.
TEST_F(ArmatureDataTest, DisplayCopyTakesTheSkinOnlyFromASpriteDisplay)
{
    SpriteDisplayData source;
    source.displayName = "arm.png";
    source.skinData.x = 4;
    SpriteDisplayData target;
    target.copy(&source);
    EXPECT_EQ(target.displayName, "arm.png");
    EXPECT_FLOAT_EQ(target.skinData.x, 4);

    ArmatureDisplayData nested;
    nested.displayName = "rider";
    target.copy(&nested);
    EXPECT_EQ(target.displayName, "rider");
    // The target is still a SpriteDisplayData object but now carries the armature type, so
    // displayType alone does not tell which class an object has. The old skin, x = 4, stays in
    // place.
    EXPECT_EQ(target.displayType, static_cast<int>(DisplayType::ARMATURE));
    EXPECT_FLOAT_EQ(target.skinData.x, 4);
}

// The cut is made at the last dot, so "a.b.c" gives "a.b". A name without a dot comes back whole,
// and ".png" leaves nothing.
TEST_F(ArmatureDataTest, TextureNameDropsTheLastExtension)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a/b.png", "a/b"}, {"a", "a"}, {".png", ""}, {"a.b.c", "a.b"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayData::changeDisplayToTexture(c.first), c.second) << c.first;
}

// Movements live in a map by name and, separately, in a list of names in the order added. The
// second "walk" replaces the map entry but is appended to the list, so the count is 1 while the
// list has two entries. A loop over the list meets the second object twice.
TEST_F(ArmatureDataTest, ASecondMovementOfANameReplacesTheFirstButIsListedAgain)
{
    AnimationData* animation = AnimationData::create();
    MovementData* first = MovementData::create();
    MovementData* second = MovementData::create();
    first->name = "walk";
    second->name = "walk";
    animation->addMovement(first);
    animation->addMovement(second);
    EXPECT_EQ(animation->getMovementCount(), 1);
    EXPECT_EQ(animation->movementNames, (std::vector<std::string>{"walk", "walk"}));
    EXPECT_EQ(animation->getMovement("walk"), second);
    EXPECT_EQ(animation->getMovement("run"), nullptr);
}

TEST_F(ArmatureDataTest, NamedChildrenAreFoundByTheirNames)
{
    ArmatureData* armature = ArmatureData::create();
    BoneData* bone = BoneData::create();
    // The add methods take no name of their own but file the child under its `name`, so it has to
    // be set before the call.
    bone->name = "arm";
    armature->addBoneData(bone);
    EXPECT_EQ(armature->getBoneData("arm"), bone);
    EXPECT_EQ(armature->getBoneData("leg"), nullptr);

    MovementData* movement = MovementData::create();
    MovementBoneData* movementBone = MovementBoneData::create();
    movementBone->name = "arm";
    movement->addMovementBoneData(movementBone);
    EXPECT_EQ(movement->getMovementBoneData("arm"), movementBone);
    EXPECT_EQ(movement->getMovementBoneData("leg"), nullptr);
}

// These are the values a field holds when nothing sets it. The tests of subtract lean on them, for
// example on a scale of 1 and an alpha of 255.
TEST_F(ArmatureDataTest, NewObjectsHoldTheirDefaults)
{
    FrameData frame;
    EXPECT_FLOAT_EQ(frame.scaleX, 1);
    EXPECT_FLOAT_EQ(frame.scaleY, 1);
    EXPECT_EQ(frame.getColor(), Color4B(255, 255, 255, 255));
    EXPECT_FALSE(frame.usesColor);
    EXPECT_EQ(frame.duration, 1);
    EXPECT_TRUE(frame.isTween);
    EXPECT_EQ(frame.blendFunc.src, 1u);
    EXPECT_EQ(frame.blendFunc.dst, 0x303u);
    EXPECT_EQ(frame.easingParams, nullptr);

    EXPECT_FLOAT_EQ(ArmatureData::create()->dataVersion, 0.1f);
    TextureData* texture = TextureData::create();
    EXPECT_FLOAT_EQ(texture->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(texture->pivotY, 0.5f);
    EXPECT_FLOAT_EQ(MovementData::create()->scale, 1);
    EXPECT_TRUE(MovementData::create()->loop);
    EXPECT_FLOAT_EQ(MovementBoneData::create()->scale, 1);

    // The types are compared as plain integers, which pins the number behind each type as well as
    // the default of each class.
    EXPECT_EQ(SpriteDisplayData::create()->displayType, 0);
    EXPECT_EQ(ArmatureDisplayData::create()->displayType, 1);
    EXPECT_EQ(ParticleDisplayData::create()->displayType, 2);
    EXPECT_EQ(DisplayData::create()->displayType, 3);
}

// Each list holds one child, so 0 is the only valid index; 1 checks the boundary just past the end
// and -1 that a negative index is not turned into a large unsigned one.
TEST_F(ArmatureDataTest, IndexedGettersGiveNullWithALogLineOutsideTheList)
{
    BoneData* bone = BoneData::create();
    bone->addDisplayData(SpriteDisplayData::create());
    MovementBoneData* movementBone = MovementBoneData::create();
    movementBone->addFrameData(FrameData::create());
    TextureData* texture = TextureData::create();
    texture->addContourData(ContourData::create());

    struct Case
    {
        const char* operation;
        std::function<kite::Ref*(int)> get;
    };
    const Case cases[] = {
        {"BoneData::getDisplayData", [bone](int i) { return bone->getDisplayData(i); }},
        {"MovementBoneData::getFrameData",
         [movementBone](int i) { return movementBone->getFrameData(i); }},
        {"TextureData::getContourData", [texture](int i) { return texture->getContourData(i); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        EXPECT_NE(c.get(0), nullptr);
        for (int outside : {-1, 1, 1000})
        {
            // A new capture for each index, so each refusal has to log its own line. It must name
            // the operation as well as the class.
            kite::test::LogCapture log;
            EXPECT_EQ(c.get(outside), nullptr) << outside;
            EXPECT_TRUE(log.contains(c.operation)) << log.text();
        }
    }
}

TEST_F(ArmatureDataTest, NullChildrenAndSourcesAreRefusedWithALogLine)
{
    BoneData* bone = BoneData::create();
    MovementBoneData* movementBone = MovementBoneData::create();
    TextureData* texture = TextureData::create();
    BaseData base;
    FrameData frame;
    DisplayData display;
    SpriteDisplayData sprite;

    struct Case
    {
        const char* operation;
        std::function<void()> call;
    };
    // The logged name is that of the base class: copying null into a frame reports BaseData::copy,
    // and into a sprite display DisplayData::copy. subtract is tried with null on either side, as
    // each argument needs its own check.
    const Case cases[] = {
        {"BoneData::addDisplayData", [&] { bone->addDisplayData(nullptr); }},
        {"ArmatureData::addBoneData", [&] { ArmatureData::create()->addBoneData(nullptr); }},
        {"MovementBoneData::addFrameData", [&] { movementBone->addFrameData(nullptr); }},
        {"MovementData::addMovementBoneData",
         [&] { MovementData::create()->addMovementBoneData(nullptr); }},
        {"AnimationData::addMovement", [&] { AnimationData::create()->addMovement(nullptr); }},
        {"TextureData::addContourData", [&] { texture->addContourData(nullptr); }},
        {"BaseData::copy", [&] { frame.copy(nullptr); }},
        {"BaseData::subtract", [&] { base.subtract(nullptr, &frame, true); }},
        {"BaseData::subtract", [&] { base.subtract(&frame, nullptr, true); }},
        {"DisplayData::copy", [&] { display.copy(nullptr); }},
        {"DisplayData::copy", [&] { sprite.copy(nullptr); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        kite::test::LogCapture log;
        c.call();
        EXPECT_TRUE(log.contains(c.operation)) << log.text();
    }
    // A refused child leaves no null entry behind, so code that walks these lists does not meet
    // one from this route.
    EXPECT_TRUE(bone->displayDataList.empty());
    EXPECT_TRUE(movementBone->frameList.empty());
    EXPECT_TRUE(texture->contourDataList.empty());
}

} // namespace
