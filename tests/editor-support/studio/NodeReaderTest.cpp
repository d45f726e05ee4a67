/*
 * Turns short XML elements into NodeReader options tables and checks what they do to a node. The
 * tests get their tables through the fixture, which parses the XML, has the reader write the table
 * and verifies it before handing it out. A table is then either made into a new node or applied to
 * one prepared with other values, which shows whether a setter ran or was skipped. The last test
 * runs a list of single-attribute edge cases through the same path.
 */
#include "kite/editor-support/studio/NodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/scene/Node.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/LayoutComponent.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <climits>
#include <functional>
#include <string>

namespace {

class NodeReaderTest : public kite::test::SceneWithoutDirector
{
protected:
    // The node the reader makes from one XML element, through a finished and verified buffer.
    kite::Node* nodeFromXml(const char* xml)
    {
        return studio::NodeReader::getInstance()->createNodeWithFlatBuffers(tableFromXml(xml));
    }

    // The options table the reader writes for the root element of xml, checked as a file's would be.
    const flatbuffers::Table* tableFromXml(const char* xml)
    {
        tinyxml2::XMLDocument document;
        // The checks in this function are EXPECT because gtest's ASSERT macros only work in
        // functions returning void.
        EXPECT_EQ(document.Parse(xml), tinyxml2::XML_SUCCESS);
        auto* reader = studio::NodeReader::getInstance();
        // Clearing lets one test call this repeatedly, since a builder can be finished only once.
        // It also ends the life of the table returned by the previous call.
        _builder.Clear();
        _builder.Finish(reader->createOptionsWithFlatBuffers(document.RootElement(), &_builder));
        const auto* table = flatbuffers::GetRoot<flatbuffers::Table>(_builder.GetBufferPointer());
        // The verifier is given the finished size, so an offset leading outside the buffer makes
        // the check below fail.
        flatbuffers::Verifier verifier(_builder.GetBufferPointer(), _builder.GetSize());
        EXPECT_TRUE(reader->verifyOptions(verifier, table));
        return table;
    }

    // Owns the bytes behind the returned tables. A builder local to tableFromXml would leave its
    // caller with a dangling pointer.
    flatbuffers::FlatBufferBuilder _builder;
};

TEST_F(NodeReaderTest, CommonOptionsFromXmlReachTheNode)
{
    kite::Node* node =
        nodeFromXml(R"(<X Name="hero" ActionTag="7" Tag="3" ZOrder="2" VisibleForFrame="False"
        Alpha="0" UserData="k=v" RotationSkewX="30">
      <Position X="10" Y="20"/><Scale ScaleX="1" ScaleY="2"/><AnchorPoint ScaleX="0.5" ScaleY="0"/>
      <CColor A="255" R="300" G="0" B="0"/><Size X="64" Y="32"/></X>)");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "hero");
    EXPECT_EQ(node->getTag(), 3);
    EXPECT_EQ(node->getLocalZOrder(), 2);
    EXPECT_FALSE(node->isVisible());
    // Zero is a real alpha: the default is 255, so 0 is stored and applied instead of counting as
    // absent.
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), kite::Vec2(10, 20));
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30.0f);
    EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0.5f, 0));
    // Red keeps only its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(node->getColor(), kite::Color3B(44, 0, 0));
    EXPECT_EQ(node->getContentSize(), kite::Size(64, 32));
    auto* extension = dynamic_cast<studio::ObjectExtensionData*>(node->getUserObject());
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getCustomProperty(), "k=v");
    EXPECT_EQ(extension->getActionTag(), 7);
    // The component is attached even though the XML has no edge, stretch or percent attribute.
    EXPECT_NE(node->getComponent(kite::ui::LayoutComponent::NAME), nullptr);
}

TEST_F(NodeReaderTest, StretchAndEdgeWinOverPercents)
{
    // Asks for two conflicting settings twice: stretch against percent for the width, and an edge
    // against percent for the x position. The percent flag has to end up off in both.
    kite::Node* node = nodeFromXml(R"(<X StretchWidthEnable="True" PercentWidthEnabled="True"
        HorizontalEdge="BothEdge" PositionPercentXEnabled="True"/>)");
    ASSERT_NE(node, nullptr);
    auto* component = dynamic_cast<kite::ui::LayoutComponent*>(
        node->getComponent(kite::ui::LayoutComponent::NAME));
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->isStretchWidthEnabled());
    EXPECT_FALSE(component->isPercentWidthEnabled());
    // "BothEdge" is the text that gives CENTER; the text "Center" gives NONE, as a case further
    // down shows.
    EXPECT_EQ(component->getHorizontalEdge(), kite::ui::LayoutComponent::HorizontalEdge::CENTER);
    EXPECT_FALSE(component->isPositionPercentXEnabled());
}

TEST_F(NodeReaderTest, ScaleOfOneCallsNoSetter)
{
    kite::Node* node = kite::Node::create();
    // A scale of 3 on x reveals a call: had the reader passed on the 1, the 3 would be gone. On y
    // the 2 differs from one and is applied.
    node->setScaleX(3);
    studio::NodeReader::getInstance()->setPropsWithFlatBuffers(
        node, tableFromXml(R"(<X><Scale ScaleX="1" ScaleY="2"/></X>)"));
    EXPECT_FLOAT_EQ(node->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
}

TEST_F(NodeReaderTest, BareElementGivesTheStartingValues)
{
    kite::Node* node = kite::Node::create();
    // These values all differ from the expected ones, except for the opacity, so a property the
    // reader failed to reset would keep its old value and show up.
    node->setName("before");
    node->setPosition(kite::Vec2(4, 4));
    node->setAnchorPoint(kite::Vec2(0.5f, 0.5f));
    node->setContentSize(kite::Size(9, 9));
    node->setColor(kite::Color3B(1, 2, 3));
    node->setTag(8);
    node->setOpacity(100);
    studio::NodeReader::getInstance()->setPropsWithFlatBuffers(node, tableFromXml("<X/>"));

    EXPECT_EQ(node->getName(), "");
    EXPECT_EQ(node->getPosition(), kite::Vec2(0, 0));
    EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0, 0));
    EXPECT_EQ(node->getContentSize(), kite::Size(0, 0));
    EXPECT_EQ(node->getColor(), kite::Color3B(255, 255, 255));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getTag(), 0);
    // Opacity is the one prepared value that survives, because an alpha that is absent or 255
    // leaves the node's own opacity in place.
    EXPECT_EQ(node->getOpacity(), 100);
    auto* extension = dynamic_cast<studio::ObjectExtensionData*>(node->getUserObject());
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getActionTag(), 0);
    EXPECT_EQ(extension->getCustomProperty(), "");
}

TEST_F(NodeReaderTest, CommonOptionCases)
{
    using Edge = kite::ui::LayoutComponent::HorizontalEdge;
    // The cases use the result without a null check, relying on the reader to attach the component
    // whenever it applies options.
    const auto layoutOf = [](kite::Node* node) {
        return dynamic_cast<kite::ui::LayoutComponent*>(
            node->getComponent(kite::ui::LayoutComponent::NAME));
    };
    struct Case
    {
        const char* xml;
        // Picks a Sprite over a plain Node. It matters for the anchor: the same (0.5, 0.5) reaches
        // a sprite but leaves a plain node at (0, 0).
        bool sprite;
        // Gets the table as well as the node, so a case can tell a field that was not stored from
        // one that was not applied.
        std::function<void(kite::Node*, const flatbuffers::Table*)> check;
    };
    // Some attributes are expected to have no effect: Visible and Rotation are ignored, and a
    // Position that follows a Children element is not read, so (5, 6) leaves the node at (0, 0).
    const Case cases[] = {
        {R"(<X Visible="False"/>)", false,
         [](kite::Node* node, auto) { EXPECT_TRUE(node->isVisible()); }},
        // Only the exact "True" keeps it visible.
        {R"(<X VisibleForFrame="true"/>)", false,
         [](kite::Node* node, auto) { EXPECT_FALSE(node->isVisible()); }},
        {R"(<X VisibleForFrame="True"/>)", false,
         [](kite::Node* node, auto) { EXPECT_TRUE(node->isVisible()); }},
        {R"(<X Rotation="45"/>)", false,
         [](kite::Node* node, auto) { EXPECT_FLOAT_EQ(node->getRotationSkewX(), 0.0f); }},
        {R"(<X><Children/><Position X="5" Y="6"/></X>)", false,
         [](kite::Node* node, auto) { EXPECT_EQ(node->getPosition(), kite::Vec2(0, 0)); }},
        {R"(<X Alpha="255"/>)", false,
         [](kite::Node* node, const flatbuffers::Table* options) {
             // 255 equals the field's default, so the builder drops it, and the opacity of 100 set
             // in the loop stays.
             EXPECT_FALSE(options->CheckField(flatbuffers::WidgetOptions::VT_ALPHA));
             EXPECT_EQ(node->getOpacity(), 100);
         }},
        {R"(<X><AnchorPoint ScaleX="0.5" ScaleY="0.5"/></X>)", true,
         [](kite::Node* node, auto) { EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0.5f, 0.5f)); }},
        {R"(<X><AnchorPoint ScaleX="0.5" ScaleY="0.5"/></X>)", false,
         [](kite::Node* node, auto) { EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0, 0)); }},
        {R"(<X HorizontalEdge="Center"/>)", false,
         [&](kite::Node* node, auto) {
             EXPECT_EQ(layoutOf(node)->getHorizontalEdge(), Edge::NONE);
         }},
        {R"(<X HorizontalEdge="LeftEdge"/>)", false,
         [&](kite::Node* node, auto) {
             EXPECT_EQ(layoutOf(node)->getHorizontalEdge(), Edge::LEFT);
         }},
        {R"(<X HorizontalEdge="BothEdge"/>)", false,
         [&](kite::Node* node, auto) {
             // Pins the number behind CENTER, not just its name, so renumbering the enum would
             // fail here.
             EXPECT_EQ(static_cast<int>(layoutOf(node)->getHorizontalEdge()), 3);
         }},
        // Texts beyond the int range saturate; the action tag keeps the low 32 bits of the
        // saturated long.
        {R"(<X ActionTag="99999999999" Tag="99999999999" ZOrder="-99999999999"/>)", false,
         [](kite::Node* node, auto) {
             EXPECT_EQ(node->getTag(), INT_MAX);
             EXPECT_EQ(node->getLocalZOrder(), INT_MIN);
             // This needs a 64-bit long, where the text fits unsaturated: 99999999999 - 23 *
             // 4294967296 = 1215752191.
             EXPECT_EQ(
                 static_cast<studio::ObjectExtensionData*>(node->getUserObject())->getActionTag(),
                 1215752191);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.xml);
        kite::Node* node = c.sprite ? kite::Sprite::create() : kite::Node::create();
        // A mark for the alpha case, which expects to find this 100 again.
        node->setOpacity(100);
        const flatbuffers::Table* table = tableFromXml(c.xml);
        studio::NodeReader::getInstance()->setPropsWithFlatBuffers(node, table);
        // Must run before the next turn, whose tableFromXml call clears the builder that this
        // table lives in.
        c.check(node, table);
    }
}

} // namespace
