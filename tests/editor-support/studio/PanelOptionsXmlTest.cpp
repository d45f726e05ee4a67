/*
 * Converts editor XML for panels into binary options tables, then checks the tables and the panels
 * built from them. The XML goes through the fixture's reader into a buffer, where the reader's own
 * check runs before a node is made. One test compares the result with a panel read from JSON, and
 * another skips the XML and fills a table by hand. The converter is a process-wide singleton that
 * collects sheet names and holds the simulator switch, so its state is reset around each test.
 */
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/ui/Layout.h"
#include "kite/ui/LayoutComponent.h"
#include "tests/editor-support/studio/LayoutReaderFixture.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/editor-support/studio/WidgetTreeDump.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace studio;
using kite::test::OptionsBuffer;
using kite::ui::Layout;

namespace {

// The editor writes one element per object; a panel's carries the common attributes and its own.
std::string panelElement(const std::string& attributes, const std::string& children = "")
{
    // Both strings are pasted in verbatim, so attributes must arrive already quoted and children
    // as complete elements. With no children the element is still written as an opening and a
    // closing tag.
    return "<AbstractNodeData ctype=\"PanelObjectData\" " + attributes + ">" + children
           + "</AbstractNodeData>";
}

// A panel that keeps ignoring content adaptation whatever the readers ask.
class IgnoringPanel : public Layout
{
public:
    // The panel belongs to the autorelease pool on return, so a caller that wants to keep it
    // longer must retain it or give it a parent.
    static IgnoringPanel* create()
    {
        auto* panel = new IgnoringPanel();
        panel->init();
        panel->autorelease();
        return panel;
    }
    // The argument is dropped and true is passed on, so a reader that asks for false leaves the
    // flag set. The nine-slice test needs a panel in that state to show that the size is applied
    // even then.
    void ignoreContentAdaptWithSize(bool) override { Layout::ignoreContentAdaptWithSize(true); }
};

class PanelOptionsXmlTest : public kite::test::LayoutReaderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The sheet list is emptied next because the converter
        // outlives a single test and the sheet test counts entries from zero.
        LayoutReaderFixture::SetUp();
        CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
    }
    void TearDown() override
    {
        // The list and the simulator switch go back to their starting state before the base tears
        // down, even if the test stopped early on a failed assertion. Otherwise a later test would
        // convert in simulator mode.
        CsdToFlatBuffersConverter::getInstance()->clearPlistFiles();
        CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
        LayoutReaderFixture::TearDown();
    }

    // The panel options the reader builds from the element, kept in `built` until the next.
    const flatbuffers::LayoutOptions* options(const std::string& xml)
    {
        // Building clears the previous buffer, so a pointer returned by an earlier call is no
        // longer valid. Finish reading one panel's options before asking for the next.
        built.build(*reader, xml);
        return built.as<flatbuffers::LayoutOptions>();
    }
    // The panel the element describes, through the options table it becomes.
    Layout* panelFromXml(const std::string& xml)
    {
        // The cast yields null both when the reader made nothing and when it made some other kind
        // of node. The failure is recorded here without stopping the test, so a caller that goes
        // on to use the panel should assert on it.
        auto* panel = dynamic_cast<Layout*>(built.node(*reader, xml));
        EXPECT_NE(panel, nullptr) << xml;
        return panel;
    }

    // Owns the bytes behind the pointers that options() returns, so it has to live as long as the
    // test body.
    kite::test::ReaderOptionsBuffer built;
};

// An element and the JSON options the editor would have exported for the same panel: every value
// that both forms carry, set to something other than its default.
TEST_F(PanelOptionsXmlTest, AnElementMakesThePanelItsJsonTwinMakes)
{
    // The picture has to exist before either panel is built, since both forms refer to it and the
    // dump is searched for it below.
    pictures.writeSolidPng("tile.png", 8, 8, 0x3080C0FFu);
    // Some values pair up under different names. Equal skews of 15 match the JSON rotation of 15,
    // ComboBoxIndex 2 matches colorType 2, and BackColorAlpha 200 matches bgColorOpacity 200.
    // Visible is False here while the JSON says visible is true: the twin of that key is
    // VisibleForFrame.
    const std::string xml = panelElement(
        "Name=\"hud\" ActionTag=\"7\" Tag=\"3\" ZOrder=\"2\" RotationSkewX=\"15\" "
        "RotationSkewY=\"15\" FlipX=\"True\" TouchEnable=\"True\" Visible=\"False\" "
        "VisibleForFrame=\"True\" Alpha=\"255\" UserData=\"score panel\" ClipAble=\"True\" "
        "ComboBoxIndex=\"2\" BackColorAlpha=\"200\" Scale9Enable=\"True\" Scale9OriginX=\"2\" "
        "Scale9OriginY=\"3\" Scale9Width=\"4\" Scale9Height=\"5\"",
        "<Size X=\"30\" Y=\"20\"/><Position X=\"5\" Y=\"6\"/><Scale ScaleX=\"1.5\" "
        "ScaleY=\"0.5\"/><AnchorPoint ScaleX=\"0.5\" ScaleY=\"0.25\"/><CColor A=\"255\" "
        "R=\"255\" G=\"255\" B=\"255\"/><FileData Type=\"Normal\" Path=\"tile.png\" Plist=\"\"/>"
        "<SingleColor A=\"255\" R=\"10\" G=\"20\" B=\"30\"/><FirstColor A=\"255\" R=\"40\" "
        "G=\"50\" B=\"60\"/><EndColor A=\"255\" R=\"70\" G=\"80\" B=\"90\"/><ColorVector "
        "ScaleX=\"0.25\" ScaleY=\"-1\"/>");
    Layout* fromJson = read(
        "{\"name\":\"hud\",\"actiontag\":7,\"tag\":3,\"ZOrder\":2,\"rotation\":15,"
        "\"flipX\":true,\"touchAble\":true,\"visible\":true,\"clipAble\":true,\"layoutType\":0,"
        "\"colorType\":2,\"bgColorOpacity\":200,\"backGroundScale9Enable\":true,"
        "\"capInsetsX\":2,\"capInsetsY\":3,\"capInsetsWidth\":4,\"capInsetsHeight\":5,"
        "\"width\":30,\"height\":20,\"x\":5,\"y\":6,\"scaleX\":1.5,\"scaleY\":0.5,"
        "\"anchorPointX\":0.5,\"anchorPointY\":0.25,\"backGroundImageData\":{\"path\":"
        "\"tile.png\",\"plistFile\":\"\",\"resourceType\":0},\"bgColorR\":10,\"bgColorG\":20,"
        "\"bgColorB\":30,\"bgStartColorR\":40,\"bgStartColorG\":50,\"bgStartColorB\":60,"
        "\"bgEndColorR\":70,\"bgEndColorG\":80,\"bgEndColorB\":90,\"vectorX\":0.25,"
        "\"vectorY\":-1}",
        false);
    Layout* fromXml = panelFromXml(xml);
    ASSERT_NE(fromXml, nullptr);

    EXPECT_EQ(kite::test::dumpWidgetTree(fromXml), kite::test::dumpWidgetTree(fromJson));
    // Equal dumps would also result if both panels had lost their picture, so the image is looked
    // for by name as well.
    EXPECT_NE(kite::test::dumpWidgetTree(fromXml).find("image tile.png"), std::string::npos);

    // What only the options form sets.
    EXPECT_TRUE(fromXml->isCascadeColorEnabled());
    EXPECT_TRUE(fromXml->isCascadeOpacityEnabled());
    EXPECT_NE(fromXml->getComponent(kite::ui::LayoutComponent::NAME), nullptr);
    // UserData and ActionTag have no property on the panel itself. They travel in an extension
    // object attached as the user object, and the JSON panel gets none.
    auto* extension = dynamic_cast<ObjectExtensionData*>(fromXml->getUserObject());
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getCustomProperty(), "score panel");
    EXPECT_EQ(extension->getActionTag(), 7);
    EXPECT_FALSE(fromJson->isCascadeColorEnabled());
    EXPECT_EQ(fromJson->getComponent(kite::ui::LayoutComponent::NAME), nullptr);
    EXPECT_EQ(fromJson->getUserObject(), nullptr);
}

// The node loader applies only tables that pass the check: what the readers write always does,
// empty strings included.
TEST_F(PanelOptionsXmlTest, WhatTheReadersWriteFromAnyElementPassesTheirCheck)
{
    for (const std::string& xml :
         {panelElement(""), panelElement("Name=\"hud\" HorizontalEdge=\"BothEdge\"",
                                         "<FileData Type=\"Normal\" Path=\"a.png\"/>")})
    {
        SCOPED_TRACE(xml);
        // The panel reader and the plain widget reader each convert both elements, giving four
        // combinations. The bare element is the harder input, because every string and struct then
        // has to come from a default.
        for (NodeReaderProtocol* each :
             std::initializer_list<NodeReaderProtocol*>{reader, WidgetReader::getInstance()})
        {
            kite::test::ReaderOptionsBuffer buffer;
            buffer.build(*each, xml);
            EXPECT_TRUE(buffer.passesCheckOf(*each));
        }
    }
}

// Attribute words count only as the editor writes them, and each panel value starts where the
// editor leaves an absent one.
TEST_F(PanelOptionsXmlTest, PanelValuesFollowTheEditorsWords)
{
    // The lower-case word is not accepted, so clipping stays off. The element has no ColorVector
    // either, yet the table carries one with the default direction (0, -0.5).
    const auto* lowerCase = options(panelElement("ClipAble=\"true\""));
    EXPECT_FALSE(lowerCase->clipAble());
    ASSERT_NE(lowerCase->colorVector(), nullptr);
    EXPECT_EQ(lowerCase->colorVector()->vectorX(), 0.0f);
    EXPECT_EQ(lowerCase->colorVector()->vectorY(), -0.5f);

    const std::string size = "<Size X=\"30\" Y=\"20\"/>";
    // Only the exact word True turns nine-slicing on. No Scale9Width or Scale9Height is given, so
    // when it is on the nine-slice size falls back to the panel's Size, 30 by 20; for the empty
    // and the lower-case case it stays 0 by 0.
    for (const char* scale9 : {"", "Scale9Enable=\"true\"", "Scale9Enable=\"True\""})
    {
        SCOPED_TRACE(scale9);
        const auto* panel = options(panelElement(scale9, size));
        // The search is case-sensitive, so "true" counts as off, just as the reader is expected to
        // treat it.
        const bool on = std::string(scale9).find("True") != std::string::npos;
        EXPECT_EQ(panel->backGroundScale9Enable(), on);
        EXPECT_EQ(panel->scale9Size()->width(), on ? 30.0f : 0.0f);
        EXPECT_EQ(panel->scale9Size()->height(), on ? 20.0f : 0.0f);
        EXPECT_EQ(panel->widgetOptions()->size()->width(), 30.0f) << "the panel's own size";
    }
}

TEST_F(PanelOptionsXmlTest, ASheetImageListsItsSheetUnlessConvertingForTheSimulator)
{
    CsdToFlatBuffersConverter* converter = CsdToFlatBuffersConverter::getInstance();
    const std::string image =
        "<FileData Type=\"MarkedSubImage\" Path=\"star.png\" Plist=\"sheet.plist\"/>";
    // This test uses its own builder instead of the shared buffer because the converter records
    // sheet names as offsets into the builder that wrote them. Such an offset can be resolved only
    // against that same builder.
    flatbuffers::FlatBufferBuilder builder;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(panelElement("", image).c_str()), tinyxml2::XML_SUCCESS);
    const auto options = reader->createOptionsWithFlatBuffers(document.RootElement(), &builder);
    // The count is asserted, not just expected, because the next line indexes the list.
    ASSERT_EQ(converter->getPlistFiles().size(), 1u);
    const auto sheet = converter->getPlistFiles()[0];
    const OptionsBuffer buffer = kite::test::finishOptions(builder, options);
    const auto* data = buffer.as<flatbuffers::LayoutOptions>()->backGroundImageData();
    EXPECT_EQ(data->resourceType(), 1);
    EXPECT_EQ(data->path()->str(), "star.png");
    EXPECT_EQ(data->plistFile()->str(), "sheet.plist");
    // The recorded offset is resolved after the table has been finished, so the builder must still
    // hold its data at this point.
    EXPECT_EQ(flatbuffers::GetTemporaryPointer(builder, sheet)->str(), "sheet.plist");

    // The entry from the first conversion is removed so that an empty list at the end proves the
    // simulator run added nothing.
    converter->clearPlistFiles();
    converter->setSimulatorMode(true);
    // The local offset called options hides the method of that name, hence the explicit this. The
    // same element now reads resource type 0 where it read 1 before.
    EXPECT_EQ(this->options(panelElement("", image))->backGroundImageData()->resourceType(), 0);
    EXPECT_TRUE(converter->getPlistFiles().empty());
}

TEST_F(PanelOptionsXmlTest, TheCommonAttributesReachThePanelAsTheEditorMeantThem)
{
    Layout* editorOnly = panelFromXml(panelElement("Visible=\"False\""));
    EXPECT_TRUE(editorOnly->isVisible()) << "\"Visible\" is the editor's own switch";
    EXPECT_FALSE(panelFromXml(panelElement("VisibleForFrame=\"False\""))->isVisible());

    Layout* tinted =
        panelFromXml(panelElement("", "<CColor A=\"100\" R=\"10\" G=\"20\" B=\"30\"/>"));
    // The A of 100 in CColor is ignored: the colour takes R, G and B, and the opacity stays at
    // 255.
    EXPECT_EQ(tinted->getColor(), kite::Color3B(10, 20, 30));
    EXPECT_EQ(tinted->getOpacity(), 255) << "opacity comes from \"Alpha\" alone";
    // An Alpha above 255 wraps to a byte instead of being clamped: 356 - 256 = 100.
    EXPECT_EQ(panelFromXml(panelElement("Alpha=\"356\""))->getOpacity(), 100);

    Layout* edged =
        panelFromXml(panelElement("HorizontalEdge=\"BothEdge\" VerticalEdge=\"TopEdge\""));
    auto* layout = dynamic_cast<kite::ui::LayoutComponent*>(
        edged->getComponent(kite::ui::LayoutComponent::NAME));
    ASSERT_NE(layout, nullptr);
    // Edges are compared as numbers: BothEdge becomes 3 on the horizontal axis and TopEdge becomes
    // 2 on the vertical one.
    EXPECT_EQ(int(layout->getHorizontalEdge()), 3);
    EXPECT_EQ(int(layout->getVerticalEdge()), 2);
}

// Nine-slicing sizes the panel by the nine-slice size; the layout type is not in the options.
TEST_F(PanelOptionsXmlTest, ANineSlicePanelTakesItsNineSliceSizeAndKeepsItsLayoutType)
{
    // A widget size differing from the nine-slice size needs a hand-built table.
    flatbuffers::FlatBufferBuilder builder;
    // The two sizes differ on purpose, 50 by 40 for the widget and 12 by 8 for the nine-slice, so
    // the resulting content size tells which was applied. The XML route cannot be used, since it
    // would leave open which source won.
    studio::WidgetOptionValues common;
    common.size = kite::Size(50, 40);
    common.ignoreSize = true;
    const auto widgetOptions = common.write(builder);
    const flatbuffers::FlatSize scale9Size(12, 8);
    // The arguments are positional. The last two are the nine-slice size, passed by address and
    // copied into the table during the call, and the switch that turns nine-slicing on.
    const auto options =
        flatbuffers::CreateLayoutOptions(builder, widgetOptions, 0, false, nullptr, nullptr,
                                         nullptr, 0, 255, nullptr, nullptr, &scale9Size, true);
    const OptionsBuffer buffer =
        kite::test::finishOptions(builder, flatbuffers::Offset<flatbuffers::Table>(options.o));
    auto* panel = dynamic_cast<Layout*>(reader->createNodeWithFlatBuffers(buffer.root()));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), kite::Size(12, 8));
    // A freshly created layout supplies the expected type, so the test holds whatever the default
    // is.
    EXPECT_EQ(panel->getLayoutType(), Layout::create()->getLayoutType());

    // The same table is applied to a panel whose ignore flag cannot be cleared. The flag is
    // asserted first, because without it the size check would only repeat the case above.
    IgnoringPanel* ignoring = IgnoringPanel::create();
    reader->setPropsWithFlatBuffers(ignoring, buffer.root());
    ASSERT_TRUE(ignoring->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(ignoring->getContentSize(), kite::Size(12, 8));
}

} // namespace
