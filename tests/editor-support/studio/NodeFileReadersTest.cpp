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
#include <vector>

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
        attachHeadlessView(director);
        director->setProjection(Director::ProjectionMode::TWO_D);
        pictures.writeSolidPng("red.png", 8, 8, kOpaqueRed);
        pictures.writeSolidPng("sheet.png", 8, 8, 0x00FF00FFu);
        pictures.writeText(
            "sheet.plist",
            plistxml::sheet(2, plistxml::dict({{"f.png", plistxml::format2Frame("{{0,0},{8,8}}")}}),
                            "sheet.png"));
    }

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
    const auto picture = sprite(writer, "picture", R"(Type="Normal" Path="red.png")", 20, 20);
    const auto frame = sprite(writer, "frame",
                              R"(Type="MarkedSubImage" Path="f.png" Plist="sheet.plist")", 44, 20);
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
    director->runWithScene(scene);
    stepFrames(2);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(20, 20), 255, 0, 0)) << std::hex << readPixelRGBA(20, 20);
    EXPECT_TRUE(isNearRGB(readPixelRGBA(44, 20), 0, 255, 0)) << std::hex << readPixelRGBA(44, 20);
    EXPECT_EQ(readPixelRGBA(32, 20), 0x000000FFu);
}

// A sprite whose options do not hold its image is left out with what hangs below it.
TEST_F(NodeFileReadersTest, ASpriteWithoutItsImageIsLeftOutWithItsSubtree)
{
    CsbFileWriter writer;
    const auto below = plain(writer, "below");
    const auto common = writer.options("NodeReader", "<X Name=\"bare\"/>");
    const auto bare = flatbuffers::CreateSpriteOptions(
        writer.builder(), flatbuffers::Offset<flatbuffers::WidgetOptions>(common.o));
    const auto bareSprite = writer.node("Sprite", CsbFileWriter::Options(bare.o), {below});
    const auto whole = sprite(writer, "whole", R"(Path="red.png")", 0, 0);
    save("bare.csb", writer, plain(writer, "root", {bareSprite, whole}));

    LogCapture log;
    Node* root = CSLoader::createNode("bare.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(childNames(root), std::vector<std::string>{"whole"});
    EXPECT_EQ(lineCount(log), 1u) << log.text();
    EXPECT_TRUE(log.contains("Sprite")) << log.text();
}

} // namespace
