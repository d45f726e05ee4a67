/*
 * Builds armature nodes by three routes, a saved node file, an editor document and a reader called
 * directly, and checks the armature that comes out. The fixture writes the hero armature and its
 * sheet into the resource folder and starts a scene. The tests then load a root, find the child
 * "hero", attach it and step frames to see how its movement runs. Armature data and the file
 * loader are shared by the whole process, so they are reset before and after each test. Later
 * tests leave the scene alone and look at names, absent files, stored flags and search paths.
 */
#include "kite/editor-support/studio/ArmatureNodeReader.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureFileLoader.h"
#include "kite/platform/FileUtils.h"
#include "kite/scene/Scene.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"
#include "tests/editor-support/studio/armature/SkinSheet.h"
#include "tests/support/CsdDocumentWriter.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using kite::test::CsbFileWriter;
using kite::test::NodeElement;
using studio::test::SkinSheet;

namespace {

// An armature node element of "hero.ExportJson" (SkinSheet::hero) at (32, 24), with the given
// attributes.
std::string heroElement(const std::string& attributes, const std::string& path = "hero.ExportJson")
{
    // Attributes and path are pasted in unescaped, so they must already be valid XML. The position
    // is the centre of the 64 x 48 view, which is why a pixel read at (32, 24) hits the armature's
    // origin.
    return "<X Name=\"hero\" " + attributes
           + "><Position X=\"32\" Y=\"24\"/><AnchorPoint ScaleX=\"0.5\" ScaleY=\"0.5\"/>"
             "<FileData Type=\"Normal\" Path=\""
           + path + "\"/></X>";
}

const char* const kWalking = R"(CurrentAnimationName="walk" IsAutoPlay="True" IsLoop="True")";

// Armature nodes read from node files and editor documents, with the hero armature file and its
// sheet in the resource folder, drawn in the 64 x 48 view; a fresh armature data manager each test.
class StudioArmatureNodeTest : public kite::test::NodeFileTest
{
protected:
    // The base set-up comes first because the steps after it use what the base provides, such as
    // the picture folder and the running of scenes. The hero files are in place before any test
    // body asks for them.
    void SetUp() override
    {
        NodeFileTest::SetUp();
        resetArmatures();
        SkinSheet::writePlist(pictures);
        pictures.writeText("hero.ExportJson",
                           kite::test::ArmatureFileWriter::json(SkinSheet::hero()));
        scene = kite::Scene::create();
        runWithScene(scene);
    }

    void TearDown() override
    {
        resetArmatures();
        NodeFileTest::TearDown();
    }

    static void resetArmatures()
    {
        // The data manager is a singleton and outlives a test. Without this, armatures loaded by
        // one test could still be found by the next, and the cases about absent files would prove
        // nothing.
        studio::ArmatureDataManager::destroyInstance();
        studio::ArmatureFileLoader::install(nullptr);
    }

    // A root "root" holding the armature node of that element, as a node file and as a document.
    static NodeElement rootWith(const std::string& armatureElement)
    {
        // The child's type name is what leads the loader to the armature reader. The same value
        // feeds the binary writer and the document writer, so both forms describe one tree.
        return {"", "<X Name=\"root\"/>", {{"ArmatureNodeObjectData", armatureElement}}};
    }

    // Goes by file name through the loader's public entry, so finding the file, checking it and
    // choosing the reader are all part of what is tested.
    kite::Node* loadFile(const std::string& name, const NodeElement& root)
    {
        CsbFileWriter writer;
        save(name, writer, writer.tree(root));
        return kite::CSLoader::createNode(name);
    }

    // Gives null for a null root, for a root without a child "hero" and for a child of another
    // type, so one assertion on the result covers a failed load as well.
    static studio::Armature* armatureIn(kite::Node* root)
    {
        return root ? dynamic_cast<studio::Armature*>(root->getChildByName("hero")) : nullptr;
    }

    // Skips the node file and its loader: the element becomes options in a buffer and the reader
    // makes the node straight from them.
    kite::Node* armatureNode(const std::string& xml)
    {
        return options.node(*ArmatureNodeReader::getInstance(), xml);
    }

    kite::test::ReaderOptionsBuffer options;
    // Built together with the fixture, before SetUp runs. It may take the picture folder because
    // base class members are constructed earlier.
    SkinSheet sheet{pictures};
    // Null until SetUp creates it. A node must be added here before stepping frames can move its
    // animation or draw it.
    kite::Scene* scene = nullptr;
};

// Covers the whole path from a saved file to drawn pixels. The movement is checked once before the
// node joins a scene, which shows that loading alone has already chosen it.
TEST_F(StudioArmatureNodeTest, AnAutoPlayingNodePlaysItsMovementLoopingAndDrawsItsSkin)
{
    kite::Node* root = loadFile("hero.csb", rootWith(heroElement(kWalking)));
    studio::Armature* armature = armatureIn(root);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), "hero");
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
    scene->addChild(root);
    stepFrames(1);
    // The green arm lies over the red body at the armature's origin.
    EXPECT_EQ(kite::test::readPixelRGBA(32, 24), studio::test::kSheetGreen);
    // This point lies 18 to the right of the armature's origin, outside the skin, so black here
    // shows that the green comes from the arm and not from a filled screen.
    EXPECT_EQ(kite::test::readPixelRGBA(50, 24), kite::test::kOpaqueBlack);
    // Well past the movement's 10 frames it still plays.
    stepFrames(25);
    // By now 26 frames have been stepped over a movement of 10. Without looping it would have
    // completed, as the test without IsLoop shows.
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_FALSE(armature->getAnimation()->isCompleted());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
}

// Leaving out IsAutoPlay still selects the movement but holds it. Eight steps stay within its 10
// frames, so index 0 cannot come from a playing movement that has wrapped round to its start.
TEST_F(StudioArmatureNodeTest, WithoutAutoPlayTheMovementStandsPausedAtItsFirstFrame)
{
    kite::Node* root =
        loadFile("still.csb", rootWith(heroElement(R"(CurrentAnimationName="walk")")));
    studio::Armature* armature = armatureIn(root);
    ASSERT_NE(armature, nullptr);
    scene->addChild(root);
    stepFrames(8);
    studio::ArmatureAnimation* animation = armature->getAnimation();
    EXPECT_EQ(animation->getCurrentMovementID(), "walk");
    EXPECT_TRUE(animation->isPaused());
    EXPECT_EQ(animation->getPlayedFrameIndex(), 0);
}

// The same 25 steps as in the looping test, with only IsLoop left out, so the different ending can
// be put down to that flag.
TEST_F(StudioArmatureNodeTest, WithoutLoopTheMovementEnds)
{
    kite::Node* root = loadFile(
        "once.csb", rootWith(heroElement(R"(CurrentAnimationName="walk" IsAutoPlay="True")")));
    studio::Armature* armature = armatureIn(root);
    ASSERT_NE(armature, nullptr);
    scene->addChild(root);
    stepFrames(25);
    EXPECT_TRUE(armature->getAnimation()->isCompleted());
}

// One element tree goes through both routes, and the dumps must match as text. The movement and
// the number of bones are compared on their own as well, as they belong to the armature's own
// state.
TEST_F(StudioArmatureNodeTest, TheSameDocumentThroughThePreviewGivesTheSameTree)
{
    const NodeElement root = rootWith(heroElement(kWalking));
    kite::Node* fromFile = loadFile("twin.csb", root);
    pictures.writeText("twin.csd", kite::test::CsdDocumentWriter().finish(root));
    kite::Node* fromDocument =
        kite::CSLoader::getInstance()->createNodeWithFlatBuffersForSimulator("twin.csd");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_NE(fromDocument, nullptr);
    EXPECT_EQ(kite::test::dumpNodeTree(fromDocument), kite::test::dumpNodeTree(fromFile));
    studio::Armature* armature = armatureIn(fromDocument);
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_EQ(armature->getBoneDic().size(), armatureIn(fromFile)->getBoneDic().size());
}

TEST_F(StudioArmatureNodeTest, ArmatureNamesComeFromTheFileName)
{
    // The name is what follows the last slash or backslash, less its last extension.
    // "anims/hero.v2.csb" loses only ".csb" and gives "hero.v2", while the dot in "dir.v2/hero"
    // comes before the separator and cuts nothing. A path ending in a separator leaves an empty
    // name.
    const std::vector<std::pair<std::string, std::string>> paths = {
        {"x\\y/hero.ExportJson", "hero"},
        {"hero", "hero"},
        {"a/b\\hero.json", "hero"},
        {"anims/hero.v2.csb", "hero.v2"},
        {"dir.v2/hero", "hero"},
        {"", ""},
        {"folder/", ""},
    };
    for (const auto& [path, name] : paths)
        EXPECT_EQ(ArmatureNodeReader::getArmatureName(path), name) << path;

    // A file under a folder named with a backslash is the armature "hero" too.
    pictures.writeText("x\\y/hero.ExportJson",
                       kite::test::ArmatureFileWriter::json(SkinSheet::hero()));
    auto* armature = dynamic_cast<studio::Armature*>(
        armatureNode(heroElement(kWalking, "x\\y/hero.ExportJson")));
    ASSERT_NE(armature, nullptr);
    // The bone is the real proof that the armature data was found. The node name comes from the
    // element's Name attribute and would be "hero" even for an empty armature.
    EXPECT_NE(armature->getBone("body"), nullptr);
    EXPECT_EQ(armature->getName(), "hero");
}

TEST_F(StudioArmatureNodeTest, MissingFilesAndArmaturesLeaveAnEmptyArmatureWithItsOptions)
{
    // The file "other.ExportJson" holds "hero", not "other".
    pictures.writeText("other.ExportJson", kite::test::ArmatureFileWriter::json(SkinSheet::hero()));
    struct Case
    {
        std::string path;
        std::vector<std::string> labels;
        std::string logged;
    };
    // Two kinds of failure are told apart. A file that cannot be found is shown by a label inside
    // the armature and logs nothing. A file that is found but lacks the expected armature adds no
    // label and logs one line.
    const std::vector<Case> cases = {
        {"fx/gone.ExportJson", {"fx/gone.ExportJson missed"}, ""},
        {"", {" missed"}, ""},
        {"other.ExportJson", {}, "'other.ExportJson' holds no armature named 'other'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Made anew for each case, so the line counts below cover that case alone.
        kite::test::LogCapture log;
        auto* armature =
            dynamic_cast<studio::Armature*>(armatureNode(heroElement(kWalking, c.path)));
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(kite::test::labelTexts(armature), c.labels);
        EXPECT_TRUE(armature->getBoneDic().empty());
        // Name and position come from the common node options, which must be applied even when
        // there is no armature data to show.
        EXPECT_EQ(armature->getName(), "hero");
        EXPECT_EQ(armature->getPosition(), kite::Vec2(32, 24));
        if (c.logged.empty())
            EXPECT_EQ(lineCount(log), 0u) << log.text();
        else
        {
            EXPECT_EQ(lineCount(log), 1u) << log.text();
            EXPECT_TRUE(log.contains(c.logged)) << log.text();
        }
    }
}

TEST_F(StudioArmatureNodeTest, FlagsAreWrittenFalseWhenMissingAndReadTrueWhenAbsent)
{
    using O = flatbuffers::ArmatureNodeOptions;
    // Only "True" with a capital counts as true, so this element stores false for both flags, one
    // because of its spelling and one because it is absent.
    options.build(*ArmatureNodeReader::getInstance(), heroElement(R"(IsLoop="true")"));
    const auto* table = reinterpret_cast<const flatbuffers::Table*>(options.as<O>());
    // The accessors answer true for an absent field, so false has to be physically present in the
    // table. Checking for the field as well as its value shows that the writer stored it.
    EXPECT_TRUE(table->CheckField(O::VT_ISLOOP));
    EXPECT_TRUE(table->CheckField(O::VT_ISAUTOPLAY));
    EXPECT_FALSE(options.as<O>()->isLoop());
    EXPECT_FALSE(options.as<O>()->isAutoPlay());
    EXPECT_EQ(options.as<O>()->currentAnimationName()->str(), "");
    EXPECT_EQ(options.as<O>()->fileData()->path()->str(), "hero.ExportJson");

    options.build(*ArmatureNodeReader::getInstance(), heroElement(kWalking));
    // FlatBuffers leaves out a scalar equal to its default. With IsLoop="True" the value is that
    // default, so the field takes no space in the table.
    EXPECT_FALSE(
        reinterpret_cast<const flatbuffers::Table*>(options.as<O>())->CheckField(O::VT_ISLOOP));

    // Written by another tool without the flags: the node plays, looping.
    flatbuffers::FlatBufferBuilder& builder = options.builder;
    // The builder still holds the options written just before. Clearing it also ends the life of
    // the table those earlier pointers refer to.
    builder.Clear();
    // Nested tables and strings must be finished before the outer table is started, as FlatBuffers
    // cannot build one table inside another. The XML document is needed only while these options
    // are written.
    const auto nodeOptions = flatbuffers::Offset<flatbuffers::WidgetOptions>([&] {
        tinyxml2::XMLDocument document;
        document.Parse(R"(<X Name="hero"/>)");
        return studio::NodeReader::getInstance()
            ->createOptionsWithFlatBuffers(document.RootElement(), &builder)
            .o;
    }());
    const auto path = builder.CreateString("hero.ExportJson");
    const auto fileData = flatbuffers::CreateResourceItemData(builder, 0, path);
    const auto walk = builder.CreateString("walk");
    O::Builder bare(builder);
    bare.add_nodeOptions(nodeOptions);
    bare.add_fileData(fileData);
    bare.add_currentAnimationName(walk);
    builder.Finish(bare.Finish());
    // The reader's own check must accept a table without the flags. Otherwise such a node would be
    // refused before its defaults mattered.
    ASSERT_TRUE(options.passesCheckOf(*ArmatureNodeReader::getInstance()));
    auto* armature = dynamic_cast<studio::Armature*>(
        ArmatureNodeReader::getInstance()->createNodeWithFlatBuffers(options.table()));
    ASSERT_NE(armature, nullptr);
    scene->addChild(armature);
    // Steps past the movement's 10 frames, so that "not completed" really means looping and not
    // merely an early look.
    stepFrames(25);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_FALSE(armature->getAnimation()->isCompleted());
    EXPECT_FALSE(armature->getAnimation()->isPaused());
}

// Each file holds the armature twice, so 100 loads read it 200 times. A folder added per read
// would show up as a search path list that keeps growing.
TEST_F(StudioArmatureNodeTest, LoadingAgainAndAgainAddsTheFileFolderToTheSearchPathsOnce)
{
    pictures.writeText("anims/hero.ExportJson",
                       kite::test::ArmatureFileWriter::json(SkinSheet::hero()));
    const std::string element = heroElement(kWalking, "anims/hero.ExportJson");
    const NodeElement root{
        "",
        "<X Name=\"root\"/>",
        {{"ArmatureNodeObjectData", element}, {"ArmatureNodeObjectData", element}}};
    CsbFileWriter writer;
    save("pair.csb", writer, writer.tree(root));
    kite::FileUtils* files = kite::FileUtils::getInstance();
    const std::string folder = files->fullPathForFilename("anims/hero.ExportJson");
    // Cuts after the last slash and keeps it, so a full path ending in "anims/hero.ExportJson"
    // gives an entry ending in "anims/". The count below compares whole strings, so the slash
    // matters.
    const std::string entry = folder.substr(0, folder.rfind('/') + 1);
    const size_t before = files->getSearchPaths().size();
    for (int load = 0; load < 100; ++load)
    {
        kite::Node* node = kite::CSLoader::createNode("pair.csb");
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->getChildrenCount(), 2);
    }
    const std::vector<std::string> paths = files->getSearchPaths();
    EXPECT_EQ(std::count(paths.begin(), paths.end(), entry), 1) << entry;
    // Together these say that exactly one entry was added, at the end, where the paths already
    // listed are still searched before it.
    EXPECT_EQ(paths.size(), before + 1);
    EXPECT_EQ(paths.back(), entry);
}

// Compares pointers: the factory has to hand out the shared reader itself, since a node file names
// its reader only by a string.
TEST_F(StudioArmatureNodeTest, RegisteredUnderItsName)
{
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("ArmatureNodeReader"),
              ArmatureNodeReader::getInstance());
}

} // namespace
