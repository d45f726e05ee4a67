/*
 * Loads small figures written to disk and compares the bones, vertices, slots and ik chains of the
 * loaded skeleton with expected values. The tests read the spSkeleton behind the renderer, and
 * where they change a local value they call updateWorldTransform before reading world values
 * again. SpineIkTest builds on the bone fixture with a fixed chain whose target and constraint
 * vary from case to case. The helpers sideOfLine and boneDistance judge where a solved chain lies,
 * so the tests need no exact joint angles.
 */
#include "kite/editor-support/spine/runtime/spMeshAttachment.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spine::test {
namespace {

class SpinePoseTest : public SpineFixture
{
protected:
    // A null result is recorded here as a failure but still returned, so a caller has to assert on
    // it before reading the skeleton.
    SkeletonRenderer* loadBones(const std::vector<SpineBone>& bones,
                                const std::vector<SpineSlot>& slots = {},
                                const std::vector<SpineAttachment>& attachments = {})
    {
        SpineFigure figure;
        figure.bones = bones;
        figure.slots = slots;
        figure.skins = {{"default", attachments}};
        SkeletonRenderer* skeleton = load("pose", figure, {solidPage("pose.png")});
        EXPECT_NE(skeleton, nullptr);
        return skeleton;
    }
};

TEST_F(SpinePoseTest, BonesComposeTheirParentsTransforms)
{
    // The figure has two roots, one turned by 90 degrees and one at double scale, which keeps the
    // rotation cases apart from the scale cases.
    SpineBone turnedRoot{"root", "", 0, 0, 90};
    SpineBone keepsRotation{"keepsRotation", "root", 0, 0, 30};
    keepsRotation.inheritRotation = false;
    SpineBone scaledRoot{"scaledRoot", "", 0, 0, 0, 0, 2, 2};
    SpineBone keepsScale{"keepsScale", "scaledRoot"};
    keepsScale.inheritScale = false;
    SkeletonRenderer* skeleton = loadBones({turnedRoot,
                                            {"child", "root", 10},
                                            keepsRotation,
                                            scaledRoot,
                                            keepsScale,
                                            {"scaledChild", "scaledRoot"}});
    ASSERT_NE(skeleton, nullptr);
    spSkeleton& pose = *skeleton->getSkeleton();

    // m00 and m10 are the bone's x axis in the world: the cosine and sine of its world rotation,
    // times its scale. So keepsRotation gives cos 30 = 0.866 and sin 30 = 0.5, and scaledChild
    // gives 2 and 0.
    const struct
    {
        const char* bone;
        float worldX, worldY, m00, m10, worldScaleX;
    } cases[] = {
        // x 10 under a quarter turn lies up the y axis, turned with it.
        {"child", 0, 10, 0, 1, 1},
        // Its own 30 degrees, not 120.
        {"keepsRotation", 0, 0, 0.8660254f, 0.5f, 1},
        {"keepsScale", 0, 0, 1, 0, 1},
        {"scaledChild", 0, 0, 2, 0, 2},
    };
    for (const auto& c : cases)
    {
        const spBone* bone = pose.findBone(c.bone);
        ASSERT_NE(bone, nullptr) << c.bone;
        EXPECT_NEAR(bone->worldX, c.worldX, 1e-4) << c.bone;
        EXPECT_NEAR(bone->worldY, c.worldY, 1e-4) << c.bone;
        EXPECT_NEAR(bone->m00, c.m00, 1e-4) << c.bone;
        EXPECT_NEAR(bone->m10, c.m10, 1e-4) << c.bone;
        EXPECT_NEAR(bone->worldScaleX, c.worldScaleX, 1e-4) << c.bone;
    }

    // Moved bones take effect when the world transforms are computed again.
    pose.findBone("root")->rotation = 0;
    pose.updateWorldTransform();
    // With the root back at 0 degrees the child's offset of 10 lies along x, so its world position
    // goes from (0, 10) to (10, 0).
    EXPECT_NEAR(pose.findBone("child")->worldX, 10, 1e-4);
    EXPECT_NEAR(pose.findBone("child")->worldY, 0, 1e-4);
}

TEST_F(SpinePoseTest, AttachmentsFollowTheirBones)
{
    SpineAttachment mesh{"mesh", "mesh", "mesh", "green"};
    mesh.vertices = {1, 0, 0, 2, 0, 0};
    mesh.uvs = {0, 0, 1, 0, 1, 1};
    mesh.triangles = {0, 1, 2};
    // Skinned vertices are packed as a bone count and then, for each bone, its index, an x and y
    // in that bone's space and a weight. The 14 floats below therefore make two vertices, which is
    // why only two uv pairs follow. The indices count the figure's bones in order: 0 is "root", 1
    // is "bone".
    SpineAttachment skinned{"skinned", "skinned", "skinnedmesh", "green"};
    // One vertex at the origin of both bones, half on each; one wholly on the second.
    skinned.vertices = {2, 0, 0, 0, 0.5f, 1, 0, 0, 0.5f, 1, 1, 0, 3, 1};
    skinned.uvs = {0, 0, 1, 1};
    skinned.triangles = {0, 1, 0};
    SkeletonRenderer* skeleton =
        loadBones({{"root"}, {"bone", "root", 10}, {"turned", "root", 10, 0, 90}},
                  {{"picture", "bone", "picture"},
                   {"mesh", "turned", "mesh"},
                   {"skinned", "root", "skinned"}},
                  {{"picture", "picture", "region", "red", 5, 0, 0, 20, 10}, mesh, skinned});
    ASSERT_NE(skeleton, nullptr);
    spSkeleton& pose = *skeleton->getSkeleton();

    // Eight floats fit the largest attachment here, the region with its four corners. The meshes
    // then write over the first six and the first four.
    float world[8];
    const spSlot& picture = *pose.findSlot("picture");
    // The cast is unchecked, so the slot has to show the kind of attachment that the figure above
    // gives it.
    static_cast<const spRegionAttachment*>(picture.attachment)
        ->computeWorldVertices(*picture.bone, world);
    // The bone is at x 10 and the picture's centre 5 further on, so a width of 20 spans 15 - 10 =
    // 5 to 15 + 10 = 25, and a height of 10 spans -5 to 5. The corners run from the lower left up
    // and round to the lower right.
    const float corners[8] = {5, -5, 5, 5, 25, 5, 25, -5};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[i], corners[i], 1e-4) << "region corner float " << i;

    const spSlot& meshSlot = *pose.findSlot("mesh");
    static_cast<const spMeshAttachment*>(meshSlot.attachment)
        ->computeWorldVertices(meshSlot, world);
    // The bone at (10, 0) is turned by 90 degrees, which takes a local (x, y) to (10 - y, x): (1,
    // 0) becomes (10, 1) and (0, 2) becomes (8, 0).
    const float meshWorld[6] = {10, 1, 8, 0, 10, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(world[i], meshWorld[i], 1e-4) << "mesh float " << i;

    const spSlot& skinnedSlot = *pose.findSlot("skinned");
    static_cast<const spSkinnedMeshAttachment*>(skinnedSlot.attachment)
        ->computeWorldVertices(skinnedSlot, world);
    // Vertex 0 is half of (0, 0) plus half of (10, 0), giving (5, 0). Vertex 1 hangs wholly on the
    // bone at x 10, so its (0, 3) becomes (10, 3).
    const float skinnedWorld[4] = {5, 0, 10, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(world[i], skinnedWorld[i], 1e-4) << "skinned float " << i;
}

TEST_F(SpinePoseTest, SkinsAndTheSetupPoseChooseWhatSlotsShow)
{
    SkeletonRenderer* skeleton =
        load("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    ASSERT_NE(skeleton, nullptr);
    spSkeleton& pose = *skeleton->getSkeleton();
    spSlot& body = *pose.findSlot("body");
    // Looks at the slot anew on every call, so it can be asked again after each change. The slot
    // must hold a region or nothing, as the cast does not check.
    const auto bodyPath = [&] {
        return body.attachment ? static_cast<const spRegionAttachment*>(body.attachment)->path
                               : std::string("none");
    };
    EXPECT_EQ(bodyPath(), "green");

    EXPECT_TRUE(skeleton->setSkin("red"));
    EXPECT_EQ(bodyPath(), "red");
    // An unknown skin name is refused and leaves the attachments of the current skin in place.
    EXPECT_FALSE(skeleton->setSkin("none"));
    EXPECT_EQ(bodyPath(), "red");
    // From one skin to another, a slot keeps the attachment's name.
    EXPECT_TRUE(skeleton->setSkin("blue"));
    EXPECT_EQ(bodyPath(), "blue");
    // Attachments only the default skin has stay reachable.
    EXPECT_NE(pose.getAttachment(pose.data->findSlotIndex("mesh"), "mesh"), nullptr);

    // What the setup pose has to restore is disturbed first: the attachment, the colours of two
    // slots and the draw order, cut down to a single slot.
    body.attachment = nullptr;
    body.color = {0.1f, 0.2f, 0.3f, 0.4f};
    pose.findSlot("skinned")->color = {1, 1, 1, 1};
    pose.drawOrder = {&body};
    skeleton->setSlotsToSetupPose();
    // The attachment is looked up in the skin that is set now, so the slot returns to blue and not
    // to the green of the default skin.
    EXPECT_EQ(bodyPath(), "blue");
    EXPECT_FLOAT_EQ(body.color.r, 1);
    EXPECT_FLOAT_EQ(body.color.a, 1);
    const spColor& skinned = pose.findSlot("skinned")->color;
    // This slot's setup colour is not white, so the white set above has to give way to the file's
    // own green of 128 out of 255.
    EXPECT_FLOAT_EQ(skinned.g, 128 / 255.f);
    EXPECT_EQ(pose.drawOrder.size(), pose.slots.size());

    spBone& arm = *pose.findBone("arm");
    // Both values are moved away from the setup pose, so the checks below cannot pass on a bone
    // that was left alone.
    arm.rotation = 0;
    arm.x = 0;
    skeleton->setBonesToSetupPose();
    EXPECT_FLOAT_EQ(arm.rotation, 30);
    EXPECT_FLOAT_EQ(arm.x, 10);
}

TEST_F(SpinePoseTest, TheFileGivesEventsAndIkConstraints)
{
    // The capture starts before the load, so the empty text expected below covers whatever loading
    // logs.
    kite::test::LogCapture log;
    SkeletonRenderer* skeleton =
        load("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(log.text(), "");
    const spSkeletonData& data = *skeleton->getSkeleton()->data;
    ASSERT_EQ(data.ikConstraints.size(), 1u);
    // The loaded constraint holds bone indices instead of names, and they are compared in order,
    // "arm" before "tip".
    EXPECT_EQ(data.ikConstraints[0].boneIndices,
              (std::vector<int>{data.findBoneIndex("arm"), data.findBoneIndex("tip")}));
    EXPECT_EQ(data.ikConstraints[0].targetIndex, data.findBoneIndex("fixed"));
    const spEventData* hit = skeleton->getSkeleton()->data->findEvent("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intValue, 3);
    EXPECT_FLOAT_EQ(hit->floatValue, 0.5f);
    EXPECT_EQ(hit->stringValue, "ouch");
    EXPECT_NE(skeleton->getSkeleton()->data->findEvent("step"), nullptr);
}

// A root turned 20 degrees and scaled 1.5; under it an upper bone of length 10 with a lower bone
// of length 8 at its end, a bone at the lower one's tip, a lone bone of length 6 and a target.
struct IkCase
{
    const char* label;
    kite::test::SpineIk constraint;
    // In the root's space: the root's turn of 20 degrees and its scale of 1.5 come on top, so
    // distances in the world are 1.5 times as long.
    float targetX, targetY;
};

class SpineIkTest : public SpinePoseTest
{
protected:
    SkeletonRenderer* loadChain(const IkCase& c)
    {
        SpineFigure figure;
        figure.bones = {
            {"root", "", 0, 0, 20, 0, 1.5f, 1.5f}, {"upper", "root", 2, 1, 10, 10},
            {"lower", "upper", 10, 0, 15, 8},      {"tip", "lower", 8},
            {"lone", "root", -5, 0, 0, 6},         {"target", "root", c.targetX, c.targetY}};
        figure.skins = {{"default", {}}};
        figure.ik = {c.constraint};
        SkeletonRenderer* skeleton = load("ik", figure, {solidPage("ik.png")});
        EXPECT_NE(skeleton, nullptr) << c.label;
        return skeleton;
    }
};

// Which side of the line from a to b the point p lies on: positive to the left.
float sideOfLine(const spBone& a, const spBone& b, const spBone& p)
{
    // The cross product of b - a and p - a. With a at (0, 0), b at (1, 0) and p at (0, 1) it is 1
    // * 1 - 0 * 0 = 1, so p is on the left; a point on the line gives 0. The value is an area, not
    // a distance, so it grows with the distances between the bones.
    return (b.worldX - a.worldX) * (p.worldY - a.worldY)
           - (b.worldY - a.worldY) * (p.worldX - a.worldX);
}

float boneDistance(const spBone& a, const spBone& b)
{
    // Measured between the bones' origins, without their lengths. The far end of "lower" is
    // therefore measured through the separate "tip" bone.
    return std::hypot(a.worldX - b.worldX, a.worldY - b.worldY);
}

TEST_F(SpineIkTest, TwoBonesBendSoThatTheTipReachesTheTarget)
{
    // The two bones are 10 and 8 long, so in the root's space the tip can reach points between 2
    // and 18 units from "upper" at (2, 1). The target (12, 8) is about 12.2 away, and (2, 5) is 4
    // away, close to the inner limit.
    const IkCase cases[] = {
        {"bending counter-clockwise", {"reach", {"upper", "lower"}, "target"}, 12, 8},
        {"bending clockwise", {"reach", {"upper", "lower"}, "target", 1, false}, 12, 8},
        {"a target close by", {"reach", {"upper", "lower"}, "target"}, 2, 5},
    };
    for (const IkCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        SkeletonRenderer* skeleton = loadChain(c);
        ASSERT_NE(skeleton, nullptr);
        spSkeleton& pose = *skeleton->getSkeleton();
        const spBone& upper = *pose.findBone("upper");
        const spBone& lower = *pose.findBone("lower");
        const spBone& tip = *pose.findBone("tip");
        spBone& target = *pose.findBone("target");
        EXPECT_LT(boneDistance(tip, target), 0.5f);
        // The elbow lies right of the line to the target when the joint turns left.
        const float elbow = sideOfLine(upper, target, lower);
        EXPECT_TRUE(c.constraint.bendPositive ? elbow < 0 : elbow > 0) << elbow;
        // The pose stays as animated: only the world transforms follow the constraint.
        EXPECT_FLOAT_EQ(upper.rotation, 10);
        EXPECT_FLOAT_EQ(lower.rotation, 15);

        // The chain follows its target from frame to frame.
        target.x = 4;
        target.y = 12;
        pose.updateWorldTransform();
        EXPECT_LT(boneDistance(tip, target), 0.5f);
    }
}

TEST_F(SpineIkTest, OutOfReachOneBoneAndNoMixPoseTheChain)
{
    {
        SCOPED_TRACE("out of reach: the chain stretches straight towards the target");
        SkeletonRenderer* skeleton =
            loadChain({"far", {"reach", {"upper", "lower"}, "target"}, 40, 0});
        ASSERT_NE(skeleton, nullptr);
        spSkeleton& pose = *skeleton->getSkeleton();
        const spBone& upper = *pose.findBone("upper");
        const spBone& tip = *pose.findBone("tip");
        const spBone& target = *pose.findBone("target");
        // The target is 38 units from "upper" along x, beyond the reach of 18, so the chain is
        // fully stretched: 18 times the root's scale of 1.5 makes 27 in the world.
        EXPECT_NEAR(boneDistance(upper, tip), (10 + 8) * 1.5f, 1e-3);
        EXPECT_NEAR(sideOfLine(upper, target, tip), 0, 1e-2);
        EXPECT_NEAR(sideOfLine(upper, target, *pose.findBone("lower")), 0, 1e-2);
        // A chain stretched the opposite way would lie on the same line. A tip nearer to the
        // target than "upper" rules that out.
        EXPECT_LT(boneDistance(tip, target), boneDistance(upper, target));
    }
    {
        SCOPED_TRACE("one bone points at the target");
        SkeletonRenderer* skeleton = loadChain({"aim", {"aim", {"lone"}, "target"}, -12, -9});
        ASSERT_NE(skeleton, nullptr);
        spSkeleton& pose = *skeleton->getSkeleton();
        const spBone& lone = *pose.findBone("lone");
        const spBone& target = *pose.findBone("target");
        const float toX = target.worldX - lone.worldX;
        const float toY = target.worldY - lone.worldY;
        // The bone's x axis is (m00, m10), and a cross product of zero makes it parallel to the
        // direction of the target. That also holds for a bone pointing away, which the positive
        // dot product below excludes.
        EXPECT_NEAR(lone.m00 * toY - lone.m10 * toX, 0, 1e-3);
        EXPECT_GT(lone.m00 * toX + lone.m10 * toY, 0);
    }
    {
        SCOPED_TRACE("mix 0 leaves the chain as posed, half way turns it half way");
        SkeletonRenderer* skeleton =
            loadChain({"off", {"reach", {"upper", "lower"}, "target", 0}, 12, 8});
        ASSERT_NE(skeleton, nullptr);
        spSkeleton& pose = *skeleton->getSkeleton();
        spBone& upper = *pose.findBone("upper");
        // Rotations add up along the chain: 20 + 10 = 30 for "upper", and another 15 makes 45 for
        // "lower".
        EXPECT_FLOAT_EQ(upper.worldRotation, 30);
        EXPECT_FLOAT_EQ(pose.findBone("lower")->worldRotation, 45);

        pose.ikConstraints[0].mix = 1;
        pose.updateWorldTransform();
        const float full = upper.worldRotation;
        pose.ikConstraints[0].mix = 0.5f;
        pose.updateWorldTransform();
        // The blend starts from the unconstrained 30 degrees and not from the previous update,
        // which ran at mix 1 and would have left the bone at the full turn.
        EXPECT_NEAR(upper.worldRotation, (30 + full) / 2, 1e-3);
        // The setup pose brings back the file's mix.
        skeleton->setBonesToSetupPose();
        EXPECT_FLOAT_EQ(pose.ikConstraints[0].mix, 0);
    }
}

} // namespace
} // namespace spine::test
