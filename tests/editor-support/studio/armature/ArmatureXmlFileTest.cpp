/*
 * Loads small XML skeletons and checks what ArmatureDataManager then holds for the armature
 * "hero". heroXml() and bodyTrack() build the text, the fixture's load() feeds it in, and track()
 * and firstFrame() look the parsed data up again through the shared manager. A table test covers
 * the attribute conventions, and a second test spreads an armature and its animation over two
 * files. The manager is a singleton, so old data has to be reset before the next case loads.
 */
#include "tests/editor-support/studio/armature/ArmatureFileFixture.h"
#include "tests/support/LogCapture.h"

#include <cmath>
#include <functional>

using namespace studio;

namespace studio::test {
namespace {

// An XML file of one armature "hero" with bones "body" and "arm" (child of body), one movement
// "walk" of the given movement bones, and the given sub-textures.
std::string heroXml(const std::string& movementBones, const std::string& rootVersion = "",
                    const std::string& subTextures = "", const std::string& movementWords = "")
{
    // The word arguments are glued straight behind a tag or attribute, so a non-empty one must
    // start with a space: " version=\"2.0\"" gives <skeleton version="2.0">.
    return "<skeleton" + rootVersion
           + "><armatures><armature name=\"hero\"><b name=\"body\"/><b name=\"arm\" "
             "parent=\"body\"/></armature></armatures><animations><animation name=\"hero\"><mov "
             "name=\"walk\""
           + movementWords + ">" + movementBones + "</mov></animation></animations><TextureAtlas>"
           + subTextures + "</TextureAtlas></skeleton>";
}

// A movement bone "body" of the given frames.
std::string bodyTrack(const std::string& frames, const std::string& words = "")
{
    return "<b name=\"body\"" + words + ">" + frames + "</b>";
}

// Looked up anew on each call, so a check sees the data of the latest load. The result is null
// when the animation or its movement "walk" is missing.
MovementBoneData* track(const std::string& bone)
{
    AnimationData* animation = ArmatureDataManager::getInstance()->getAnimationData("hero");
    if (!animation || !animation->getMovement("walk"))
        return nullptr;
    return animation->getMovement("walk")->getMovementBoneData(bone);
}

// Null when the bone has no track. A track that exists must hold at least one frame, since at(0)
// is not guarded.
FrameData* firstFrame()
{
    MovementBoneData* body = track("body");
    return body ? body->frameList.at(0) : nullptr;
}

// The table is built before anything is loaded, so check has to look its data up when it runs and
// must not capture any.
struct XmlCase
{
    const char* name;
    std::string content;
    std::function<void()> check;
};

class ArmatureXmlFileTest : public testing::Test, public ArmatureFileFixture
{
protected:
    // Resetting on both sides keeps "hero" from leaking in from an earlier test or out to a later
    // one.
    void SetUp() override { resetLoading(); }
    void TearDown() override { resetLoading(); }
};

// The last two cases rest on sums. A single frame of 2147483600 puts the closing frame there, 47
// below the largest int. An arm frame at x 15 under a body at x 10 is stored as 15 - 10 = 5.
TEST_F(ArmatureXmlFileTest, DecodesTheFormsConventions)
{
    // The first three cases share one frame with kite_x 7 and x 3, so the number read tells which
    // attribute was taken.
    const std::vector<XmlCase> cases = {
        {"version 2.0 reads kite_x",
         heroXml(bodyTrack("<f kite_x=\"7\" x=\"3\"/>"), " version=\"2.0\""),
         [] { EXPECT_FLOAT_EQ(firstFrame()->x, 7); }},
        {"version 1.5 reads x", heroXml(bodyTrack("<f kite_x=\"7\" x=\"3\"/>"), " version=\"1.5\""),
         [] { EXPECT_FLOAT_EQ(firstFrame()->x, 3); }},
        {"no version reads x", heroXml(bodyTrack("<f kite_x=\"7\" x=\"3\"/>")),
         [] { EXPECT_FLOAT_EQ(firstFrame()->x, 3); }},
        {"degrees and y down", heroXml(bodyTrack("<f kX=\"90\" kY=\"90\" y=\"10\"/>")),
         [] {
             // The same 90 degrees comes out as plus and minus half pi, because kY changes sign on
             // its way in and kX does not; y is negated as well.
             EXPECT_NEAR(firstFrame()->skewX, 1.5707963, 1e-6);
             EXPECT_NEAR(firstFrame()->skewY, -1.5707963, 1e-6);
             EXPECT_FLOAT_EQ(firstFrame()->y, -10);
         }},
        {"easing words",
         heroXml(bodyTrack("<f twE=\"2\"/>") + "<b name=\"arm\"><f twE=\"NaN\"/></b>", "", "",
                 " twE=\"4\""),
         [] {
             // A frame's 2 is stored as 3 and its NaN as 0, while the movement's own 4 stays 4.
             EXPECT_EQ(firstFrame()->tweenEasing, 3);
             EXPECT_EQ(track("arm")->frameList.at(0)->tweenEasing, 0);
             EXPECT_EQ(ArmatureDataManager::getInstance()
                           ->getAnimationData("hero")
                           ->getMovement("walk")
                           ->tweenEasing,
                       4);
         }},
        {"blend words", heroXml(bodyTrack("<f bd=\"8\"/><f bd=\"1\"/><f/>")),
         [] {
             const auto& frames = track("body")->frameList;
             EXPECT_EQ(frames.at(0)->blendFunc, (kite::BlendFunc{0x302, 1}));
             EXPECT_EQ(frames.at(1)->blendFunc, (kite::BlendFunc{1, 0x303}));
             // A frame without bd gets the same pair as bd="1".
             EXPECT_EQ(frames.at(2)->blendFunc, (kite::BlendFunc{1, 0x303}));
         }},
        {"colour transform", heroXml(bodyTrack("<f><colorTransform aM=\"50\"/></f>")),
         [] {
             FrameData* frame = firstFrame();
             EXPECT_TRUE(frame->usesColor);
             // Half of 255 cut to 127, plus 100, gives 227; the channels without an attribute stay
             // at 100.
             EXPECT_EQ(frame->a, 227);
             EXPECT_EQ(frame->r, 100);
             EXPECT_EQ(frame->g, 100);
             EXPECT_EQ(frame->b, 100);
         }},
        {"durations and the closing frame",
         heroXml(bodyTrack("<f dr=\"2\"/><f dr=\"3\"/><f dr=\"4\" x=\"6\" evt=\"hit\"/>")),
         [] {
             MovementBoneData* body = track("body");
             // Three frames are written and four expected: the starts add up as 0, 2 and 5, and 2
             // + 3 + 4 = 9 places the extra closing frame. It copies x and duration from the last
             // frame but not the event, which would otherwise appear twice. The assert leaves the
             // lambda before at(3) could miss.
             ASSERT_EQ(body->frameList.size(), 4);
             EXPECT_EQ(body->frameList.at(0)->keyFrameIndex, 0);
             EXPECT_EQ(body->frameList.at(1)->keyFrameIndex, 2);
             EXPECT_EQ(body->frameList.at(2)->keyFrameIndex, 5);
             EXPECT_FLOAT_EQ(body->duration, 9);
             FrameData* closing = body->frameList.at(3);
             EXPECT_EQ(closing->keyFrameIndex, 9);
             EXPECT_FLOAT_EQ(closing->x, 6);
             EXPECT_EQ(closing->duration, 4);
             EXPECT_EQ(closing->eventName, "");
         }},
        {"skews unroll", heroXml(bodyTrack("<f kX=\"170\"/><f kX=\"-170\"/>")),
         [] { EXPECT_NEAR(firstFrame()->skewX, -190 * 0.017453292, 1e-5); }},
        {"a bone listed twice",
         heroXml(bodyTrack("<f x=\"1\"/>") + bodyTrack("<f x=\"2\"/>")
                 + "<b name=\"arm\"><f x=\"3\"/></b>"),
         [] {
             // The first listing wins, and the reader still goes on to the bone after the repeated
             // one.
             EXPECT_FLOAT_EQ(firstFrame()->x, 1);
             ASSERT_NE(track("arm"), nullptr);
         }},
        {"delays count from one",
         heroXml(bodyTrack("<f/>", " dl=\"3\"") + "<b name=\"arm\" dl=\"-1\"><f/></b>"),
         [] {
             // One is taken off the 3, but the negative delay stays as written.
             EXPECT_FLOAT_EQ(track("body")->delay, 2);
             EXPECT_FLOAT_EQ(track("arm")->delay, -1);
         }},
        {"sub-texture pivot",
         heroXml(bodyTrack("<f/>"), "",
                 "<SubTexture name=\"t\" pX=\"10\" pY=\"30\" width=\"40\" height=\"60\"/>"),
         [] {
             TextureData* texture = ArmatureDataManager::getInstance()->getTextureData("t");
             // 10 / 40 = 0.25 and 30 / 60 = 0.5. The width stays 0 although the element says 40.
             EXPECT_FLOAT_EQ(texture->pivotX, 0.25f);
             EXPECT_FLOAT_EQ(texture->pivotY, 0.5f);
             EXPECT_FLOAT_EQ(texture->width, 0);
         }},
        {"zero width keeps the pivot centred",
         heroXml(bodyTrack("<f/>"), "",
                 "<SubTexture name=\"t\" pX=\"10\" pY=\"30\" width=\"0\" height=\"60\"/>"),
         [] {
             TextureData* texture = ArmatureDataManager::getInstance()->getTextureData("t");
             // A width of 0 cannot divide the 10, so the pivot is expected in the middle.
             EXPECT_FLOAT_EQ(texture->pivotX, 0.5f);
             EXPECT_FLOAT_EQ(texture->pivotY, 0.5f);
         }},
        {"a total just inside the int range", heroXml(bodyTrack("<f dr=\"2147483600\"/>")),
         [] { EXPECT_EQ(track("body")->frameList.at(1)->keyFrameIndex, 2147483600); }},
        {"a child frame in its parent's space",
         heroXml(bodyTrack("<f x=\"10\" dr=\"5\"/>") + "<b name=\"arm\"><f x=\"15\"/></b>"),
         [] { EXPECT_NEAR(track("arm")->frameList.at(0)->x, 5, 1e-5); }},
    };
    for (const XmlCase& xmlCase : cases)
    {
        // Names the failing case in the output, as all cases share these lines.
        SCOPED_TRACE(xmlCase.name);
        resetLoading();
        load("hero.xml", xmlCase.content);
        // The checks dereference firstFrame() freely. A failure here ends the whole test, while an
        // ASSERT inside a check only leaves that lambda.
        ASSERT_NE(firstFrame(), nullptr);
        xmlCase.check();
    }
}

TEST_F(ArmatureXmlFileTest, AnAnimationFindsAnArmatureOfAnotherFile)
{
    load("skeleton.xml", "<skeleton><armatures><armature name=\"hero\"><b name=\"body\"/>"
                         "</armature></armatures></skeleton>");
    // This file has an animation but no armature, so "hero" must still be known from the load
    // above; a reset in between would lose it.
    load("moves.xml", "<skeleton><animations><animation name=\"hero\"><mov name=\"walk\">"
                      "<b name=\"body\"><f/></b></mov></animation></animations></skeleton>");
    ASSERT_NE(firstFrame(), nullptr);
}

} // namespace
} // namespace studio::test
