#include "kite/editor-support/spine/runtime/spMeshAttachment.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace spine::test {
namespace {

class SpinePoseTest : public SpineFixture
{
protected:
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
    EXPECT_NEAR(pose.findBone("child")->worldX, 10, 1e-4);
    EXPECT_NEAR(pose.findBone("child")->worldY, 0, 1e-4);
}

TEST_F(SpinePoseTest, AttachmentsFollowTheirBones)
{
    SpineAttachment mesh{"mesh", "mesh", "mesh", "green"};
    mesh.vertices = {1, 0, 0, 2, 0, 0};
    mesh.uvs = {0, 0, 1, 0, 1, 1};
    mesh.triangles = {0, 1, 2};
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

    float world[8];
    const spSlot& picture = *pose.findSlot("picture");
    static_cast<const spRegionAttachment*>(picture.attachment)
        ->computeWorldVertices(*picture.bone, world);
    const float corners[8] = {5, -5, 5, 5, 25, 5, 25, -5};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(world[i], corners[i], 1e-4) << "region corner float " << i;

    const spSlot& meshSlot = *pose.findSlot("mesh");
    static_cast<const spMeshAttachment*>(meshSlot.attachment)
        ->computeWorldVertices(meshSlot, world);
    const float meshWorld[6] = {10, 1, 8, 0, 10, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(world[i], meshWorld[i], 1e-4) << "mesh float " << i;

    const spSlot& skinnedSlot = *pose.findSlot("skinned");
    static_cast<const spSkinnedMeshAttachment*>(skinnedSlot.attachment)
        ->computeWorldVertices(skinnedSlot, world);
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
    const auto bodyPath = [&] {
        return body.attachment ? static_cast<const spRegionAttachment*>(body.attachment)->path
                               : std::string("none");
    };
    EXPECT_EQ(bodyPath(), "green");

    EXPECT_TRUE(skeleton->setSkin("red"));
    EXPECT_EQ(bodyPath(), "red");
    EXPECT_FALSE(skeleton->setSkin("none"));
    EXPECT_EQ(bodyPath(), "red");
    // From one skin to another, a slot keeps the attachment's name.
    EXPECT_TRUE(skeleton->setSkin("blue"));
    EXPECT_EQ(bodyPath(), "blue");
    // Attachments only the default skin has stay reachable.
    EXPECT_NE(pose.getAttachment(pose.data->findSlotIndex("mesh"), "mesh"), nullptr);

    body.attachment = nullptr;
    body.color = {0.1f, 0.2f, 0.3f, 0.4f};
    pose.findSlot("skinned")->color = {1, 1, 1, 1};
    pose.drawOrder = {&body};
    skeleton->setSlotsToSetupPose();
    EXPECT_EQ(bodyPath(), "blue");
    EXPECT_FLOAT_EQ(body.color.r, 1);
    EXPECT_FLOAT_EQ(body.color.a, 1);
    const spColor& skinned = pose.findSlot("skinned")->color;
    EXPECT_FLOAT_EQ(skinned.g, 128 / 255.f);
    EXPECT_EQ(pose.drawOrder.size(), pose.slots.size());

    spBone& arm = *pose.findBone("arm");
    arm.rotation = 0;
    arm.x = 0;
    skeleton->setBonesToSetupPose();
    EXPECT_FLOAT_EQ(arm.rotation, 30);
    EXPECT_FLOAT_EQ(arm.x, 10);
}

TEST_F(SpinePoseTest, TheFileGivesEventsAndReportsIkItDoesNotApply)
{
    kite::test::LogCapture log;
    SkeletonRenderer* skeleton =
        load("figure", SpineFixtureWriter::figure(), SpineFixtureWriter::figurePages());
    ASSERT_NE(skeleton, nullptr);
    EXPECT_TRUE(log.contains("1 inverse-kinematics constraints are not applied")) << log.text();
    const spEventData* hit = skeleton->getSkeleton()->data->findEvent("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->intValue, 3);
    EXPECT_FLOAT_EQ(hit->floatValue, 0.5f);
    EXPECT_EQ(hit->stringValue, "ouch");
    EXPECT_NE(skeleton->getSkeleton()->data->findEvent("step"), nullptr);
}

} // namespace
} // namespace spine::test
