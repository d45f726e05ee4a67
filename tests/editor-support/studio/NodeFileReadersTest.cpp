/*
 * Saves node files written with CsbFileWriter, loads them back through CSLoader and checks how
 * their resources end up in the tree. The fixture writes the pictures and the sheet first, so a
 * test only builds options, saves them and loads them by the same file name. One test goes on to
 * draw the loaded tree and read pixels, while the other looks at node types, textures and labels.
 * A resource that did not load is recognised by a label text ending in " missed".
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/SpriteReader.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "tests/editor-support/studio/NodeFileFixture.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

using namespace kite;
using namespace kite::test;

namespace {

// Node files holding the node kinds with resources, loaded and drawn on the 64 x 48 view.
class NodeFileReadersTest : public NodeFileTest
{
protected:
    void SetUp() override
    {
        NodeFileTest::SetUp();
        pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
        // The value is RGBA, so this is opaque green, and a pixel tells whether the sheet or the
        // red picture was drawn.
        pictures.writeSolidPng("sheet.png", 8, 8, 0x00FF00FFu);
        // The frame f.png covers the whole 8 x 8 sheet, so drawing it gives a solid green square.
        pictures.writeText(
            "sheet.plist",
            plistxml::sheet(2, plistxml::dict({{"f.png", plistxml::format2Frame("{{0,0},{8,8}}")}}),
                            "sheet.png"));
    }

    // Composes the node's XML and lets SpriteReader turn it into options. The name and fileData
    // are pasted in unescaped, so both must already be valid attribute text.
    CsbFileWriter::Tree sprite(CsbFileWriter& writer, const std::string& name,
                               const std::string& fileData, float x, float y)
    {
        return writer.node("Sprite",
                           writer.options(studio::SpriteReader::getInstance(),
                                          "<X Name=\"" + name + "\"><Position X=\""
                                              + std::to_string(x) + "\" Y=\"" + std::to_string(y)
                                              + "\"/><FileData " + fileData + "/></X>"));
    }
};

// A picture, a frame of a sheet the file lists, and a picture that is not there.
TEST_F(NodeFileReadersTest, SpritesOfAFileShowTheirImagesInARunningScene)
{
    CsbFileWriter writer;
    // The two loadable images are 8 wide and 24 apart, so x = 32 stays clear of both, whether a
    // position marks a corner or the centre.
    const auto picture = sprite(writer, "picture", R"(Type="Normal" Path="red.png")", 20, 20);
    const auto frame = sprite(writer, "frame",
                              R"(Type="MarkedSubImage" Path="f.png" Plist="sheet.plist")", 44, 20);
    // Its y of 40 keeps the placeholder away from y = 20, the row whose pixels are read.
    const auto missing = sprite(writer, "missing", R"(Type="Normal" Path="img/x.png")", 32, 40);
    save("sprites.csb", writer, plain(writer, "root", {picture, frame, missing}));

    Node* root = CSLoader::createNode("sprites.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(childNames(root), (std::vector<std::string>{"picture", "frame", "missing"}));
    EXPECT_TRUE(labelTexts(root->getChildByName("frame")).empty());
    EXPECT_EQ(labelTexts(root->getChildByName("missing")),
              std::vector<std::string>{"img/x.png missed"});

    Scene* scene = Scene::create();
    scene->addChild(root);
    runWithScene(scene);
    // Pixels mean something only once the scene has been drawn, so the frames come before the
    // reads.
    stepFrames(2);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(20, 20), 255, 0, 0)) << std::hex << readPixelRGBA(20, 20);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(44, 20), 0, 255, 0)) << std::hex << readPixelRGBA(44, 20);
    // Opaque black: neither sprite reaches into the gap between them.
    EXPECT_EQ(readPixelRGBA(32, 20), 0x000000FFu);
}

// Only sprites know a second kind of resource; any other kind names no file and opens none.
TEST_F(NodeFileReadersTest, ResourcesThatAreNotFilesGiveLabelledPlaceholders)
{
    CsbFileWriter writer;
    flatbuffers::FlatBufferBuilder& builder = writer.builder();
    // Both names exist on disk, so a placeholder can only come from the type 2, not from a missing
    // file.
    const auto kindTwo = [&] {
        return flatbuffers::CreateResourceData(builder, builder.CreateString("red.png"),
                                               builder.CreateString("sheet.plist"), 2);
    };
    const auto common = [&](const std::string& name) {
        return flatbuffers::Offset<flatbuffers::WidgetOptions>(
            writer.options("NodeReader", "<X Name=\"" + name + "\"/>").o);
    };
    const auto options = [](auto table) { return CsbFileWriter::Options(table.o); };
    // common and kindTwo run as arguments, so their tables are finished before CreateSpriteOptions
    // starts its own. FlatBuffers does not allow one table to be built inside another.
    const auto spriteNode = writer.node(
        "Sprite", options(flatbuffers::CreateSpriteOptions(builder, common("sprite"), kindTwo())));
    const auto particleNode = writer.node("Particle", options(flatbuffers::CreateParticleOptions(
                                                          builder, common("particle"), kindTwo())));
    const auto mapNode = writer.node(
        "GameMap", options(flatbuffers::CreateGameMapOptions(builder, common("map"), kindTwo())));
    save("kinds.csb", writer, plain(writer, "root", {spriteNode, particleNode, mapNode}));

    Node* root = CSLoader::createNode("kinds.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(childNames(root), (std::vector<std::string>{"sprite", "particle", "map"}));
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("sprite"));
    ASSERT_NE(sprite, nullptr);
    // Still the texture of an empty sprite.
    EXPECT_EQ(sprite->getTexture(), Sprite::create()->getTexture());
    for (const Node* child : root->getChildren())
    {
        SCOPED_TRACE(child->getName());
        // Nothing stands before the space, which shows that neither red.png nor sheet.plist was
        // taken as the name.
        EXPECT_EQ(labelTexts(child), std::vector<std::string>{" missed"});
    }
    // typeid compares the exact class, so a subclass of Node would fail here although a cast to
    // Node would accept it.
    EXPECT_EQ(typeid(*root->getChildByName("particle")), typeid(Node));
    EXPECT_EQ(typeid(*root->getChildByName("map")), typeid(Node));
}

} // namespace
