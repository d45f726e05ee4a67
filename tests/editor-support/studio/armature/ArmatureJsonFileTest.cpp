/*
 * Checks how armature files decode into the data manager, in JSON and in the binary form. Each
 * table entry pairs a JSON text with a check on the registered data and the forms it applies to;
 * one loop loads the text as hero.json and, converted by ArmatureFileWriter, as hero.csb. The
 * lookup helpers read from the ArmatureDataManager singleton, so loading state is reset before
 * each of these loads; otherwise a check could pass on data left by the previous one. A second
 * test covers the sheets that a file names by image path.
 */
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "tests/editor-support/studio/armature/ArmatureFileFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>

using namespace studio;
using kite::test::ArmatureFileWriter;

namespace studio::test {
namespace {

// A JSON armature file of one armature "hero" at the version, with the bone objects, the
// movement objects of animation "hero", and more root members.
std::string heroJson(const std::string& version, const std::string& bones,
                     const std::string& movements, const std::string& rootMembers = "")
{
    // Root members go in front of the armatures because the binary reader works in file order: a
    // content_scale of 2 placed first turns x 10 into 20, while one placed after the armatures
    // leaves it at 10.
    return "{" + rootMembers + (rootMembers.empty() ? "" : ",")
           + "\"armature_data\":[{\"id\":0,\"version\":" + version
           + ",\"name\":\"hero\",\"bone_data\":[" + bones
           + "]}],\"animation_data\":[{\"name\":\"hero\",\"mov_data\":[" + movements + "]}]}";
}

// Puts the frame objects into the track of bone "body" in movement "walk", which is where
// walkBody() looks. The result goes into heroJson() as a movement object.
std::string walkOf(const std::string& frames)
{
    return "{\"name\":\"walk\",\"mov_bone_data\":[{\"name\":\"body\",\"frame_data\":[" + frames
           + "]}]}";
}

ArmatureData* hero()
{
    return ArmatureDataManager::getInstance()->getArmatureData("hero");
}

MovementData* movement(const std::string& name)
{
    AnimationData* animation = ArmatureDataManager::getInstance()->getAnimationData("hero");
    return animation ? animation->getMovement(name) : nullptr;
}

// Valid only after loading a text made with walkOf(), since it dereferences the movement it looks
// up.
MovementBoneData* walkBody()
{
    return movement("walk")->getMovementBoneData("body");
}

// The file forms a case runs in. Some rules hold for one reader only, such as skipping a
// byte-order mark in JSON or reading armature members by position in binary.
enum class Forms
{
    Both,
    JsonOnly,
    BinaryOnly,
};

struct JsonCase
{
    const char* name;
    std::string json;
    // Runs once after each load, so it must hold for every form the case names. A failed ASSERT
    // inside it leaves only this function; the loop goes on with the next form.
    std::function<void()> check;
    Forms forms = Forms::Both;
};

class ArmatureJsonFileTest : public testing::Test, public ArmatureFileFixture
{
protected:
    void SetUp() override { resetLoading(); }
    void TearDown() override { resetLoading(); }
};

TEST_F(ArmatureJsonFileTest, DecodesJsonAndBinaryAlike)
{
    const std::string node = "{\"name\":\"body\",\"x\":10,\"y\":10}";
    const std::vector<JsonCase> cases = {
        {"speed scale only with a duration",
         heroJson("0.2", node, "{\"name\":\"a\",\"sc\":2},{\"name\":\"b\",\"sc\":2,\"dr\":10}"),
         [] {
             // Movement "a" has no "dr", so its "sc" of 2 is ignored and the scale stays 1.
             EXPECT_FLOAT_EQ(movement("a")->scale, 1);
             EXPECT_FLOAT_EQ(movement("b")->scale, 2);
             EXPECT_EQ(movement("b")->duration, 10);
         }},
        {"durations below 0.3", heroJson("0.2", node, walkOf("{\"dr\":2},{\"dr\":3,\"x\":4}")),
         [] {
             MovementBoneData* body = walkBody();
             // Two frames in the file give three in the track. Indexes are running sums of the
             // durations: 0, then 0 + 2 = 2, and a closing frame at 2 + 3 = 5 that repeats the
             // last frame, hence its x of 4.
             ASSERT_EQ(body->frameList.size(), 3);
             EXPECT_EQ(body->frameList.at(0)->keyFrameIndex, 0);
             EXPECT_EQ(body->frameList.at(1)->keyFrameIndex, 2);
             EXPECT_EQ(body->frameList.at(2)->keyFrameIndex, 5);
             EXPECT_FLOAT_EQ(body->frameList.at(2)->x, 4);
             EXPECT_FLOAT_EQ(body->duration, 5);
         }},
        {"frame indexes from 0.3", heroJson("1.0", node, walkOf("{\"fi\":0,\"dr\":2},{\"fi\":4}")),
         [] {
             MovementBoneData* body = walkBody();
             // Indexes now come from "fi" and no closing frame is added. "dr" is not used either:
             // the first frame keeps a duration of 1 despite its "dr" of 2, and the track's
             // duration stays 0.
             ASSERT_EQ(body->frameList.size(), 2);
             EXPECT_EQ(body->frameList.at(1)->keyFrameIndex, 4);
             EXPECT_EQ(body->frameList.at(0)->duration, 1);
             EXPECT_FLOAT_EQ(body->duration, 0);
         }},
        {"colour member from 1.1",
         heroJson("1.1",
                  "{\"name\":\"body\",\"color\":{\"a\":1,\"r\":2,\"g\":3,\"b\":4}},"
                  "{\"name\":\"arm\",\"color\":null},{\"name\":\"leg\"}",
                  ""),
         [] {
             BoneData* body = hero()->getBoneData("body");
             EXPECT_TRUE(body->usesColor);
             EXPECT_EQ((std::vector<int>{body->a, body->r, body->g, body->b}),
                       (std::vector<int>{1, 2, 3, 4}));
             // A null colour still counts as a colour and reads as opaque white. Only a bone
             // without the member, like "leg", has none.
             BoneData* arm = hero()->getBoneData("arm");
             EXPECT_TRUE(arm->usesColor);
             EXPECT_EQ((std::vector<int>{arm->a, arm->r, arm->g, arm->b}),
                       (std::vector<int>{255, 255, 255, 255}));
             EXPECT_FALSE(hero()->getBoneData("leg")->usesColor);
         }},
        {"colour below 1.1 only from an array node",
         heroJson("0.2", "{\"name\":\"body\",\"color\":{\"a\":1,\"r\":2,\"g\":3,\"b\":4}}",
                  walkOf("[{\"a\":5,\"r\":6,\"g\":7,\"b\":8}]")),
         [] {
             // At version 0.2 the bone's colour object is ignored. The frame takes its colour
             // because it is written as an array whose first element holds the four channels.
             EXPECT_FALSE(hero()->getBoneData("body")->usesColor);
             FrameData* frame = walkBody()->frameList.at(0);
             EXPECT_TRUE(frame->usesColor);
             EXPECT_EQ((std::vector<int>{frame->a, frame->r, frame->g, frame->b}),
                       (std::vector<int>{5, 6, 7, 8}));
         }},
        {"content scale", heroJson("0.2", node, "", "\"content_scale\":2"),
         [] {
             EXPECT_FLOAT_EQ(hero()->getBoneData("body")->x, 20);
             EXPECT_FLOAT_EQ(hero()->getBoneData("body")->y, 20);
         }},
        {"content scale after the armatures",
         "{\"armature_data\":[{\"id\":0,\"version\":0.2,\"name\":\"hero\",\"bone_data\":[" + node
             + "]}],\"content_scale\":2}",
         [] { EXPECT_FLOAT_EQ(hero()->getBoneData("body")->x, 10); }, Forms::BinaryOnly},
        {"contours in reverse",
         "{\"texture_data\":[{\"name\":\"t\",\"pX\":0.25,\"contour_data\":[{\"vertex\":[{\"x\":1,"
         "\"y\":1},{\"x\":2,\"y\":2},{\"x\":3,\"y\":3}]}]}]}",
         [] {
             TextureData* texture = ArmatureDataManager::getInstance()->getTextureData("t");
             EXPECT_FLOAT_EQ(texture->pivotX, 0.25f);
             const auto& vertices = texture->contourDataList.at(0)->vertexList;
             ASSERT_EQ(vertices.size(), 3u);
             // The file lists (1,1), (2,2), (3,3); the list is stored from last to first, so (3,3)
             // comes out in front.
             EXPECT_EQ(vertices[0], kite::Vec2(3, 3));
             EXPECT_EQ(vertices[2], kite::Vec2(1, 1));
         }},
        {"unknown display type",
         heroJson("0.2",
                  "{\"name\":\"body\",\"display_data\":[{\"name\":\"x.png\",\"displayType\":7,"
                  "\"skin_data\":[]}]}",
                  ""),
         [] {
             // A type the reader does not know is built as a sprite display but keeps its number,
             // 7 here.
             DisplayData* display = hero()->getBoneData("body")->displayDataList.at(0);
             EXPECT_NE(dynamic_cast<SpriteDisplayData*>(display), nullptr);
             EXPECT_EQ(display->displayType, 7);
         }},
        {"loop texts of the binary form",
         heroJson("0.2", node,
                  "{\"name\":\"a\",\"lp\":\"0\"},{\"name\":\"b\",\"lp\":\"true\"},{\"name\":"
                  "\"c\",\"lp\":\"1\"}"),
         [] {
             // Only the text "1" means a loop in the binary form; "true" counts as false just like
             // "0".
             EXPECT_FALSE(movement("a")->loop);
             EXPECT_FALSE(movement("b")->loop);
             EXPECT_TRUE(movement("c")->loop);
         },
         Forms::BinaryOnly},
        {"easing parameters", heroJson("0.2", node, walkOf("{\"twEP\":[0.5,1,1.5,2]}")),
         [] {
             FrameData* frame = walkBody()->frameList.at(0);
             ASSERT_EQ(frame->easingParamCount, 4);
             // A default-constructed frame has to take over both the count and the values of the
             // parameters when it is copied.
             FrameData copy;
             copy.copy(frame);
             ASSERT_EQ(copy.easingParamCount, 4);
             EXPECT_FLOAT_EQ(copy.easingParams[3], 2);
             // The closing frame is a copy too.
             EXPECT_FLOAT_EQ(walkBody()->frameList.at(1)->easingParams[0], 0.5f);
         }},
        {"armature members by position",
         "{\"armature_data\":[{\"p\":\"\",\"q\":1.1,\"r\":\"hero\",\"s\":[" + node + "]}]}",
         [] {
             // The members are called p, q, r and s, so the reader can only have gone by their
             // order: version second, name third, bones fourth.
             ASSERT_NE(hero(), nullptr);
             EXPECT_FLOAT_EQ(hero()->dataVersion, 1.1f);
             EXPECT_NE(hero()->getBoneData("body"), nullptr);
         },
         Forms::BinaryOnly},
        {"skin without skews",
         heroJson("0.2",
                  "{\"name\":\"body\",\"display_data\":[{\"name\":\"b.png\",\"displayType\":0,"
                  "\"skin_data\":[{\"x\":3,\"y\":4}]}]}",
                  "", "\"content_scale\":2"),
         [] {
             auto* display = static_cast<SpriteDisplayData*>(
                 hero()->getBoneData("body")->displayDataList.at(0));
             // Skews the file leaves out read as 0, while the position still takes the content
             // scale: 3 * 2 = 6 and 4 * 2 = 8.
             EXPECT_FLOAT_EQ(display->skinData.skewX, 0);
             EXPECT_FLOAT_EQ(display->skinData.skewY, 0);
             EXPECT_FLOAT_EQ(display->skinData.x, 6);
             EXPECT_FLOAT_EQ(display->skinData.y, 8);
         }},
        {"byte-order mark", "\xEF\xBB\xBF" + heroJson("0.2", node, ""),
         [] { EXPECT_NE(hero(), nullptr); }, Forms::JsonOnly},
    };
    for (const JsonCase& jsonCase : cases)
    {
        if (jsonCase.forms != Forms::BinaryOnly)
        {
            // Names the case and the form in any failure, including those raised inside check().
            SCOPED_TRACE(std::string(jsonCase.name) + " (JSON)");
            resetLoading();
            load("hero.json", jsonCase.json);
            // Stops the test when nothing was registered, before the check looks up data that is
            // not there.
            ASSERT_GT(registeredCount(), 0u);
            jsonCase.check();
        }
        if (jsonCase.forms != Forms::JsonOnly)
        {
            SCOPED_TRACE(std::string(jsonCase.name) + " (binary)");
            resetLoading();
            const std::string bytes = ArmatureFileWriter::binary(jsonCase.json);
            ASSERT_FALSE(bytes.empty());
            load("hero.csb", bytes);
            ASSERT_GT(registeredCount(), 0u);
            jsonCase.check();
        }
    }
}

// A sheet plist: particle settings when particle is set, else a one-frame sheet.
std::string sheetPlist(bool particle)
{
    // The two texts differ in a single entry, and that entry is what makes the JSON reader leave a
    // particle file out.
    return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>")
           + (particle ? "<key>particleLifespan</key><real>1</real>" : "<key>frames</key><dict/>")
           + "</dict></plist>";
}

TEST_F(ArmatureJsonFileTest, LoadsTheSheetsTheFileNames)
{
    writeFile("anim/ui/hero.plist", sheetPlist(false));
    writeFile("anim/ui/fire.plist", sheetPlist(true));
    // The null ends the list, so "ui/never.png" after it must show up in neither result.
    const std::string root =
        "\"config_file_path\":[\"ui/hero.png\",\"ui/fire.png\",null,\"ui/never.png\"]";
    const std::string json = heroJson("0.2", "{\"name\":\"body\"}", "", root);
    const std::string folder = filePath("anim/");

    const std::string jsonPath = load("anim/hero.json", json);
    // Each image path is turned into the plist of the same base name, under the folder of the
    // armature file: "ui/hero.png" gives "anim/ui/hero.plist". The fire sheet is missing because
    // it holds particle settings.
    EXPECT_EQ(manager()->getRelativeData(jsonPath)->plistFiles,
              (std::vector<std::string>{folder + "ui/hero.plist"}));

    // The binary form makes no particle check.
    const std::string binaryPath = load("anim/hero.csb", ArmatureFileWriter::binary(json));
    // Sheet lists are kept per armature file path, so the second load has its own full list
    // although the JSON load already named the hero sheet.
    EXPECT_EQ(manager()->getRelativeData(binaryPath)->plistFiles,
              (std::vector<std::string>{folder + "ui/hero.plist", folder + "ui/fire.plist"}));
}

} // namespace
} // namespace studio::test
