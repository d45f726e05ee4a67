/*
 * Feeds small option objects to the one WidgetReader, either as a JSON document or as the binary
 * tree that a JsonTwin holds for the same text, and checks the widget that comes out. The two read
 * helpers create a widget unless a test passes one, so a second read onto the same widget shows
 * which values an option set leaves alone and which it resets. Every twin stays in the fixture
 * until the test ends. The reader is a shared instance, and the resource path test also changes
 * the shared GUIReader, whose file path it sets back to empty.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"
#include "tests/editor-support/studio/JsonTwin.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace studio;
using kite::test::JsonTwin;
using kite::ui::Widget;

namespace {

class WidgetReaderTest : public kite::test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        reader = WidgetReader::getInstance();
        ASSERT_NE(reader, nullptr);
    }

    // JSON takes two calls: the colour properties have a reader method of their own, run after the
    // common ones on the same document. The binary form below needs just one call.
    Widget* readJson(const std::string& options, Widget* widget = nullptr)
    {
        widget = widget ? widget : Widget::create();
        const JsonTwin& twin = remember(options);
        reader->readJsonProperties(widget, twin.document);
        reader->readJsonColorProperties(widget, twin.document);
        return widget;
    }

    // Passes the loader along with the root node, since a binary node is read through the loader
    // that holds it. Both come from the same twin.
    Widget* readBinary(const std::string& options, Widget* widget = nullptr)
    {
        widget = widget ? widget : Widget::create();
        const JsonTwin& twin = remember(options);
        reader->readBinaryProperties(widget, &twin.loader, twin.binaryRoot());
        return widget;
    }

    // The returned reference stays good while more twins are added: a growing vector moves the
    // unique_ptrs, not the JsonTwin objects they own. Storing JsonTwin by value would break
    // callers that hold two references.
    const JsonTwin& remember(const std::string& json)
    {
        twins.push_back(std::make_unique<JsonTwin>(json));
        return *twins.back();
    }

    WidgetReader* reader = nullptr;
    std::vector<std::unique_ptr<JsonTwin>> twins;
};

TEST_F(WidgetReaderTest, TheFactoryGivesTheOneReader)
{
    // Compares pointers: the factory must hand out the shared instance under this name, not build
    // a second reader.
    EXPECT_EQ(kite::ObjectFactory::getInstance()->createObject("WidgetReader"), reader);
}

TEST_F(WidgetReaderTest, JsonCommonPropertiesAndTheirDefaults)
{
    // An empty object still sets values: scale 1, the name "default" and white.
    Widget* plain = readJson("{}");
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1);
    EXPECT_FLOAT_EQ(plain->getScaleY(), 1);
    EXPECT_EQ(plain->getName(), "default");
    EXPECT_EQ(plain->getColor(), kite::Color3B(255, 255, 255));

    // colorG is left out on purpose. Each colour channel has its own default, so green comes out
    // as 255 between the given 10 and 20. In the same way flipY stays false beside a true flipX.
    Widget* read = readJson("{\"name\":\"panel\",\"tag\":4,\"actiontag\":9,\"x\":3,\"y\":-2,"
                            "\"width\":30,\"height\":20,\"rotation\":45,\"ZOrder\":2,"
                            "\"visible\":false,\"touchAble\":true,\"opacity\":300,\"colorR\":10,"
                            "\"colorB\":20,\"flipX\":true}");
    EXPECT_EQ(read->getName(), "panel");
    EXPECT_EQ(read->getTag(), 4);
    EXPECT_EQ(read->getActionTag(), 9);
    EXPECT_EQ(read->getPosition(), kite::Vec2(3, -2));
    EXPECT_EQ(read->getContentSize(), kite::Size(30, 20));
    EXPECT_FLOAT_EQ(read->getRotation(), 45);
    EXPECT_EQ(read->getLocalZOrder(), 2);
    EXPECT_FALSE(read->isVisible());
    EXPECT_TRUE(read->isTouchEnabled());
    EXPECT_EQ(read->getOpacity(), 44) << "the low 8 bits of 300";
    EXPECT_EQ(read->getColor(), kite::Color3B(10, 255, 20));
    EXPECT_TRUE(read->isFlippedX());
    EXPECT_FALSE(read->isFlippedY());

    // With adaptScreen the written 10 x 10 is not used; the widget gets 64 x 48 instead.
    Widget* screen = readJson("{\"adaptScreen\":true,\"width\":10,\"height\":10}");
    EXPECT_EQ(screen->getContentSize(), kite::Size(64, 48));
}

TEST_F(WidgetReaderTest, JsonAnchorCoordinatesComeOneByOne)
{
    // All three reads go onto the same widget, so a coordinate missing from the options has to
    // come from the widget and not from a fixed default: (0.25, 0.75) stays, then becomes (0.25,
    // 0.1), then (1, 0.1).
    Widget* widget = Widget::create();
    widget->setAnchorPoint(kite::Vec2(0.25f, 0.75f));
    readJson("{}", widget);
    EXPECT_EQ(widget->getAnchorPoint(), kite::Vec2(0.25f, 0.75f));
    readJson("{\"anchorPointY\":0.1}", widget);
    EXPECT_EQ(widget->getAnchorPoint(), kite::Vec2(0.25f, 0.1f));
    readJson("{\"anchorPointX\":1}", widget);
    EXPECT_EQ(widget->getAnchorPoint(), kite::Vec2(1, 0.1f));
}

// Both forms read the same layout parameters; the JSON and binary twins of each case agree.
TEST_F(WidgetReaderTest, LayoutParametersOfEachType)
{
    for (bool binary : {false, true})
    {
        SCOPED_TRACE(binary ? "binary" : "json");
        // Wraps the parameter object in the options of a widget, so that each case below runs once
        // through either form.
        auto read = [&](const std::string& parameter) {
            const std::string options = "{\"layoutParameter\":" + parameter + "}";
            return binary ? readBinary(options) : readJson(options);
        };
        Widget* linear = read("{\"type\":1,\"gravity\":5,\"marginLeft\":1,\"marginTop\":2,"
                              "\"marginRight\":3,\"marginDown\":4}");
        auto* linearParameter =
            dynamic_cast<kite::ui::LinearLayoutParameter*>(linear->getLayoutParameter());
        ASSERT_NE(linearParameter, nullptr);
        EXPECT_EQ(linearParameter->getGravity(),
                  kite::ui::LinearLayoutParameter::Gravity::CENTER_VERTICAL);
        // Four different margins make swapped sides show up. The options say marginDown where the
        // margin's field is called bottom.
        const kite::ui::Margin& margin = linearParameter->getMargin();
        EXPECT_EQ(std::vector<float>({margin.left, margin.top, margin.right, margin.bottom}),
                  std::vector<float>({1, 2, 3, 4}));

        Widget* relative =
            read("{\"type\":2,\"relativeName\":\"me\",\"relativeToName\":\"you\",\"align\":10}");
        auto* relativeParameter =
            dynamic_cast<kite::ui::RelativeLayoutParameter*>(relative->getLayoutParameter());
        ASSERT_NE(relativeParameter, nullptr);
        EXPECT_EQ(relativeParameter->getRelativeName(), "me");
        EXPECT_EQ(relativeParameter->getRelativeToWidgetName(), "you");
        EXPECT_EQ(relativeParameter->getAlign(),
                  kite::ui::RelativeLayoutParameter::Align::ABOVE_LEFT);

        // Type 2 without any names still makes a relative parameter, with an empty name.
        Widget* unnamed = read("{\"type\":2}");
        auto* unnamedParameter =
            dynamic_cast<kite::ui::RelativeLayoutParameter*>(unnamed->getLayoutParameter());
        ASSERT_NE(unnamedParameter, nullptr);
        EXPECT_EQ(unnamedParameter->getRelativeName(), "");

        // Neither an unknown type nor a missing one may fall back to a linear parameter. A widget
        // with no parameter at all passes too, as dynamic_cast of null gives null.
        for (const char* none : {"{\"type\":3}", "{\"type\":0}", "{}"})
            EXPECT_EQ(
                dynamic_cast<kite::ui::LinearLayoutParameter*>(read(none)->getLayoutParameter()),
                nullptr)
                << none;
    }
}

TEST_F(WidgetReaderTest, BinaryValuesAreTextAndKeepWhatIsNotThere)
{
    // None of these start values is what the reader would set by default, so a kept value can be
    // told from a reset one.
    Widget* widget = Widget::create();
    widget->setPosition(kite::Vec2(7, 8));
    widget->setOpacity(90);
    widget->setColor(kite::Color3B(1, 2, 3));
    // Position and opacity are absent and keep (7, 8) and 90, while the absent colour goes back to
    // white. The empty name turns into "default", and the tag, too large for an int, stops at the
    // greatest one.
    readBinary("{\"ignoreSize\":0,\"touchAble\":\"true\",\"tag\":\"99999999999\",\"name\":\"\","
               "\"width\":12,\"height\":6}",
               widget);
    EXPECT_FALSE(widget->isTouchEnabled()) << "only \"1\" is true";
    EXPECT_EQ(widget->getTag(), 2147483647);
    EXPECT_EQ(widget->getName(), "default");
    EXPECT_EQ(widget->getPosition(), kite::Vec2(7, 8));
    EXPECT_EQ(widget->getOpacity(), 90);
    EXPECT_EQ(widget->getColor(), kite::Color3B(255, 255, 255));
    EXPECT_EQ(widget->getContentSize(), kite::Size(12, 6));

    readBinary("{\"touchAble\":\"1\",\"x\":1,\"y\":2,\"scaleX\":2,\"visible\":\"0\"}", widget);
    EXPECT_TRUE(widget->isTouchEnabled());
    EXPECT_EQ(widget->getPosition(), kite::Vec2(1, 2));
    EXPECT_FLOAT_EQ(widget->getScaleX(), 2);
    EXPECT_FALSE(widget->isVisible());
}

// One reader serves every widget: a widget without a size keeps its own, not the one before it.
TEST_F(WidgetReaderTest, BinaryWidgetsInARowDoNotShareASize)
{
    // Has to be read first: if the reader carried values over, the second widget would end up with
    // 30 x 20 or a width percentage of 0.5.
    Widget* first =
        readBinary("{\"ignoreSize\":0,\"width\":30,\"height\":20,\"sizePercentX\":0.5}");
    EXPECT_EQ(first->getContentSize(), kite::Size(30, 20));
    Widget* second = Widget::create();
    second->ignoreContentAdaptWithSize(false);
    second->setContentSize(kite::Size(5, 4));
    readBinary("{\"tag\":1}", second);
    EXPECT_EQ(second->getContentSize(), kite::Size(5, 4));
    EXPECT_EQ(second->getSizePercent(), kite::Vec2(0, 0));
}

TEST_F(WidgetReaderTest, ResourcePathsByTypeAndLength)
{
    // This prefix lives in the shared GUIReader, not in the WidgetReader, and goes in front of
    // paths of type 0 only.
    GUIReader::getInstance()->setFilePath("ui/");
    struct Case
    {
        std::string path;
        int type;
        std::string json;
        std::string binary;
    };
    // The forms part ways on short paths: "ab" of type 0 gives "ui/ab" from JSON but nothing from
    // binary, while the three letters of "abc" are enough for both. Type 2 gives an empty path in
    // either form.
    const Case cases[] = {
        {"abc", 0, "ui/abc", "ui/abc"}, {"abc", 1, "abc", "abc"}, {"abc", 2, "", ""},
        {"ab", 0, "ui/ab", ""},         {"ab", 1, "ab", ""},
    };
    for (const Case& c : cases)
    {
        // The empty plistFile is there to give the binary node three children; with two, as in the
        // last case, the binary form returns an empty path.
        const JsonTwin& twin = remember("{\"path\":\"" + c.path
                                        + "\",\"plistFile\":\"\","
                                          "\"resourceType\":"
                                        + std::to_string(c.type) + "}");
        EXPECT_EQ(WidgetReader::resourcePathFromJson(twin.document, "path", c.type), c.json)
            << c.path << " " << c.type;
        EXPECT_EQ(WidgetReader::resourcePathFromBinary(&twin.loader, twin.binaryRoot(), c.type),
                  c.binary)
            << c.path << " " << c.type;
    }
    const JsonTwin& short_ = remember("{\"path\":\"abc\",\"plistFile\":\"\"}");
    EXPECT_EQ(WidgetReader::resourcePathFromBinary(&short_.loader, short_.binaryRoot(), 0), "")
        << "a resource node of two children has no type";
    // A missing key gives an empty string, not the bare prefix "ui/".
    EXPECT_EQ(WidgetReader::resourcePathFromJson(short_.document, "missing", 0), "");
    // Reached even when a check above fails, as EXPECT does not leave the test; turning those into
    // ASSERT would let the prefix leak into later tests.
    GUIReader::getInstance()->setFilePath("");
}

} // namespace
