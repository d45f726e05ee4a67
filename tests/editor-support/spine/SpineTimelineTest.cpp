/*
 * Applies keyed animations to loaded skeletons at chosen times and compares the pose, the fired
 * events and the deformed meshes with expected values. The animations are JSON text placed into a
 * figure that the fixtures write to disk, so each test runs through the file reader as well as the
 * timelines. Most checks call spAnimation::apply directly and read local values or vertices
 * afterwards; the last test lets a SkeletonAnimation play and reads pixels instead. Malformed
 * animations must make the whole load return null.
 */
#include "kite/editor-support/spine/SkeletonAnimation.h"
#include "kite/editor-support/spine/runtime/spAnimation.h"
#include "kite/editor-support/spine/runtime/spCurve.h"
#include "kite/editor-support/spine/runtime/spEvent.h"
#include "kite/editor-support/spine/runtime/spMeshAttachment.h"
#include "kite/editor-support/spine/runtime/spSkeleton.h"
#include "kite/editor-support/spine/runtime/spSkeletonData.h"
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"
#include "tests/editor-support/spine/SpineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace spine::test {
namespace {

class SpineTimelineTest : public SpineFixture
{
protected:
    // A root bone with setup rotation 10 at (5, 0), slots "a" and "b" showing red and green
    // regions ("b" may switch to "white"), the event "hit" (int 3, float 0.5, string "ouch"), the
    // ik constraint "look" turning the root towards the bone "aim" at mix 0, and the given
    // animations.
    SkeletonRenderer* loadAnimated(const std::string& animations)
    {
        // This makes slot 0 "a" and slot 1 "b", and the checks below use those indices. The bones
        // are replaced on the next line, but one of them must still be called "root", since both
        // slots hang on it.
        SpineFigure figure = rootFigure({region("a", "red", 0, 0), region("b", "green", 0, 0)});
        figure.bones = {{"root", "", 5, 0, 10}, {"aim", "", 0, 20}};
        figure.ik = {{"look", {"root"}, "aim", 0}};
        // A second attachment for slot "b" in the default skin. The slot starts with the one
        // rootFigure gave it and shows this one when a key names it.
        figure.skins[0].attachments.push_back({"b", "white", "region", "white", 0, 0, 0, 8, 8});
        figure.events = {{"hit", 3, 0.5f, "ouch"}};
        figure.animations = animations;
        // Null is passed on without recording a failure, because the test of broken animations
        // expects it.
        return load("timeline", figure, {solidPage("timeline.png")});
    }
};

float turn(float degrees)
{
    // Folds an angle into the range -180 to 180, so 350 becomes -10. At a half turn rounding can
    // give either sign, which is why the check for 180 takes the absolute value.
    return std::remainder(degrees, 360.0f);
}

TEST_F(SpineTimelineTest, KeyedValuesPoseTheSkeletonAtATime)
{
    // Rotation keys are added to the setup rotation of 10: half way from 0 to 90 gives 10 + 45 =
    // 55. From 170 to -170 the shorter way is 20 degrees through 180, so a quarter of the time
    // gives 170 + 5 = 175 and half gives 180.
    const struct
    {
        const char* name;
        // The body of a single animation; the loop below wraps it under the name "pose".
        const char* animation;
        float time;
        // Runs right after the animation is applied, with no update of the world transforms, so it
        // reads local values, slots and constraints only.
        std::function<void(spSkeleton&)> check;
    } cases[] = {
        {"linear rotation, relative to the setup rotation",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}}})", 0.5f,
         [](spSkeleton& s) { EXPECT_NEAR(s.bones[0].rotation, 55, 1e-3); }},
        {"stepped rotation holds before the next key",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":0,"curve":"stepped"},{"time":1,"angle":90}]}}})",
         0.99f, [](spSkeleton& s) { EXPECT_NEAR(s.bones[0].rotation, 10, 1e-3); }},
        {"stepped rotation takes the next key at its time",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":0,"curve":"stepped"},{"time":1,"angle":90}]}}})",
         1.0f, [](spSkeleton& s) { EXPECT_NEAR(s.bones[0].rotation, 100, 1e-3); }},
        {"rotation turns the shorter way, through 180",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":170},{"time":1,"angle":-170}]}}})", 0.5f,
         [](spSkeleton& s) { EXPECT_NEAR(std::fabs(turn(s.bones[0].rotation - 10)), 180, 1e-3); }},
        {"a quarter of the way of a shorter turn",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":170},{"time":1,"angle":-170}]}}})", 0.25f,
         [](spSkeleton& s) { EXPECT_NEAR(turn(s.bones[0].rotation - 10), 175, 1e-3); }},
        {"a symmetric Bezier is half-way at half time",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},{"time":1,"angle":90}]}}})",
         0.5f, [](spSkeleton& s) { EXPECT_NEAR(s.bones[0].rotation, 55, 1e-2); }},
        {"a curve on the last key shapes nothing",
         R"({"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90,"curve":"stepped"}]}}})",
         0.5f, [](spSkeleton& s) { EXPECT_NEAR(s.bones[0].rotation, 55, 1e-3); }},
        {"translation adds to the setup position",
         R"({"bones":{"root":{"translate":[{"time":0,"x":10,"y":0}]}}})", 0.5f,
         [](spSkeleton& s) {
             // The setup x of 5 plus the keyed 10.
             EXPECT_NEAR(s.bones[0].x, 15, 1e-4);
             EXPECT_NEAR(s.bones[0].y, 0, 1e-4);
         }},
        {"scale multiplies the setup scale",
         R"({"bones":{"root":{"scale":[{"time":0,"x":2,"y":2}]}}})", 0.5f,
         [](spSkeleton& s) {
             EXPECT_NEAR(s.bones[0].scaleX, 2, 1e-4);
             EXPECT_NEAR(s.bones[0].scaleY, 2, 1e-4);
         }},
        {"slot colour", R"({"slots":{"a":{"color":[{"time":0,"color":"ff000080"}]}}})", 0.5f,
         [](spSkeleton& s) {
             EXPECT_NEAR(s.slots[0].color.r, 1, 1e-3);
             EXPECT_NEAR(s.slots[0].color.g, 0, 1e-3);
             EXPECT_NEAR(s.slots[0].color.b, 0, 1e-3);
             // The keyed colour is written as red, green, blue and alpha in hexadecimal, and its
             // last pair, 80, is 128.
             EXPECT_NEAR(s.slots[0].color.a, 128 / 255.0f, 1e-3);
         }},
        {"an attachment key waits for its time",
         R"({"slots":{"b":{"attachment":[{"time":0.5,"name":"white"}]}}})", 0.4f,
         [](spSkeleton& s) { EXPECT_EQ(s.slots[1].attachment, s.getAttachment(1, "b")); }},
        {"an attachment key switches at its time",
         R"({"slots":{"b":{"attachment":[{"time":0.5,"name":"white"}]}}})", 0.5f,
         [](spSkeleton& s) {
             // Without this check, a missing attachment would compare equal to an empty slot on
             // the next line.
             ASSERT_NE(s.getAttachment(1, "white"), nullptr);
             EXPECT_EQ(s.slots[1].attachment, s.getAttachment(1, "white"));
         }},
        {"a null attachment name hides the slot",
         R"({"slots":{"b":{"attachment":[{"time":0,"name":null}]}}})", 0.5f,
         [](spSkeleton& s) { EXPECT_EQ(s.slots[1].attachment, nullptr); }},
        {"ik keys blend the mix and switch the bend direction",
         R"({"ik":{"look":[{"time":0,"mix":1,"bendPositive":false},{"time":1,"mix":0}]}})", 0.5f,
         [](spSkeleton& s) {
             // The mix is blended, half way from 1 to 0, while the bend direction cannot be: it
             // holds the value of the earlier key, where false is stored as -1.
             EXPECT_NEAR(s.ikConstraints[0].mix, 0.5f, 1e-4);
             EXPECT_EQ(s.ikConstraints[0].bendDirection, -1);
         }},
        {"a draw order offset moves the first slot after the second",
         R"({"draworder":[{"time":0,"offsets":[{"slot":"a","offset":1}]}]})", 0.5f,
         [](spSkeleton& s) {
             // The offset moves "a" from place 0 to place 1, and "b" takes the place left free.
             // Only the draw order changes, as its entries point into the slots, which stay where
             // they are.
             EXPECT_EQ(s.drawOrder[0], &s.slots[1]);
             EXPECT_EQ(s.drawOrder[1], &s.slots[0]);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case loads its own skeleton, so no pose carries over from the case before.
        SkeletonRenderer* skeleton = loadAnimated(std::string(R"({"pose":)") + c.animation + "}");
        ASSERT_NE(skeleton, nullptr);
        const spAnimation* animation = skeleton->getSkeleton()->data->findAnimation("pose");
        ASSERT_NE(animation, nullptr);
        // The arguments are the previous time, the time to pose at, whether to loop and where to
        // put fired events. Null will do for the last, as none of these cases has event keys.
        animation->apply(*skeleton->getSkeleton(), 0, c.time, false, nullptr);
        c.check(*skeleton->getSkeleton());
    }
}

TEST_F(SpineTimelineTest, EventKeysFireOnceWhenTheirTimePasses)
{
    SkeletonRenderer* skeleton = loadAnimated(
        R"({"beat":{"events":[{"time":0.25,"name":"hit"},
                             {"time":0.75,"name":"hit","int":7,"float":1.5,"string":"ow"}]}})");
    ASSERT_NE(skeleton, nullptr);
    const spAnimation* beat = skeleton->getSkeleton()->data->findAnimation("beat");
    ASSERT_NE(beat, nullptr);
    // The duration is the time of the last key.
    EXPECT_FLOAT_EQ(beat->getDuration(), 0.75f);
    std::vector<const spEvent*> fired;

    // Of the two keys only the one at 0.25 lies between -1 and 0.5.
    beat->apply(*skeleton->getSkeleton(), -1, 0.5f, true, &fired);
    ASSERT_EQ(fired.size(), 1u);
    // The definition's values where the key gives none.
    EXPECT_EQ(fired[0]->data->name, "hit");
    EXPECT_EQ(fired[0]->intValue, 3);
    EXPECT_FLOAT_EQ(fired[0]->floatValue, 0.5f);
    EXPECT_EQ(fired[0]->stringValue, "ouch");

    // Emptied before each call, so that the sizes below count the events of one call only.
    fired.clear();
    beat->apply(*skeleton->getSkeleton(), 0.5f, 1.0f, false, &fired);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0]->intValue, 7);
    EXPECT_FLOAT_EQ(fired[0]->floatValue, 1.5f);
    EXPECT_EQ(fired[0]->stringValue, "ow");

    // Looping past the end wraps: the late key, then the early one of the next pass.
    fired.clear();
    // With a duration of 0.75, looping takes time 1.0 to 0.25. The span then covers 0.5 to 0.75
    // and the start up to 0.25, so a key exactly at the end of the span fires too.
    beat->apply(*skeleton->getSkeleton(), 0.5f, 1.0f, true, &fired);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0]->intValue, 7);
    EXPECT_EQ(fired[1]->intValue, 3);
}

TEST_F(SpineTimelineTest, BrokenAnimationsRefuseTheFile)
{
    // In order: an animation that is a list, an unknown bone, keys going back in time, keys that
    // are not a list, an unknown slot, a colour that is not hexadecimal, an undefined event, an
    // offset past the last slot, two slots sent to the same place and an unknown constraint. In
    // the ninth, "a" moves from 0 to 1 while "b" stays at 1, so they collide.
    const char* refused[] = {
        R"({"a":[]})",
        R"({"a":{"bones":{"nobody":{"rotate":[{"time":0,"angle":1}]}}}})",
        R"({"a":{"bones":{"root":{"rotate":[{"time":1,"angle":1},{"time":0,"angle":2}]}}}})",
        R"({"a":{"bones":{"root":{"rotate":{"time":0}}}}})",
        R"({"a":{"slots":{"nothing":{"color":[]}}}})",
        R"({"a":{"slots":{"a":{"color":[{"time":0,"color":"red"}]}}}})",
        R"({"a":{"events":[{"time":0,"name":"undefined"}]}})",
        R"({"a":{"draworder":[{"time":0,"offsets":[{"slot":"a","offset":5}]}]}})",
        R"({"a":{"draworder":[{"time":0,"offsets":[{"slot":"a","offset":1},{"slot":"b","offset":0}]}]}})",
        R"({"a":{"ik":{"nobody":[{"time":0}]}}})",
        // Deform keys of a region, of an unknown skin or slot, or not a list of keys.
        R"({"a":{"ffd":{"default":{"a":{"a":[{"time":0}]}}}}})",
        R"({"a":{"ffd":{"nobody":{"a":{"a":[{"time":0}]}}}}})",
        R"({"a":{"ffd":{"default":{"nothing":{"a":[{"time":0}]}}}}})",
        R"({"a":{"ffd":{"default":{"a":{"a":{"time":0}}}}}})",
    };
    for (const char* animations : refused)
    {
        SCOPED_TRACE(animations);
        // Collects what the refused load logs; the result itself is judged by the null pointer.
        kite::test::LogCapture logs;
        EXPECT_EQ(loadAnimated(animations), nullptr);
    }
}

// A root at (5, 0) with a bone 10 along it; a square mesh of side 8 centred on the root, and a
// skinned mesh: one vertex on the root, one half on the root and half on the other bone.
class SpineDeformTest : public SpineFixture
{
protected:
    SkeletonRenderer* loadDeformed(const std::string& keys)
    {
        writeDeformed(keys);
        return SkeletonRenderer::createWithFile("deform.json", "deform.atlas");
    }

    // Kept apart from loading so that a test can open the same files as a SkeletonAnimation. The
    // keys are the JSON object for the default skin, with its own braces.
    void writeDeformed(const std::string& keys)
    {
        SpineAttachment skinned{"skinned", "skinned", "skinnedmesh", "red"};
        // Packed as bone count, then index, x, y and weight for each bone. The first vertex has
        // one share and the second has two, so deform keys address three shares, or six floats: 0
        // and 1 for the first vertex, 2 to 5 for the second.
        skinned.vertices = {1, 0, 0, 0, 1, 2, 0, 0, 0, 0.5f, 1, 0, 0, 0.5f};
        skinned.uvs = {0, 0, 1, 1};
        // A triangle that uses a vertex twice covers no area, so this red mesh adds no pixels to
        // the picture test.
        skinned.triangles = {0, 1, 0};
        SpineFigure figure = rootFigure({squareMesh("mesh", "red", 0, 0), skinned});
        // The skinned vertices refer to bones by index, so "root" has to stay first and "arm"
        // second. In the world they lie at x 5 and x 15.
        figure.bones = {{"root", "", 5, 0}, {"arm", "root", 10, 0}};
        figure.animations = R"({"deform":{"ffd":{"default":)" + keys + "}}}";
        writeFiles("deform", figure, {solidPage("deform.png")});
    }

    // The slot must show the mesh when this is called, since its attachment is cast and used
    // without a check. Four vertices fill the eight floats.
    static std::vector<float> meshWorld(spSkeleton& pose)
    {
        std::vector<float> world(8);
        const spSlot& slot = *pose.findSlot("mesh");
        static_cast<const spMeshAttachment*>(slot.attachment)
            ->computeWorldVertices(slot, world.data());
        return world;
    }

    static std::vector<float> skinnedWorld(spSkeleton& pose)
    {
        std::vector<float> world(4);
        const spSlot& slot = *pose.findSlot("skinned");
        static_cast<const spSkinnedMeshAttachment*>(slot.attachment)
            ->computeWorldVertices(slot, world.data());
        return world;
    }
};

void expectWorldFloats(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // The sizes have to match before the loop, which indexes both lists. A mismatch ends only this
    // helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << "float " << i;
}

TEST_F(SpineDeformTest, KeysMoveTheVerticesTheyNameByTheirOffsets)
{
    // The first key moves vertex 1 by (2, 4); the second moves vertices 0 and 3. On the skinned
    // mesh, the second vertex's shares move by 2 and 4 along x.
    SkeletonRenderer* skeleton = loadDeformed(R"({
        "mesh":{"mesh":[{"time":0,"offset":2,"vertices":[2,4]},
                        {"time":1,"vertices":[-2,0,0,0,0,0,0,6]}]},
        "skinned":{"skinned":[{"time":0,"offset":2,"vertices":[2,0,4,0]}]}})");
    ASSERT_NE(skeleton, nullptr);
    spSkeleton& pose = *skeleton->getSkeleton();
    const spAnimation* deform = pose.data->findAnimation("deform");
    ASSERT_NE(deform, nullptr);
    // The setup square, moved 5 along x by the root.
    expectWorldFloats(meshWorld(pose), {1, -4, 9, -4, 9, 4, 1, 4});
    // The second vertex is half of x 5 plus half of x 15, which makes 10.
    expectWorldFloats(skinnedWorld(pose), {5, 0, 10, 0});

    // Offsets count from the setup shape, not from the key before. At time 0 vertex 1 goes from
    // (9, -4) to (11, 0); at time 1 the second key gives it no offset, so it is back at (9, -4),
    // while vertices 0 and 3 reach (-1, -4) and (1, 10). Time 3 lies past the last key and holds
    // its shape.
    const struct
    {
        float time;
        std::vector<float> mesh;
    } cases[] = {
        {0, {1, -4, 11, 0, 9, 4, 1, 4}},
        // Half way, each float half way between the keys.
        {0.5f, {0, -4, 10, -2, 9, 4, 1, 7}},
        {1, {-1, -4, 9, -4, 9, 4, 1, 10}},
        {3, {-1, -4, 9, -4, 9, 4, 1, 10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        // At full weight the new shape replaces the one from the previous case, so the cases can
        // share one skeleton without a reset.
        deform->apply(pose, 0, c.time, false, nullptr);
        expectWorldFloats(meshWorld(pose), c.mesh);
        // Half of each share's offset: 10 + (2 + 4) / 2.
        expectWorldFloats(skinnedWorld(pose), {5, 0, 13, 0});
    }

    // The setup pose brings back the setup shape; a key applied at half weight moves half way.
    skeleton->setSlotsToSetupPose();
    expectWorldFloats(meshWorld(pose), {1, -4, 9, -4, 9, 4, 1, 4});
    // The last argument is the weight. Half of the first key's (2, 4) is (1, 2), which takes
    // vertex 1 from (9, -4) to (10, -2).
    deform->apply(pose, 0, 0, false, nullptr, 0.5f);
    expectWorldFloats(meshWorld(pose), {1, -4, 10, -2, 9, 4, 1, 4});

    // Keys of a mesh the slot does not show leave the slot alone.
    skeleton->setSlotsToSetupPose();
    spSlot& slot = *pose.findSlot("mesh");
    spAttachment* mesh = slot.attachment;
    slot.attachment = nullptr;
    deform->apply(pose, 0, 1, false, nullptr);
    // The mesh has to be back in its slot before meshWorld, which reads the vertices through it.
    // The expected setup shape shows that the keys applied meanwhile left nothing behind.
    slot.attachment = mesh;
    expectWorldFloats(meshWorld(pose), {1, -4, 9, -4, 9, 4, 1, 4});
}

TEST_F(SpineDeformTest, APlayingAnimationDrawsTheDeformedMesh)
{
    // The square's right side moves 16 to the right: it then covers x 1 to 25 of the node.
    writeDeformed(R"({"mesh":{"mesh":[{"time":0,"offset":2,"vertices":[16,0,16,0]}]}})");
    SkeletonAnimation* node = SkeletonAnimation::createWithFile("deform.json", "deform.atlas");
    ASSERT_NE(node, nullptr);
    // The square spans x 1 to 9 in the node, so in the view it covers 25 to 33: the pixel at 30 is
    // red and the one at 42 is not.
    node->setPosition({24, 24});
    scene->addChild(node);
    stepFrames(2, 1.0 / 60);
    EXPECT_EQ(kite::test::readPixelRGBA(30, 24), 0xFF0000FFu);
    EXPECT_NE(kite::test::readPixelRGBA(42, 24), 0xFF0000FFu);

    // The only key is at time 0, so the new shape is there from the start. The right side moves
    // from 33 to 49, which takes in the pixel at 42 but still leaves out the one at 52.
    node->setAnimation(0, "deform", true);
    stepFrames(2, 1.0 / 60);
    EXPECT_EQ(kite::test::readPixelRGBA(30, 24), 0xFF0000FFu);
    EXPECT_EQ(kite::test::readPixelRGBA(42, 24), 0xFF0000FFu);
    EXPECT_NE(kite::test::readPixelRGBA(52, 24), 0xFF0000FFu);
}

} // namespace
} // namespace spine::test
