/*
 * Checks that XML, JSON and binary files of one figure load into equal data, and that damaged
 * files are refused whole. loadFigure resets the manager, loads one file and keeps what it
 * registered under guards, so figures from several files can be compared in pairs. The refusal
 * table sends broken files through the manager one after another, then retries the path with a
 * sound file where the extension has a decoder. The prefix test bypasses the manager and hands
 * bytes straight to the binary decoder with a context of its own.
 */
#include "tests/editor-support/studio/armature/ArmatureDataComparison.h"
#include "tests/editor-support/studio/armature/ArmatureFileFixture.h"
#include "kite/runtime/RefGuard.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <memory>

using namespace studio;
using kite::test::ArmatureFigure;
using kite::test::ArmatureFileWriter;
using kite::test::CsbWriter;

namespace studio::test {
namespace {

// What one file registered, held past the manager's reset.
struct LoadedFigure
{
    // The guards hold references, while the typed pointers below only give access to the same
    // objects and can be relied on just as long as the guards live. The order of the members
    // matters, since loadFigure fills them by position.
    kite::RefGuard armature;
    kite::RefGuard animation;
    kite::RefGuard texture;
    ArmatureData* armatureData;
    AnimationData* animationData;
    TextureData* textureData;
};

class ArmatureFileFormsTest : public testing::Test, public ArmatureFileFixture
{
protected:
    void SetUp() override { resetLoading(); }
    void TearDown() override { resetLoading(); }

    std::unique_ptr<LoadedFigure> loadFigure(const std::string& name, const std::string& content)
    {
        // Figures share the names hero and body, so the earlier file's data must go first, or a
        // lookup could return it when the new file fails to load.
        resetLoading();
        load(name, content);
        ArmatureData* armature = manager()->getArmatureData("hero");
        AnimationData* animation = manager()->getAnimationData("hero");
        TextureData* texture = manager()->getTextureData("body");
        return std::unique_ptr<LoadedFigure>(
            new LoadedFigure{kite::RefGuard(armature), kite::RefGuard(animation),
                             kite::RefGuard(texture), armature, animation, texture});
    }

    static void expectSameFigure(const LoadedFigure& a, const LoadedFigure& b)
    {
        ArmatureDataComparison::expectSame(a.armatureData, b.armatureData);
        ArmatureDataComparison::expectSame(a.animationData, b.animationData);
        ArmatureDataComparison::expectSame(a.textureData, b.textureData);
    }
};

TEST_F(ArmatureFileFormsTest, TheThreeFormsOfOneFigureDecodeAlike)
{
    const ArmatureFigure figure = ArmatureFileWriter::twinFigure();
    const auto xml = loadFigure("hero.xml", ArmatureFileWriter::xml(figure));
    const auto json = loadFigure("hero.json", ArmatureFileWriter::json(figure));
    const auto binary = loadFigure("hero.csb", ArmatureFileWriter::binary(figure));
    {
        SCOPED_TRACE("XML and JSON");
        expectSameFigure(*xml, *json);
    }
    {
        SCOPED_TRACE("JSON and binary");
        expectSameFigure(*json, *binary);
    }
    // The figure's turn from 170 to -170 degrees was unrolled the short way.
    FrameData* first =
        xml->animationData->getMovement("walk")->getMovementBoneData("body")->frameList.at(0);
    // Degrees 170 and -170 are 20 apart the short way, so the first frame moves to 170 - 360 =
    // -190, and the walk turns from -190 to -170 instead of through 340 degrees.
    EXPECT_NEAR(first->skewX, ArmatureFileWriter::radians(-190), 1e-5);
}

TEST_F(ArmatureFileFormsTest, ColoursAndSkinsMatchTheirBinaryTwin)
{
    ArmatureFigure figure = ArmatureFileWriter::twinFigure();
    figure.version = 1.1f;
    figure.bones[0].hasColor = true;
    figure.bones[0].a = 10;
    figure.bones[0].b = 20;
    ArmatureFigure::Display& skin = figure.bones[0].displays[0];
    skin.hasSkin = true;
    skin.skinX = 3;
    skin.skinScaleY = 2;
    skin.hasSkinSkew = true;
    skin.skinSkewX = 0.5f;
    ArmatureFigure::Frame& frame = figure.movements[0].bones[0].frames[1];
    frame.hasColor = true;
    frame.r = 7;
    frame.easingParams = {0.25f, 0.75f};
    const auto json = loadFigure("hero.json", ArmatureFileWriter::json(figure));
    // Asks for the compressed body, so that form is decoded too; the test above leaves the choice
    // to the writer's default.
    const auto binary =
        loadFigure("hero.csb", ArmatureFileWriter::binary(figure, CsbWriter::Body::Compressed));
    expectSameFigure(*json, *binary);
    // Two decoders that both drop a value would still give equal figures, so some of the values
    // set above are checked by themselves.
    EXPECT_EQ(json->armatureData->getBoneData("body")->a, 10);
    auto* display = static_cast<SpriteDisplayData*>(
        binary->armatureData->getBoneData("body")->displayDataList.at(0));
    EXPECT_FLOAT_EQ(display->skinData.skewX, 0.5f);
    EXPECT_FLOAT_EQ(display->skinData.scaleY, 2);
}

struct Refusal
{
    const char* name;
    std::string fileName;
    // A file is written only if this holds something; otherwise the path is loaded with no file
    // there.
    std::string content;
};

std::string xmlOf(const std::string& armature, const std::string& animation)
{
    return "<skeleton><armatures>" + armature + "</armatures><animations>" + animation
           + "</animations></skeleton>";
}

const std::string kArmature = "<armature name=\"hero\"><b name=\"body\"/></armature>";

std::string xmlAnimation(const std::string& bones)
{
    return "<animation name=\"hero\"><mov name=\"walk\">" + bones + "</mov></animation>";
}

// The binary twin of a JSON text edited so that a positional member is missing.
std::string binaryOf(const std::string& json)
{
    return ArmatureFileWriter::binary(json);
}

TEST_F(ArmatureFileFormsTest, ABrokenFileIsRefusedWholeAndNotRememberedAsLoaded)
{
    // Each duration fits an int, but their sum of 4000000000 passes the largest 32-bit value,
    // 2147483647, so it is the total that must be refused.
    const std::string version02 =
        "{\"armature_data\":[{\"id\":0,\"version\":0.2,\"name\":\"hero\",\"bone_data\":[{"
        "\"name\":\"body\"}]}],\"animation_data\":[{\"name\":\"hero\",\"mov_data\":[{\"name\":"
        "\"walk\",\"mov_bone_data\":[{\"name\":\"body\",\"frame_data\":[{\"dr\":2000000000},{"
        "\"dr\":2000000000}]}]}]}]}";
    // The cases differ in how much of the file is sound: some texts do not parse, while others
    // hold a usable armature next to an animation for a bone it lacks. The deeply nested texts are
    // balanced, so it is their 100000 levels and not a missing bracket that put the parser to the
    // test.
    const std::vector<Refusal> refusals = {
        {"XML that does not parse", "a.xml", "<skeleton><armatures>"},
        {"XML without root", "a.xml", "<!-- nothing -->"},
        {"armature without name", "a.xml", xmlOf("<armature><b name=\"body\"/></armature>", "")},
        {"movement bone of no bone", "a.xml",
         xmlOf(kArmature, xmlAnimation("<b name=\"leg\"><f/></b>"))},
        {"animation of no armature", "a.xml", xmlOf("", xmlAnimation("<b name=\"body\"><f/></b>"))},
        {"movement bone without frames", "a.xml",
         xmlOf(kArmature, xmlAnimation("<b name=\"body\"/>"))},
        {"negative duration", "a.xml",
         xmlOf(kArmature, xmlAnimation("<b name=\"body\"><f dr=\"-1\"/></b>"))},
        {"durations past the int range", "a.xml",
         xmlOf(kArmature,
               xmlAnimation("<b name=\"body\"><f dr=\"2000000000\"/><f dr=\"2000000000\"/></b>"))},
        {"JSON durations past the int range", "a.json", version02},
        {"binary durations past the int range", "a.csb", binaryOf(version02)},
        {"JSON that does not parse", "a.json", "{\"armature_data\":["},
        {"JSON that is not an object", "a.json", "[1,2]"},
        {"deeply nested JSON", "a.json", std::string(100000, '[') + std::string(100000, ']')},
        {"deeply nested armatures", "a.json",
         "{\"armature_data\":" + std::string(100000, '[') + std::string(100000, ']') + "}"},
        {"armatures that are no array", "a.json", "{\"armature_data\":5}"},
        {"bones that are no objects", "a.json",
         "{\"armature_data\":[{\"name\":\"hero\",\"bone_data\":[\"body\"]}]}"},
        {"armature named by a number", "a.json", "{\"armature_data\":[{\"name\":5}]}"},
        {"JSON holding nothing", "a.json", "{\"content_scale\":1}"},
        {"armature object of two members", "a.csb",
         binaryOf("{\"armature_data\":[{\"version\":0.2,\"name\":\"hero\"}]}")},
        {"display without its type second", "a.csb",
         binaryOf("{\"armature_data\":[{\"id\":0,\"version\":0.2,\"name\":\"hero\",\"bone_data\":"
                  "[{\"name\":\"body\",\"display_data\":[{\"displayType\":0,\"name\":\"x\","
                  "\"skin_data\":[]}]}]}]}")},
        {"contour vertex of one member", "a.csb",
         binaryOf("{\"texture_data\":[{\"name\":\"t\",\"contour_data\":[{\"vertex\":[{\"x\":1}]}"
                  "]}]}")},
        {"a file that cannot be read", "missing.json", ""},
        {"a file of no known kind", "a.txt", xmlOf(kArmature, "")},
    };
    const std::string good = ArmatureFileWriter::json(ArmatureFileWriter::twinFigure());
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        resetLoading();
        const std::string path = filePath(refusal.fileName);
        // Cases share file names, and a mended file from an earlier case would still lie at the
        // path. Finding nothing to remove is fine, so the result is ignored.
        std::remove(path.c_str());
        if (!refusal.content.empty())
            writeFile(refusal.fileName, refusal.content);
        {
            kite::test::LogCapture log;
            manager()->addArmatureFileInfo(path);
            const std::string text = log.text();
            size_t lines = 0;
            // One mention of the path and one line end together mean a single message that names
            // the file.
            for (size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1))
                ++lines;
            EXPECT_EQ(lines, 1u) << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        }
        // Must be zero even where a sound armature stands beside the broken part, so nothing is
        // registered piecemeal.
        EXPECT_EQ(registeredCount(), 0u);

        // A refused file is read again once it is mended.
        if (refusal.fileName == "a.txt")
            continue;
        // The extension picks the decoder, so the mended content must have the form the name
        // promises. No reset comes between the two loads: if the refused path were remembered as
        // loaded, the second call would skip it and hero would stay missing.
        const std::string mended = refusal.fileName.substr(refusal.fileName.find('.')) == ".xml"
                                       ? ArmatureFileWriter::xml(ArmatureFileWriter::twinFigure())
                                   : refusal.fileName.substr(refusal.fileName.find('.')) == ".csb"
                                       ? ArmatureFileWriter::binary(good)
                                       : good;
        writeFile(refusal.fileName, mended);
        manager()->addArmatureFileInfo(path);
        EXPECT_NE(manager()->getArmatureData("hero"), nullptr);
    }
    // No name at all: said as such, not as an empty path.
    kite::test::LogCapture log;
    manager()->addArmatureFileInfo("");
    EXPECT_EQ(log.text(), "DataReaderHelper: no armature file name; nothing is loaded\n");
}

TEST_F(ArmatureFileFormsTest, EveryPrefixOfABinaryFileIsRefused)
{
    for (CsbWriter::Body body : {CsbWriter::Body::Stored, CsbWriter::Body::Compressed})
    {
        const std::string bytes =
            ArmatureFileWriter::binary(ArmatureFileWriter::twinFigure(), body);
        // With no bytes the loop below would run zero times and pass.
        ASSERT_FALSE(bytes.empty());
        // The full length is left out, since that one is meant to decode.
        for (size_t size = 0; size < bytes.size(); ++size)
        {
            // A block of exactly the prefix's size, so a read past it is caught.
            std::unique_ptr<char[]> block(new char[size]);
            std::copy(bytes.begin(), bytes.begin() + ptrdiff_t(size), block.get());
            DataReaderHelper::DecodeContext context;
            context.filename = "prefix.csb";
            DataReaderHelper::addDataFromBinary(block.get(), size, &context);
            // Stops at the first size that fails and prints it, as going on could repeat the
            // failure for later prefixes. A refused decode must also leave the context's lists
            // empty, so that its caller has nothing half read to register.
            ASSERT_TRUE(context.refused()) << size;
            ASSERT_TRUE(context.armatures.empty() && context.animations.empty()
                        && context.textures.empty())
                << size;
        }
    }
}

} // namespace
} // namespace studio::test
