/*
 * Checks how version texts become numbers, how the shared GUI reader is destroyed and made again,
 * and how class names lead to widgets and to reader names. An old editor name is mapped to its
 * current one, and that name then gives either a widget or, with "Reader" added, the name of a
 * reader. Table-driven checks on plain text run without a fixture, while those that create widgets
 * run on the scene fixture.
 */
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Button.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/Text.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <string>

using namespace studio;

namespace {

using GUIReaderTest = kite::test::SceneWithoutDirector;

// A class the object factory knows that is no widget.
class PlainObject : public kite::Ref
{
public:
    static kite::Ref* createInstance() { return (new PlainObject())->autorelease(); }
};
// Built during static initialisation, so the entry exists before a test body asks the factory for
// this name.
const kite::ObjectFactory::TypeInfo plainObjectType("GUIReaderTestPlainObject",
                                                    &PlainObject::createInstance);

TEST(GUIReaderVersionTest, VersionTextsBecomeOneNumberHeldToTheIntRange)
{
    GUIReader* reader = GUIReader::getInstance();
    ASSERT_NE(reader, nullptr);
    struct Case
    {
        const char* text;
        int version;
    };
    // The first four parts weigh 1000, 100, 10 and 1: "1.2.300" gives 1000 + 200 + 3000 = 4200, so
    // a part may exceed 9. A part that is no number counts as 0, as in "x.2.y.4", and a fifth part
    // is ignored. Sums beyond int stop at its limits instead of wrapping.
    const Case cases[] = {
        {"1.6.0.0", 1600},
        {"0.2.4.9", 249},
        {"0.2.5.0", 250},
        {"1.0.0", 0},
        {"10.0.0.0", 10000},
        {"1.2.300", 4200},
        {"1.2.3.4.5", 1234},
        {"x.2.y.4", 204},
        {"99999999999.0.0.0", 2147483647},
        {"-99999999999.0.0.0", -2147483647 - 1},
        {"2147483647.2147483647.2147483647.2147483647", 2147483647},
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reader->getVersionInteger(c.text), c.version) << (c.text ? c.text : "null");
}

TEST(GUIReaderVersionTest, DestroyingTheReaderLeavesAFreshOne)
{
    // The path marks the first reader. Comparing pointers would prove little, as a new reader may
    // get the old address.
    GUIReader::getInstance()->setFilePath("ui/");
    GUIReader::destroyInstance();
    // Destroying twice in a row must do no harm when no reader is left.
    GUIReader::destroyInstance();
    GUIReader* reader = GUIReader::getInstance();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getFilePath(), "");
    GUIReader::destroyInstance();
}

TEST(WidgetPropertiesReaderTest, OldEditorClassNamesMapToCurrentOnes)
{
    struct Case
    {
        const char* written;
        const char* current;
    };
    const Case cases[] = {
        {"Panel", "Layout"},  {"TextArea", "Text"},        {"TextButton", "Button"},
        {"Label", "Text"},    {"LabelAtlas", "TextAtlas"}, {"LabelBMFont", "TextBMFont"},
        {"Sprite", "Sprite"}, {"panel", "panel"},          {"", ""},
    };
    for (const Case& c : cases)
    {
        // A name outside the old set passes through unchanged, and the match is case-sensitive:
        // "Panel" becomes "Layout", but "panel" stays as it is.
        EXPECT_EQ(WidgetPropertiesReader::getGUIClassName(c.written), c.current) << c.written;
        EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(std::string(c.written)),
                  std::string(c.current) + "Reader")
            << c.written;
    }
}

TEST_F(GUIReaderTest, ReaderClassFollowsTheWidgetsOwnType)
{
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::Widget::create()),
              "WidgetReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::Layout::create()),
              "LayoutReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::Text::create()),
              "TextReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::Button::create()),
              "ButtonReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(kite::ui::ImageView::create()),
              "ImageViewReader");
    EXPECT_EQ(WidgetPropertiesReader::getWidgetReaderClassName(nullptr), "");
}

TEST_F(GUIReaderTest, WidgetsAreMadeByTheirCurrentOrOldClassName)
{
    EXPECT_NE(
        dynamic_cast<kite::ui::Layout*>(WidgetPropertiesReader::createWidgetByClassName("Panel")),
        nullptr);
    EXPECT_NE(
        dynamic_cast<kite::ui::Text*>(WidgetPropertiesReader::createWidgetByClassName("Label")),
        nullptr);
    EXPECT_NE(
        dynamic_cast<kite::ui::Button*>(WidgetPropertiesReader::createWidgetByClassName("Button")),
        nullptr);
    EXPECT_EQ(WidgetPropertiesReader::createWidgetByClassName("NoSuchWidget"), nullptr);
    // The factory can make this object, so a null result shows that the type of the made object is
    // checked as well as its name.
    EXPECT_EQ(WidgetPropertiesReader::createWidgetByClassName("GUIReaderTestPlainObject"), nullptr);
    EXPECT_EQ(WidgetPropertiesReader::createWidgetByClassName(""), nullptr);
}

} // namespace
