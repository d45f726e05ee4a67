#include "kite/platform/IMEDispatcher.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/ui/TextField.h"
#include "kite/ui/UIKTTextField.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Kind = TextField::EventType;

// A text field at the view's centre whose events are noted in order.
class TextFieldTest : public WidgetScreenFixture
{
protected:
    void TearDown() override
    {
        if (IMEDispatcher::getInstance()->isAnyDelegateAttached() && field)
            field->didNotSelectSelf();
        KTEAGLViewTextInput::shared().resignFirstResponder();
        WidgetScreenFixture::TearDown();
    }

    TextField* centredField(TextField* made)
    {
        field = made;
        field->setPosition(Vec2(32, 24));
        field->addEventListener([this](Ref*, Kind kind) { events.push_back(kind); });
        scene->addChild(field);
        stepFrames(1);
        return field;
    }

    void type(const std::string& text)
    {
        IMEDispatcher::getInstance()->dispatchInsertText(text.c_str(), text.size());
    }

    // What the field shows: the placeholder, the mask or the input.
    std::string shown() const { return field->getTextFieldRenderer()->Label::getString(); }

    std::vector<Kind> eventsOfNextFrame()
    {
        events.clear();
        stepFrames(1);
        return events;
    }

    TextField* field = nullptr;
    std::vector<Kind> events;
};

// A game's own renderer overriding the five questions the field asks itself: it notes who asked
// what, refuses what it is told to, and otherwise answers as the renderer does.
class AskingTextField : public UIKTTextField
{
public:
    static AskingTextField* make()
    {
        auto* field = new AskingTextField();
        field->initWithPlaceHolder("", "Sans", 20);
        field->autorelease();
        return field;
    }

    bool refuseAttachWithIME(TextFieldTTF* sender) override
    {
        return ask("attach", sender) || UIKTTextField::refuseAttachWithIME(sender);
    }
    bool refuseDetachWithIME(TextFieldTTF* sender) override
    {
        return ask("detach", sender) || UIKTTextField::refuseDetachWithIME(sender);
    }
    bool refuseInsertText(TextFieldTTF* sender, const char* text, size_t length) override
    {
        return ask("insert", sender) || UIKTTextField::refuseInsertText(sender, text, length);
    }
    bool refuseDeleteBackward(TextFieldTTF* sender) override
    {
        return ask("delete", sender) || UIKTTextField::refuseDeleteBackward(sender);
    }
    bool refuseVisit(TextFieldTTF* sender) override
    {
        return ask("visit", sender) || UIKTTextField::refuseVisit(sender);
    }

    std::set<std::string> asked;
    std::set<std::string> refused;

private:
    bool ask(const char* question, TextFieldTTF* sender)
    {
        EXPECT_EQ(sender, this) << question;
        asked.insert(question);
        return refused.count(question) > 0;
    }
};

} // namespace

// The field asks its renderer through the five callbacks a subclass may override: what they
// answer holds, and the renderer's own answers note each event for the widget.
TEST_F(TextFieldTest, TheRendererAnswersThroughItsFiveCallbacks)
{
    AskingTextField* asking = AskingTextField::make();
    scene->addChild(asking);
    stepFrames(1);
    EXPECT_EQ(asking->asked, std::set<std::string>{"visit"});
    EXPECT_TRUE(asking->attachWithIME());
    type("ab");
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_TRUE(asking->detachWithIME());
    EXPECT_EQ(asking->asked,
              (std::set<std::string>{"attach", "delete", "detach", "insert", "visit"}));
    EXPECT_EQ(asking->getString(), "a");
    EXPECT_TRUE(asking->getAttachWithIME());
    EXPECT_TRUE(asking->getInsertText());
    EXPECT_TRUE(asking->getDeleteBackward());
    EXPECT_TRUE(asking->getDetachWithIME());

    AskingTextField* refusing = AskingTextField::make();
    refusing->refused = {"insert", "detach"};
    scene->addChild(refusing);
    stepFrames(1);
    EXPECT_TRUE(refusing->attachWithIME());
    type("ab");
    EXPECT_EQ(refusing->getString(), "");
    EXPECT_FALSE(refusing->detachWithIME());
    refusing->refused.clear();
    EXPECT_TRUE(refusing->detachWithIME());
}

TEST_F(TextFieldTest, ANewFieldShowsItsPlaceholderInTheRendererFont)
{
    centredField(TextField::create());
    UIKTTextField* renderer = field->getTextFieldRenderer();
    EXPECT_EQ(field->getDescription(), "TextField");
    EXPECT_EQ(shown(), "input words here");
    EXPECT_EQ(renderer->getTextColor(), renderer->getPlaceHolderColor());
    EXPECT_FLOAT_EQ(renderer->getSystemFontSize(), 20);
    EXPECT_EQ(renderer->getSystemFontName(), "Thonburi");
    EXPECT_EQ(field->getFontSize(), 10);
    EXPECT_EQ(field->getFontName(), "Thonburi");
    EXPECT_EQ(field->getContentSize(), renderer->getContentSize());
}

TEST_F(TextFieldTest, TheMaximumLengthCutsTypedTextByCharacters)
{
    centredField(TextField::create());
    field->setMaxLengthEnabled(true);
    field->setMaxLength(5);
    field->attachWithIME();
    EXPECT_EQ(eventsOfNextFrame(), std::vector<Kind>{Kind::ATTACH_WITH_IME});

    type("abcdefg");
    EXPECT_EQ(field->getString(), "abcde");
    EXPECT_EQ(eventsOfNextFrame(), std::vector<Kind>{Kind::INSERT_TEXT});
    type("x");
    EXPECT_EQ(field->getString(), "abcde");
    EXPECT_TRUE(eventsOfNextFrame().empty());

    // An accented letter is one character of two bytes.
    field->setString("h\xC3\xA9llo");
    EXPECT_EQ(field->getString(), "h\xC3\xA9llo");
    type("x");
    EXPECT_EQ(field->getString(), "h\xC3\xA9llo");

    // Below zero limits like zero, and reads back as set.
    field->setMaxLength(-2);
    EXPECT_EQ(field->getMaxLength(), -2);
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, PasswordModeMasksWhatIsShownButNotTheInput)
{
    centredField(TextField::create());
    field->setPasswordEnabled(true);
    field->attachWithIME();
    type("abc");
    EXPECT_EQ(shown(), "***");
    EXPECT_EQ(field->getString(), "abc");
    field->setPasswordStyleText("#");
    EXPECT_EQ(shown(), "###");
    for (const char* refused : {"ab", " ", "", "\xC3\xA9"})
    {
        field->setPasswordStyleText(refused);
        EXPECT_EQ(shown(), "###") << refused;
        EXPECT_EQ(field->getPasswordStyleText(), refused);
    }
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
    EXPECT_EQ(shown(), "##");
    EXPECT_EQ(field->getString(), "ab");
}

TEST_F(TextFieldTest, ANewlineEndsTheEditingAndIsNoInsertion)
{
    centredField(TextField::create());
    field->attachWithIME();
    stepFrames(1);
    type("\n");
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    EXPECT_EQ(eventsOfNextFrame(), std::vector<Kind>{Kind::DETACH_WITH_IME});
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTest, AnAttachAndADetachInOneFrameComeDetachFirst)
{
    centredField(TextField::create());
    field->attachWithIME();
    field->didNotSelectSelf();
    EXPECT_EQ(eventsOfNextFrame(),
              (std::vector<Kind>{Kind::DETACH_WITH_IME, Kind::ATTACH_WITH_IME}));
    EXPECT_TRUE(eventsOfNextFrame().empty());
}

TEST_F(TextFieldTest, TheTouchAreaLiesAroundTheContentsLowerLeftCorner)
{
    centredField(TextField::create());
    field->setTouchSize(Size(100, 40));
    field->setTouchAreaEnabled(true);
    const auto hits = [this](float x, float y) {
        return field->hitTest(field->convertToWorldSpace(Vec2(x, y)));
    };
    EXPECT_TRUE(hits(-40, -10));
    EXPECT_TRUE(hits(50, 20));
    EXPECT_FALSE(hits(60, 10));
    EXPECT_FALSE(hits(-40, -30));
}

TEST_F(TextFieldTest, ATapOpensTheKeyboardAndATouchElsewhereClosesIt)
{
    centredField(TextField::create());
    tap(32, 24);
    EXPECT_TRUE(KTEAGLViewTextInput::shared().isFirstResponder());
    EXPECT_EQ(eventsOfNextFrame(), std::vector<Kind>{Kind::ATTACH_WITH_IME});
    tap(1, 1);
    EXPECT_FALSE(KTEAGLViewTextInput::shared().isFirstResponder());
    EXPECT_EQ(eventsOfNextFrame(), std::vector<Kind>{Kind::DETACH_WITH_IME});
}

TEST_F(TextFieldTest, TypedTextIsDrawnWhereOnlyTheBackgroundWas)
{
    centredField(TextField::create("", "Sans", 24));
    field->ignoreContentAdaptWithSize(false);
    field->setContentSize(Size(40, 30));
    stepFrames(1);
    const auto litPixels = [this] {
        int lit = 0;
        for (int x = 12; x < 52; ++x)
            for (int y = 9; y < 39; ++y)
                lit += isNearRGB(readPixelRGBA(x, y), 0, 0, 0, 40) ? 0 : 1;
        return lit;
    };
    EXPECT_EQ(litPixels(), 0);
    field->attachWithIME();
    type("W");
    stepFrames(1);
    EXPECT_GT(litPixels(), 10);
}

TEST_F(TextFieldTest, ACloneCopiesTheInputLimitsAndListeners)
{
    TextField* model = TextField::create("name?", "Sans", 14);
    model->setMaxLengthEnabled(true);
    model->setMaxLength(3);
    model->setString("abcdef");
    model->setPasswordEnabled(true);
    model->setPasswordStyleText("$");
    auto* clone = dynamic_cast<TextField*>(model->clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getString(), "abc");
    EXPECT_EQ(clone->getPlaceHolder(), "name?");
    EXPECT_EQ(clone->getFontSize(), 14);
    EXPECT_EQ(clone->getMaxLength(), 3);
    EXPECT_EQ(clone->getPasswordStyleText(), "$");
    EXPECT_EQ(clone->getTextFieldRenderer()->Label::getString(), "$$$");
}
