/*
 * Checks that a ComRender builds the right node from a scene record, shows it under its owner and
 * gives it up again. Setup writes the pictures and a sprite sheet that the records refer to by
 * name, and each record is read as JSON and as binary. One test then draws a frame and reads back
 * pixels, so a sprite that is attached but not drawn would fail. The last one follows reference
 * counts to show who holds the node.
 */
#include "kite/editor-support/studio/ComRender.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"
#include "tests/editor-support/studio/ComponentSourceTwin.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/scene/PixelFrameFixture.h"
#include "tests/scene/SpriteSheetSupport.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace px = kite::test::plistxml;
using studio::ComRender;

class StudioComRenderTest : public kite::test::PixelFrameFixture
{
protected:
    void SetUp() override
    {
        PixelFrameFixture::SetUp();
        pictures.writeSolidPng("red.png", 8, 8, kite::test::kOpaqueRed);
        // A sheet's image is found by its plist's name, whatever the plist itself names.
        pictures.writeSolidPng("sheet.png", 8, 8, kite::test::kOpaqueRed);
        // The one frame, "cloud", covers 4 by 4 of the sheet's 8 by 8 image.
        pictures.writeText(
            "sheet.plist",
            px::sheet(2, px::dict({{"cloud", px::format2Frame("{{0,0},{4,4}}")}}), "red.png"));
        // A file that exists but holds no image, so a failure to decode is tested and not just a
        // missing file.
        pictures.writeText("notes.txt", "not a picture");
    }
    void TearDown() override
    {
        // The frame cache is shared by the whole process, so frames loaded from the sheet would
        // otherwise still be found in later tests.
        kite::SpriteFrameCache::getInstance()->removeSpriteFrames();
        PixelFrameFixture::TearDown();
    }

    // A render record; the binary form reads the file data as child 4 and the action as child 6.
    static std::string record(const std::string& className, const std::string& fileData)
    {
        // Children count from 0: id, classname, name, pad, fileData. The "pad" member moves
        // fileData to 4, where the binary form looks for it.
        return R"({"id":0,"classname":")" + className + R"(","name":"","pad":0,"fileData":)"
               + fileData + "}";
    }

    kite::test::PictureFolder pictures;
};

TEST_F(StudioComRenderTest, RecordsMakeTheirNodeInBothForms)
{
    struct Case
    {
        std::string record;
        // Tells both the expected result and whether a node exists afterwards. A sprite needs type
        // 0 with a readable picture or type 1 with a frame name; an empty name, type 2, other
        // classnames and a record without file data make nothing.
        bool made;
    };
    const Case cases[] = {
        {record("KTSprite", R"({"path":"red.png","plistFile":"","resourceType":0})"), true},
        {record("KTSprite", R"({"path":"notes.txt","plistFile":"","resourceType":0})"), false},
        {record("KTSprite", R"({"path":"cloud","plistFile":"sheet.plist","resourceType":1})"),
         true},
        {record("KTSprite", R"({"path":"","plistFile":"sheet.plist","resourceType":1})"), false},
        {record("KTSprite", R"({"path":"red.png","plistFile":"","resourceType":2})"), false},
        {record("KTUnknown", R"({"path":"red.png","plistFile":"","resourceType":0})"), false},
        {record("KTArmature", R"({"path":"red.png","plistFile":"","resourceType":0})"), false},
        {R"({"id":0,"classname":"KTSprite"})", false},
    };
    for (bool binary : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE((binary ? "binary " : "json ") + c.record);
            // A new component for each row, so a node made by an earlier record can't pass for
            // this one's.
            ComRender* render = ComRender::create();
            EXPECT_EQ(kite::test::serializeComponentRecord(render, c.record, binary), c.made);
            EXPECT_EQ(render->getNode() != nullptr, c.made);
        }
    }
    // Without "resourceType" the JSON form reads type -1.
    ComRender* render = ComRender::create();
    // The picture and classname are the same as in the first row that succeeds, so the missing
    // type alone causes the failure.
    EXPECT_FALSE(kite::test::serializeComponentRecord(
        render, record("KTSprite", R"({"path":"red.png"})"), false));
    EXPECT_FALSE(render->serialize(nullptr));
}

TEST_F(StudioComRenderTest, SpriteDrawsUnderItsOwnerAndLeavesWithTheComponent)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        ComRender* render = ComRender::create();
        ASSERT_TRUE(kite::test::serializeComponentRecord(
            render, record("KTSprite", R"({"path":"red.png","plistFile":"","resourceType":0})"),
            binary));
        // The record's name is empty, so the component takes its classname as its name.
        EXPECT_EQ(render->getName(), "KTSprite");
        auto* owner = kite::Node::create();
        owner->setPosition(20, 30);
        owner->addComponent(render);
        EXPECT_EQ(render->getNode()->getParent(), owner);
        drawFrame(owner);
        // The sprite is 8 by 8 and its owner stands at (20, 30), so that pixel is red, while (40,
        // 10) lies well outside and keeps the clear colour.
        EXPECT_EQ(kite::test::readPixelRGBA(20, 30), kite::test::kOpaqueRed);
        EXPECT_EQ(kite::test::readPixelRGBA(40, 10), kClearColour);

        owner->removeComponent(render);
        // Removing the component must also take its sprite out of the owner's children, or it
        // would go on being drawn.
        EXPECT_TRUE(owner->getChildren().empty());
    }
}

TEST_F(StudioComRenderTest, NodeGivenAndTakenBack)
{
    // A null node is accepted, and the given name is still applied.
    ComRender* empty = ComRender::create(nullptr, "n");
    EXPECT_EQ(empty->getNode(), nullptr);
    EXPECT_EQ(empty->getName(), "n");

    auto* sprite = kite::Sprite::create("red.png");
    ComRender* holder = ComRender::create(sprite, "s");
    // One reference is the pool's and one is the component's. Setting the node to null gives back
    // the second, which leaves 1, so the sprite is still valid for the check.
    EXPECT_EQ(sprite->getReferenceCount(), 2u);
    holder->setNode(nullptr);
    EXPECT_EQ(sprite->getReferenceCount(), 1u);
    EXPECT_EQ(holder->getNode(), nullptr);
}

} // namespace
