#include "kite/editor-support/studio/NodeReader.h"

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/scene/Node.h"
#include "kite/ui/LayoutComponent.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace {

class NodeReaderTest : public kite::test::DirectorFixture
{
protected:
    // The node the reader makes from one XML element, through a finished and verified buffer.
    kite::Node* nodeFromXml(const char* xml)
    {
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(xml), tinyxml2::XML_SUCCESS);
        auto* reader = studio::NodeReader::getInstance();
        _builder.Clear();
        _builder.Finish(reader->createOptionsWithFlatBuffers(document.RootElement(), &_builder));
        const auto* table = flatbuffers::GetRoot<flatbuffers::Table>(_builder.GetBufferPointer());
        flatbuffers::Verifier verifier(_builder.GetBufferPointer(), _builder.GetSize());
        EXPECT_TRUE(reader->verifyOptions(verifier, table));
        return reader->createNodeWithFlatBuffers(table);
    }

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
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getPosition(), kite::Vec2(10, 20));
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(node->getRotationSkewX(), 30.0f);
    EXPECT_EQ(node->getAnchorPoint(), kite::Vec2(0.5f, 0));
    EXPECT_EQ(node->getColor(), kite::Color3B(44, 0, 0));
    EXPECT_EQ(node->getContentSize(), kite::Size(64, 32));
    auto* extension = dynamic_cast<studio::ObjectExtensionData*>(node->getUserObject());
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getCustomProperty(), "k=v");
    EXPECT_EQ(extension->getActionTag(), 7);
    EXPECT_NE(node->getComponent(kite::ui::LayoutComponent::NAME), nullptr);
}

TEST_F(NodeReaderTest, StretchAndEdgeWinOverPercents)
{
    kite::Node* node = nodeFromXml(R"(<X StretchWidthEnable="True" PercentWidthEnabled="True"
        HorizontalEdge="BothEdge" PositionPercentXEnabled="True"/>)");
    ASSERT_NE(node, nullptr);
    auto* component = dynamic_cast<kite::ui::LayoutComponent*>(
        node->getComponent(kite::ui::LayoutComponent::NAME));
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(component->isStretchWidthEnabled());
    EXPECT_FALSE(component->isPercentWidthEnabled());
    EXPECT_EQ(component->getHorizontalEdge(), kite::ui::LayoutComponent::HorizontalEdge::CENTER);
    EXPECT_FALSE(component->isPositionPercentXEnabled());
}

} // namespace
