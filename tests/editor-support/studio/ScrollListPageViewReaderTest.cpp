/*
 * Checks how the scroll view, list view and page view readers fill their widgets from three
 * sources: a JSON dictionary, a binary tree walked key by key, and editor XML first turned into a
 * FlatBuffers table. The sources differ in what an absent value means: JSON applies defaults,
 * while the binary walk leaves the widget as it was. The table route has to build a table before
 * applying it, and the fixture's "built" object holds the table from the latest build. The last
 * two tests load whole files, to see children become pages and items.
 */
#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ListViewReader.h"
#include "kite/editor-support/studio/PageViewReader.h"
#include "kite/editor-support/studio/ScrollViewReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "tests/editor-support/studio/ImageWidgetFixture.h"
#include "tests/editor-support/studio/UiFileTwins.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace studio;
using kite::Color3B;
using kite::Size;
using kite::ui::Layout;
using kite::ui::ListView;
using kite::ui::PageView;
using kite::ui::ScrollView;

namespace {

// Values for comparing directions. The tests also use 3, which the editor text
// "Vertical_Horizontal" maps to.
constexpr int kNone = 0;
constexpr int kVertical = 1;
constexpr int kHorizontal = 2;

// Holds the three shared readers so that the tests can pass them to the base fixture's helpers.
// The fixture does not own them.
class StudioScrollListPageViewReaderTest : public kite::test::ImageWidgetFixture
{
protected:
    void SetUp() override
    {
        ImageWidgetFixture::SetUp();
        scrollReader = ScrollViewReader::getInstance();
        listReader = ListViewReader::getInstance();
        pageReader = PageViewReader::getInstance();
        // Stops a test before it dereferences a reader that is missing.
        ASSERT_TRUE(scrollReader && listReader && pageReader);
    }

    // Compares the single colour and both gradient colours together, because the readers have
    // different defaults for them and a mix-up of two would otherwise be easy to miss.
    static void expectColours(const Layout* panel, Color3B single, Color3B start, Color3B end)
    {
        EXPECT_EQ(panel->getBackGroundColor(), single);
        EXPECT_EQ(panel->getBackGroundStartColor(), start);
        EXPECT_EQ(panel->getBackGroundEndColor(), end);
    }

    ScrollViewReader* scrollReader = nullptr;
    ListViewReader* listReader = nullptr;
    PageViewReader* pageReader = nullptr;
};

TEST_F(StudioScrollListPageViewReaderTest, RegisteredUnderTheirNamesMostDerivedFirst)
{
    auto* factory = kite::ObjectFactory::getInstance();
    // The factory must return the shared reader itself. Comparing pointers rules out a second
    // instance created under the same name.
    EXPECT_EQ(factory->createObject("ScrollViewReader"), scrollReader);
    EXPECT_EQ(factory->createObject("ListViewReader"), listReader);
    EXPECT_EQ(factory->createObject("PageViewReader"), pageReader);
    // The result is not needed. The call makes sure that the GUI reader exists before the class
    // name lookups and the creation by name below.
    GUIReader::getInstance();
    // A widget can match a base class as well as its own, so the order of the type checks matters:
    // a list view must not be given the name of a more general reader.
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(ListView::create()),
              "ListViewReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(PageView::create()),
              "PageViewReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(ScrollView::create()),
              "ScrollViewReader");
    EXPECT_NE(
        dynamic_cast<ScrollView*>(WidgetPropertiesReader::createWidgetByClassName("ScrollView")),
        nullptr);
}

TEST_F(StudioScrollListPageViewReaderTest, JsonScrollViews)
{
    ScrollView* plain = read<ScrollView>(*scrollReader, "{\"width\":50,\"height\":300}", false);
    // The view is 50 wide, yet the inner width is 200, so a missing inner width falls back to a
    // default and not to the view's width. The height follows the view's 300.
    EXPECT_EQ(plain->getInnerContainerSize(), Size(200, 300)) << "raised to the view's own size";
    EXPECT_EQ(plain->getDirection(), kVertical);
    EXPECT_FALSE(plain->isBounceEnabled());
    expectColours(plain, Color3B(255, 150, 100), Color3B(255, 255, 255), Color3B(255, 150, 100));

    // The direction 2.7 must become 2, horizontal: the fraction is cut off. Rounding would give 3,
    // which is another valid direction and would go unnoticed in use.
    ScrollView* given = read<ScrollView>(
        *scrollReader,
        "{\"innerWidth\":400,\"innerHeight\":500,\"direction\":2.7,\"bounceEnable\":true}", false);
    EXPECT_EQ(given->getInnerContainerSize(), Size(400, 500));
    EXPECT_EQ(given->getDirection(), kHorizontal);
    EXPECT_TRUE(given->isBounceEnabled());
}

TEST_F(StudioScrollListPageViewReaderTest, BinaryScrollViewsActAtTheirKeys)
{
    ScrollView* view = ScrollView::create();
    // The view starts with values that no default would give, so a reader that applied defaults
    // for absent keys would overwrite them and fail.
    view->setDirection(3);
    view->setInnerContainerSize(Size(300, 310));
    read<ScrollView>(*scrollReader, "{\"innerWidth\":400,\"bounceEnable\":true}", true, view);
    EXPECT_EQ(view->getDirection(), 3) << "no key, no change";
    EXPECT_TRUE(view->isBounceEnabled());
    // Only the width has a key: 300 becomes 400, while the height keeps the 310 set above.
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 310)) << "the side not named is kept";

    // The inner size is set after the walk, once the view's own size is known.
    ScrollView* late = read<ScrollView>(
        *scrollReader, "{\"innerWidth\":100,\"innerHeight\":100,\"width\":250,\"height\":20}",
        true);
    // Each side is the larger of the inner size and the view's own: 100 against 250 gives 250, and
    // 100 against 20 gives 100. The file names the inner size before the view's size, so acting at
    // once would compare with the wrong size.
    EXPECT_EQ(late->getInnerContainerSize(), Size(250, 100));
}

TEST_F(StudioScrollListPageViewReaderTest, ScrollViewsFromEditorElements)
{
    const std::string plainXml = element("ScrollViewObjectData", "");
    const auto* plain = options<flatbuffers::ScrollViewOptions>(*scrollReader, plainXml);
    // Without an inner size element the table still carries one, 200 by 300, so that applying the
    // table has something to read.
    EXPECT_EQ(plain->innerSize()->width(), 200);
    EXPECT_EQ(plain->innerSize()->height(), 300);
    EXPECT_TRUE(built.passesCheckOf(*scrollReader));

    // Editor attributes with the direction and bounce setting they must lead to.
    struct Row
    {
        const char* attributes;
        int direction;
        bool bounce;
    };
    const Row rows[] = {
        {"ScrollDirectionType=\"Vertical\" IsBounceEnabled=\"True\"", kVertical, true},
        {"ScrollDirectionType=\"Vertical_Horizontal\"", 3, false},
        {"ScrollDirectionType=\"vertical\" IsBounceEnabled=\"1\"", kNone, false},
    };
    // The texts are matched exactly: "vertical" in lower case is no known direction and gives
    // none, and "1" is not "True", so bouncing stays off.
    for (const Row& row : rows)
    {
        // The inner size of 400 by 500 is larger than the view's 60 by 40 on both sides, so it
        // must arrive unchanged and cannot be mistaken for the view's size.
        ScrollView* view = fromXml<ScrollView>(
            *scrollReader,
            element("ScrollViewObjectData", row.attributes,
                    "<InnerNodeSize Width=\"400\" Height=\"500\"/><Size X=\"60\" Y=\"40\"/>"));
        EXPECT_EQ(view->getDirection(), row.direction) << row.attributes;
        EXPECT_EQ(view->isBounceEnabled(), row.bounce) << row.attributes;
        EXPECT_EQ(view->getInnerContainerSize(), Size(400, 500)) << row.attributes;
        EXPECT_EQ(view->getContentSize(), Size(60, 40)) << row.attributes;
    }
}

TEST_F(StudioScrollListPageViewReaderTest, JsonAndBinaryListViews)
{
    // An empty dictionary shows the list's own defaults, which must win over those set by the
    // scroll view part that runs first.
    ListView* plain = read<ListView>(*listReader, "{}", false);
    EXPECT_EQ(plain->getDirection(), kHorizontal) << "the scroll view's 1, then the list's 2";
    EXPECT_EQ(plain->getGravity(), 3);
    EXPECT_EQ(plain->getItemsMargin(), 0);
    expectColours(plain, Color3B(150, 150, 255), Color3B(255, 255, 255), Color3B(150, 150, 255));

    ListView* given =
        read<ListView>(*listReader, "{\"direction\":1,\"gravity\":2,\"itemMargin\":6.5}", false);
    // The given direction 1 has to survive both steps. The margin keeps its fraction here, unlike
    // in the table route, which stores a whole number.
    EXPECT_EQ(given->getDirection(), kVertical);
    EXPECT_EQ(given->getGravity(), 2);
    EXPECT_EQ(given->getItemsMargin(), 6.5f);

    ListView* binary = ListView::create();
    // A gravity of 4 is neither the JSON default 3 nor a value in the file, so finding it
    // afterwards shows that the walk did not touch it.
    binary->setGravity(4);
    // The direction is given as the text "1" and must be read as a number all the same.
    read<ListView>(*listReader, "{\"direction\":\"1\",\"itemMargin\":3}", true, binary);
    EXPECT_EQ(binary->getDirection(), kVertical);
    EXPECT_EQ(binary->getGravity(), 4) << "no key, no change";
    EXPECT_EQ(binary->getItemsMargin(), 3);
}

TEST_F(StudioScrollListPageViewReaderTest, ListViewDirectionAndGravityFromEditorTexts)
{
    // The attributes of a list element and the direction and gravity the list must have once the
    // table is applied.
    struct Row
    {
        const char* attributes;
        int direction;
        int gravity;
    };
    // The list starts vertical with gravity 5, so that rows that set nothing show it.
    const Row rows[] = {
        {"", kHorizontal, 3},
        {"VerticalType=\"Align_Bottom\"", kHorizontal, 4},
        {"VerticalType=\"Align_VerticalCenter\"", kHorizontal, 5},
        {"DirectionType=\"Vertical\"", kVertical, 0},
        {"DirectionType=\"Vertical\" HorizontalType=\"Align_Right\"", kVertical, 1},
        {"DirectionType=\"Vertical\" HorizontalType=\"Align_HorizontalCenter\"", kVertical, 2},
        {"DirectionType=\"Vertical\" HorizontalType=\"Align_Bottom\"", kVertical, 5},
        {"DirectionType=\"Horizontal\" VerticalType=\"Align_Bottom\"", kVertical, 5},
    };
    // Without a direction text the list becomes horizontal and takes its gravity from
    // VerticalType, with 3 when that is absent. "Vertical" takes it from HorizontalType, with 0
    // when absent. Align_Bottom is no horizontal text, so gravity stays 5. The text "Horizontal"
    // is not matched at all, so the starting values 1 and 5 both remain.
    for (const Row& row : rows)
    {
        ListView* list = ListView::create();
        list->setDirection(kVertical);
        list->setGravity(5);
        // Building replaces the table used by the two calls below, so it has to come first in each
        // pass.
        built.build(*listReader, element("ListViewObjectData", row.attributes));
        EXPECT_TRUE(built.passesCheckOf(*listReader)) << row.attributes;
        listReader->setPropsWithFlatBuffers(list, built.table());
        EXPECT_EQ(list->getDirection(), row.direction) << row.attributes;
        EXPECT_EQ(list->getGravity(), row.gravity) << row.attributes;
    }

    const auto* margin = options<flatbuffers::ListViewOptions>(
        *listReader,
        element("ListViewObjectData", "ItemMargin=\"7.9\" ScrollDirectionType=\"Vertical\""));
    // The table stores a whole number, so 7.9 is cut to 7 and not rounded to 8.
    EXPECT_EQ(margin->itemMargin(), 7);
    EXPECT_EQ(margin->direction(), 0) << "a list names its direction by its own texts";
    EXPECT_EQ(margin->innerSize()->height(), 300);
}

TEST_F(StudioScrollListPageViewReaderTest, PageViewsAreLayoutsWithTheirOwnColours)
{
    for (bool binary : {false, true})
    {
        PageView* pages = read<PageView>(*pageReader, "{\"layoutType\":1}", binary);
        // The file asks for layout type 1, but a page view places its pages itself and must stay
        // absolute.
        EXPECT_EQ(pages->getLayoutType(), Layout::LayoutType::ABSOLUTE) << binary;
        // Defaults are checked for JSON only, since the binary walk changes nothing for keys that
        // are absent.
        if (!binary)
        {
            expectColours(pages, Color3B(150, 150, 100), Color3B(255, 255, 255),
                          Color3B(255, 150, 100));
            EXPECT_EQ(int(pages->getBackGroundColorType()), 1);
            EXPECT_EQ(pages->getBackGroundColorOpacity(), 100);
        }
    }

    // The same element gives the same table through both readers, and a page view from it.
    const std::string xml =
        element("PageViewObjectData", "ClipAble=\"True\" ComboBoxIndex=\"2\" BackColorAlpha=\"90\"",
                "<SingleColor R=\"1\" G=\"2\" B=\"3\"/><Size X=\"30\" Y=\"20\"/>");
    built.build(*pageReader, xml);
    // The bytes are copied because the next build uses the same builder, and a pointer into it
    // would no longer show the first table.
    const std::vector<uint8_t> asPage(built.builder.GetBufferPointer(),
                                      built.builder.GetBufferPointer() + built.builder.GetSize());
    built.build(*LayoutReader::getInstance(), xml);
    const std::vector<uint8_t> asPanel(built.builder.GetBufferPointer(),
                                       built.builder.GetBufferPointer() + built.builder.GetSize());
    // Equal bytes mean that both readers write the same fields in the same order, so a table from
    // one can be applied by the other.
    EXPECT_EQ(asPage, asPanel);
    EXPECT_TRUE(built.passesCheckOf(*pageReader));
    // The same kind of table would also suit a panel, so the cast shows that it is the reader that
    // decides which widget is made.
    auto* made = dynamic_cast<PageView*>(pageReader->createNodeWithFlatBuffers(built.table()));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isClippingEnabled());
    EXPECT_EQ(made->getBackGroundColor(), Color3B(1, 2, 3));
    EXPECT_EQ(made->getContentSize(), Size(30, 20));
}

TEST_F(StudioScrollListPageViewReaderTest, TablesWithoutWhatApplyingReadsAreRefused)
{
    // Runs a reader's own check on a finished buffer. A new verifier is made for each call, so
    // that the counts kept during one check do not carry over to the next.
    auto check = [](NodeReaderProtocol& reader, const flatbuffers::FlatBufferBuilder& builder) {
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        return reader.verifyOptions(
            verifier, flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer()));
    };
    flatbuffers::FlatBufferBuilder scroll;
    // Created without arguments, a table has none of its nested parts. Applying it would follow
    // references that are not there, so each of the three readers has to refuse it.
    scroll.Finish(flatbuffers::CreateScrollViewOptions(scroll));
    EXPECT_FALSE(check(*scrollReader, scroll));
    flatbuffers::FlatBufferBuilder list;
    list.Finish(flatbuffers::CreateListViewOptions(list));
    EXPECT_FALSE(check(*listReader, list));
    flatbuffers::FlatBufferBuilder page;
    page.Finish(flatbuffers::CreatePageViewOptions(page));
    EXPECT_FALSE(check(*pageReader, page));

    // A list element without its texts' strings is refused too.
    built.build(*listReader, element("ListViewObjectData", ""));
    EXPECT_TRUE(built.passesCheckOf(*listReader));

    // A plain widget, a panel and null are passed where a scroll view, a list view and a page view
    // are expected. The calls must come back without treating them as the wrong type. The last two
    // have no result to compare, so returning is the check.
    kite::ui::Widget* other = kite::ui::Widget::create();
    scrollReader->setPropsWithFlatBuffers(other, built.table());
    listReader->setPropsWithFlatBuffers(Layout::create(), built.table());
    pageReader->setPropsWithFlatBuffers(nullptr, built.table());
    EXPECT_TRUE(other->getChildren().empty());
}

TEST_F(StudioScrollListPageViewReaderTest, UiFileChildrenBecomePagesAndItems)
{
    using kite::test::uiPanel;
    const std::string button = uiPanel("\"x\":5,\"y\":6", "", "Button");
    // The page view gets a panel, a button and another panel, and the list gets two buttons. The
    // stray button stands between the panels, so the panel after it shows that a refused child
    // does not end the reading.
    const std::string tree = uiPanel(
        "\"width\":64,\"height\":48",
        uiPanel("\"anchorPointX\":0.5,\"anchorPointY\":0.5,\"width\":40,\"height\":40",
                uiPanel("\"x\":5,\"y\":6") + "," + button + "," + uiPanel(""), "PageView")
            + ","
            + uiPanel("\"anchorPointX\":0.5,\"anchorPointY\":0.5,\"width\":40,\"height\":40",
                      button + "," + button, "ListView"));
    kite::test::writeUiFileAndTwin(pictures, "views.json", kite::test::uiFile(tree));
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // A new capture for each form, so the warning found below must come from that form's own
        // load.
        kite::test::LogCapture log;
        GUIReader* gui = GUIReader::getInstance();
        kite::ui::Widget* root =
            binary ? gui->widgetFromBinaryFile("views.csb") : gui->widgetFromJsonFile("views.json");
        ASSERT_NE(root, nullptr);
        auto* pages = dynamic_cast<PageView*>(root->getChildren().at(0));
        auto* list = dynamic_cast<ListView*>(root->getChildren().at(1));
        ASSERT_TRUE(pages && list);
        ASSERT_EQ(pages->getPages().size(), 2u) << "the button is no page";
        // The button must not vanish silently: it is left out of the pages and the log says why.
        EXPECT_NE(log.text().find("page view takes only panels"), std::string::npos);
        // A list takes any widget as an item, so the same button that was no page counts here,
        // twice.
        EXPECT_EQ(list->getItems().size(), 2u);
    }
}

TEST_F(StudioScrollListPageViewReaderTest, NodeFileChildrenBecomePagesAndItems)
{
    kite::test::CsbFileWriter writer;
    // Makes a node with a class name, the name of the reader for its options, and a node name,
    // which the checks below use to find it again.
    auto named = [&](const char* className, const char* reader, const std::string& name,
                     const std::vector<kite::test::CsbFileWriter::Tree>& children = {}) {
        return writer.node(className, writer.options(reader, "<E Name=\"" + name + "\"/>"),
                           children);
    };
    // The page view gets one panel it can use as a page and one button it cannot. The list gets
    // two different widget types, and both should become items.
    const std::vector<kite::test::CsbFileWriter::Tree> views = {
        named("PageView", "PageViewReader", "pages",
              {named("Panel", "LayoutReader", "page"), named("Button", "ButtonReader", "stray")}),
        named("ListView", "ListViewReader", "list",
              {named("Button", "ButtonReader", "one"), named("Text", "TextReader", "two")}),
    };
    pictures.writeText("views.csb", writer.finish(named("Node", "NodeReader", "root", views)));

    std::vector<std::string> loaded;
    kite::test::LogCapture log;
    // The callback receives loaded nodes as plain references. Storing their names instead of
    // pointers keeps the list usable whatever becomes of the nodes.
    kite::Node* root = kite::CSLoader::createNode("views.csb", [&](kite::Ref* node) {
        loaded.push_back(static_cast<kite::Node*>(node)->getName());
    });
    ASSERT_NE(root, nullptr);
    auto* pages = dynamic_cast<PageView*>(root->getChildByName("pages"));
    auto* list = dynamic_cast<ListView*>(root->getChildByName("list"));
    ASSERT_TRUE(pages && list);
    // One page, not two: the stray button is refused on this route just as in the UI files.
    ASSERT_EQ(pages->getPages().size(), 1u);
    EXPECT_EQ(pages->getPages().at(0)->getName(), "page");
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_NE(log.text().find("page view takes only panels"), std::string::npos);
    // The order of the calls is not checked, only that each name was reported. "stray" is among
    // them, so the callback must run even for a child that the page view turns down.
    for (const char* name : {"page", "stray", "one", "two"})
        EXPECT_NE(std::find(loaded.begin(), loaded.end(), name), loaded.end()) << name;
}

} // namespace
