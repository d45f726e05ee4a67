/*
 * Drives edit boxes through touches, setters and the shared keyboard input, and reads back the
 * stored text, the platform field, the labels, the pixels and the script events. The fixture puts
 * a recording script engine in place before a test and takes it off afterwards, so a test can
 * compare the exact list of events sent. Typed text does not go to a box directly: it enters the
 * shared text input, which passes it to the field being edited, so a test opens the editing before
 * it types. That input and the headless view outlive a single test, so whatever is changed on them
 * has to be undone or set afresh.
 */
#include "kite/platform/IMEDispatcher.h"
#include "kite/platform/linux/KTEAGLView.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/text/Label.h"
#include "kite/ui/EditBox.h"
#include "kite/ui/EditBoxFieldLinux.h"
#include "kite/ui/EditBoxImplLinux.h"
#include "kite/ui/Scale9Sprite.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {
namespace {

using ui::EditBox;
using ui::EditBoxFieldLinux;
using ui::EditBoxImplLinux;
using ui::Widget;

// Notes the names of the common events the edit box sends, and the handlers it lets go of.
class EditingEventEngine : public ScriptEngineProtocol
{
public:
    ScriptType getScriptType() const override { return ScriptType::NONE; }
    void removeScriptObjectByObject(Ref*) override {}
    void removeScriptHandler(int handlerId) override { removedHandlers.push_back(handlerId); }
    // Fills three parallel lists, so index i in each describes the same event. The name is copied
    // into a string, while the source is kept as a bare pointer without a reference and serves
    // just to compare identities.
    int sendEvent(ScriptEngineEvent* event) override
    {
        // The cast below fits the data of COMMON events, so other kinds have to leave before their
        // data is read.
        if (event->kind != ScriptEventKind::COMMON)
            return 0;
        auto* data = static_cast<CommonScriptData*>(event->data);
        events.push_back(data->eventName);
        sources.push_back(data->eventSource);
        handlers.push_back(data->handler);
        return 0;
    }
    void setCalledFromScript(bool) override {}
    bool isCalledFromScript() const override { return false; }

    std::vector<std::string> events;
    std::vector<Ref*> sources;
    std::vector<int> handlers;
    std::vector<int> removedHandlers;
};

class EditBoxTest : public WidgetScreenFixture
{
protected:
    // The base goes first because the pictures come from it, and bg.png has to exist before a test
    // creates a box from it. A new engine for each test means the lists start empty.
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        pictures.writeSolidPng("bg.png", 16, 16, 0x000000FFu);
        engine = new EditingEventEngine();
        ScriptEngineManager::getInstance()->setScriptEngine(engine);
    }

    // The order matters. A box still being edited ends its editing when it leaves the stage and
    // may send events, so the children go while the engine is still installed. The shared input
    // then gives up the keyboard so that the next test starts without it, and the base is torn
    // down last because the scene belongs to it.
    void TearDown() override
    {
        scene->removeAllChildren();
        KTEAGLViewTextInput::shared().resignFirstResponder();
        ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
        WidgetScreenFixture::TearDown();
    }

    // A box on the scene with its lower left corner at `origin`.
    EditBox* boxAt(const Vec2& origin, const Size& size = Size(40, 16))
    {
        EditBox* box = EditBox::create(size, "bg.png");
        // With the anchor at zero the position is the lower left corner, which the keyboard tests
        // count on when they work out how far a box reaches into the keyboard.
        box->setAnchorPoint(Vec2::ZERO);
        box->setPosition(origin);
        scene->addChild(box);
        stepFrames(1);
        return box;
    }

    // The cast is unchecked and field() follows the result at once, so both helpers need a box
    // from create(); one made by plain `new` has no platform part to reach.
    static EditBoxImplLinux* impl(EditBox* box)
    {
        return static_cast<EditBoxImplLinux*>(box->getImpl());
    }
    static EditBoxFieldLinux* field(EditBox* box) { return impl(box)->getField(); }

    // Reaches whichever field holds the keyboard, not a given box. A newline ends the editing, and
    // one call may carry text and newline together, as "a\n" does below.
    static void type(const std::string& text) { KTEAGLViewTextInput::shared().insertText(text); }
    static void backspace() { KTEAGLViewTextInput::shared().deleteBackward(); }

    EditingEventEngine* engine = nullptr;
};

TEST_F(EditBoxTest, ANewBoxStoresSingleLineWhileItsFieldTakesAnyText)
{
    EditBox* box = EditBox::create(Size(200, 40), "bg.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getInputMode(), EditBox::InputMode::SINGLE_LINE);
    EXPECT_EQ(field(box)->keyboardType, 0);
    EXPECT_EQ(box->getDescription(), "EditBox");
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), Size(200, 40));
    EXPECT_STREQ(box->getText(), "");
    // The placeholder label shows because the text is empty, even though no placeholder has been
    // set yet.
    EXPECT_TRUE(impl(box)->getPlaceholderLabel()->isVisible());
}

// The field takes a font as a pair of name and size. Size 20 alone is kept by the box and leaves
// the field at its initial size; once "Arial" arrives the pair is complete, and both halves reach
// the field and the label together.
TEST_F(EditBoxTest, AFontHalfIsOnlyStoredUntilTheOtherHalfIsKnown)
{
    EditBox* box = EditBox::create(Size(200, 40), "bg.png");
    const float initialSize = field(box)->getFontPointSize();
    box->setFontSize(20);
    EXPECT_EQ(box->getFontSize(), 20);
    EXPECT_FLOAT_EQ(field(box)->getFontPointSize(), initialSize);
    box->setFontName("Arial");
    EXPECT_EQ(field(box)->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(field(box)->getFontPointSize(), 20);
    EXPECT_EQ(impl(box)->getTextLabel()->getSystemFontSize(), 20);

    // A box scripts made by `new` has no platform part: it stores, and answers safely.
    auto* bare = new EditBox();
    bare->setFont("Arial", 12);
    bare->setText("x");
    bare->setPlaceHolder(nullptr);
    bare->touchDownAction(bare, Widget::TouchEventType::ENDED);
    // The text is held by the platform part, so without one "x" is lost and the answer is an empty
    // string rather than null. The font name is held by the box itself and survives.
    EXPECT_STREQ(bare->getText(), "");
    EXPECT_EQ(bare->getFontName(), "Arial");
    // Plain `new` leaves its reference with the test, which has to give it back here.
    bare->release();
}

TEST_F(EditBoxTest, ABackgroundThatCannotBeMadeRefusesTheBox)
{
    const struct
    {
        const char* what;
        // A function rather than a ready box, so that the creation runs inside the loop while that
        // case's log capture is listening.
        std::function<EditBox*()> make;
        // What the log has to mention: the name asked for, or "no image" when a null sprite leaves
        // no name to report.
        const char* named;
    } cases[] = {
        {"a missing file", [] { return EditBox::create(Size(20, 10), "missing.png"); },
         "missing.png"},
        {"a missing frame",
         [] {
             return EditBox::create(Size(20, 10), "no-frame", Widget::TextureSource::SPRITE_FRAME);
         },
         "no-frame"},
        {"no sprite",
         [] { return EditBox::create(Size(20, 10), static_cast<ui::Scale9Sprite*>(nullptr)); },
         "no image"},
    };
    for (const auto& c : cases)
    {
        // A capture per case, so that a message logged for an earlier case cannot satisfy a later
        // one.
        LogCapture log;
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_TRUE(log.contains("EditBox: no background from")) << c.what;
        EXPECT_TRUE(log.contains(c.named)) << c.what;
    }
}

TEST_F(EditBoxTest, OnlyTheEndOfATapOpensTheEditing)
{
    EditBox* box = boxAt(Vec2(10, 20));
    for (auto type : {Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                      Widget::TouchEventType::CANCELED})
    {
        // These phases are handed straight to the handler, so the box sees each one alone, without
        // the rest of a touch around it.
        box->touchDownAction(box, type);
        EXPECT_FALSE(impl(box)->isEditing());
    }
    // A whole touch through the scene this time. The box covers x 10 to 50 and y 20 to 36, so (20,
    // 25) falls inside it.
    tap(20, 25);
    EXPECT_TRUE(impl(box)->isEditing());
    EXPECT_TRUE(field(box)->isVisible());
    // The field becomes a child of the scene and not of the box, so hiding or removing the box
    // does not by itself hide or remove the field.
    EXPECT_EQ(field(box)->getParent(), scene);
    // The placeholder goes as soon as the editing opens, although nothing has been typed.
    EXPECT_FALSE(impl(box)->getPlaceholderLabel()->isVisible());
}

// Each inserted letter gives one "changed". The newline is not stored and gives no "changed"; it
// closes the editing with "ended" followed by "return", which makes five events for "h", "i" and
// the newline.
TEST_F(EditBoxTest, EditingReportsBeganChangedEndedAndReturnToTheHandler)
{
    EditBox* box = boxAt(Vec2(10, 20));
    box->registerScriptEditBoxHandler(7);
    box->touchDownAction(box, Widget::TouchEventType::ENDED);
    type("h");
    type("i");
    type("\n");
    EXPECT_EQ(engine->events,
              (std::vector<std::string>{"began", "changed", "changed", "ended", "return"}));
    // Round brackets make five copies of one value, one for each event; with braces the list would
    // hold the two values themselves.
    EXPECT_EQ(engine->sources, std::vector<Ref*>(5, box));
    EXPECT_EQ(engine->handlers, std::vector<int>(5, 7));
    EXPECT_STREQ(box->getText(), "hi");
    EXPECT_FALSE(field(box)->isVisible());
    EXPECT_EQ(impl(box)->getTextLabel()->getString(), "hi");

    // Leaving the stage while edited ends the editing the same way.
    engine->events.clear();
    // Removing the box drops the scene's reference while the box is still read below, so the test
    // holds one of its own until the end.
    box->retain();
    box->touchDownAction(box, Widget::TouchEventType::ENDED);
    box->removeFromParent();
    // Nothing was typed this time, so no "changed" stands between "began" and "ended".
    EXPECT_EQ(engine->events, (std::vector<std::string>{"began", "ended", "return"}));
    EXPECT_EQ(field(box)->getParent(), nullptr);

    box->unregisterScriptEditBoxHandler();
    // Unregistering tells the engine to let go of handler 7 and sets the box's handler back to 0,
    // the value for none.
    EXPECT_EQ(engine->removedHandlers, std::vector<int>{7});
    EXPECT_EQ(box->getScriptEditBoxHandler(), 0);
    box->release();
}

// The handler decides just whether scripts hear of the editing: the text is still stored and the
// newline still ends it.
TEST_F(EditBoxTest, WithoutAHandlerNoScriptEventIsSent)
{
    EditBox* box = boxAt(Vec2(10, 20));
    box->touchDownAction(box, Widget::TouchEventType::ENDED);
    type("a\n");
    EXPECT_TRUE(engine->events.empty());
    EXPECT_STREQ(box->getText(), "a");
}

TEST_F(EditBoxTest, ABoxOverlappingTheKeyboardMovesTheViewWhileEdited)
{
    KTEAGLViewTextInput& input = KTEAGLViewTextInput::shared();
    // The view's resting place, with y at 0, to which hiding the keyboard brings it back.
    input.setOriginalRect(Rect(0, 0, 64, 48));
    EditBox* high = boxAt(Vec2(10, 30));
    EditBox* low = boxAt(Vec2(10, 2));
    low->touchDownAction(low, Widget::TouchEventType::ENDED);

    IMEKeyboardNotificationInfo info;
    info.end = Rect(0, 0, 64, 20);
    // Opening the low box may already have moved the view, so the high box is checked against the
    // frame as it is now and not against 0.
    const Rect opened = input.getFrame();
    high->keyboardWillShow(info);
    EXPECT_FLOAT_EQ(high->getAdjustHeight(), 0) << "30 - 4 lies clear of 20";
    EXPECT_EQ(input.getFrame(), opened);

    // The box's bottom less a margin of 4 is compared with the keyboard's height of 20. For the
    // low box that is 2 - 4 = -2, so the view has to move by 20 - (-2) = 22, and its y becomes
    // -22.
    low->keyboardWillShow(info);
    EXPECT_FLOAT_EQ(low->getAdjustHeight(), 20 - (2 - 4));
    EXPECT_FLOAT_EQ(input.getFrame().origin.y, -22);
    low->keyboardWillHide(info);
    EXPECT_FLOAT_EQ(input.getFrame().origin.y, 0);
}

TEST_F(EditBoxTest, TheFieldsFrameAndFontFollowTheViewsScales)
{
    GLView* view = headlessGLView();
    // The headless view is shared with other tests, so its design size and policy are kept to be
    // put back.
    const Size design = view->getDesignResolutionSize();
    const ResolutionPolicy policy = view->getResolutionPolicy();
    // On a 64 x 48 view a 32 x 24 design doubles each unit and the content scale of 2 halves it
    // again, so the field keeps the 200 x 40 and the font size 26 of the box.
    view->setDesignResolutionSize(32, 24, ResolutionPolicy::EXACT_FIT);
    view->getEAGLView()->setContentScaleFactor(2);

    EditBox* box = EditBox::create(Size(200, 40), "bg.png");
    const Rect frame = field(box)->getFrame();
    const float fontSize = field(box)->getFontPointSize();
    EXPECT_EQ(impl(box)->getTextLabel()->getSystemFontSize(), 26);

    // The field's values were copied above, so the view can be restored before they are checked.
    view->getEAGLView()->setContentScaleFactor(1);
    view->setDesignResolutionSize(design.width, design.height, policy);
    EXPECT_EQ(frame.size, Size(200, 40));
    EXPECT_FLOAT_EQ(fontSize, 26);
}

// Several modes share a number: NUMERIC and DECIMAL both give 8, ANY and SINGLE_LINE both give 0.
// The value cast from 7 shows that a mode outside the named ones gets 0 as well.
TEST_F(EditBoxTest, TheFieldMapsItsSettingsToTheKeyboardsNumbers)
{
    const struct
    {
        EditBox::InputMode mode;
        int keyboard;
    } modes[] = {{EditBox::InputMode::ANY, 0},         {EditBox::InputMode::EMAIL_ADDRESS, 7},
                 {EditBox::InputMode::NUMERIC, 8},     {EditBox::InputMode::PHONE_NUMBER, 5},
                 {EditBox::InputMode::URL, 3},         {EditBox::InputMode::DECIMAL, 8},
                 {EditBox::InputMode::SINGLE_LINE, 0}, {static_cast<EditBox::InputMode>(7), 0}};
    const struct
    {
        EditBox::KeyboardReturnType type;
        int key;
    } returns[] = {{EditBox::KeyboardReturnType::DEFAULT, 0},
                   {EditBox::KeyboardReturnType::DONE, 9},
                   {EditBox::KeyboardReturnType::SEND, 7},
                   {EditBox::KeyboardReturnType::SEARCH, 6},
                   {EditBox::KeyboardReturnType::GO, 1}};
    EditBox* box = EditBox::create(Size(40, 16), "bg.png");
    for (const auto& m : modes)
    {
        box->setInputMode(m.mode);
        EXPECT_EQ(field(box)->keyboardType, m.keyboard) << static_cast<int>(m.mode);
    }
    for (const auto& r : returns)
    {
        box->setReturnType(r.type);
        EXPECT_EQ(field(box)->returnKeyType, r.key) << static_cast<int>(r.type);
    }
    // The flags act on separate settings and add up: the capitals flag set next does not switch
    // the secure entry off again.
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_WORD);
    EXPECT_TRUE(field(box)->isSecureTextEntry());
    EXPECT_EQ(field(box)->autocapitalizationType, 1);
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    EXPECT_EQ(field(box)->autocapitalizationType, 2);
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_ALL_CHARACTERS);
    EXPECT_EQ(field(box)->autocapitalizationType, 3);
    // The capitals flags have left the autocorrection at 0; it is SENSITIVE that changes it to 1.
    EXPECT_EQ(field(box)->autocorrectionType, 0);
    box->setInputFlag(EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(field(box)->autocorrectionType, 1);
}

TEST_F(EditBoxTest, TheTextDropsObjectReplacementsAndTheMaskCountsCharacters)
{
    EditBox* box = boxAt(Vec2(0, 0), Size(60, 16));
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    box->setText("a\xEF\xBF\xBC"
                 "b");
    EXPECT_STREQ(box->getText(), "ab");

    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    const struct
    {
        const char* text;
        int dots;
    } masks[] = {{"\xC3\xA9", 1}, {"a\xC3\xA9\xE2\x82\xAC", 3}};
    // The mask has one dot per character, not per byte: the second text has 1 + 2 + 3 = 6 bytes
    // but three characters, so three dots.
    for (const auto& m : masks)
    {
        box->setText(m.text);
        std::string dots;
        for (int i = 0; i < m.dots; ++i)
            dots += "\xE2\x97\x8F";
        EXPECT_EQ(impl(box)->getTextLabel()->getString(), dots) << m.text;
    }
}

TEST_F(EditBoxTest, TheMaximumLengthCountsUtf16UnitsAndLetsLongTextsShrink)
{
    EditBox* box = boxAt(Vec2(0, 0));
    box->setMaxLength(3);
    box->touchDownAction(box, Widget::TouchEventType::ENDED);
    type("ab");
    // An insertion that would pass the maximum is refused whole, so the text stays "ab" and the
    // single unit of "c" still fits afterwards.
    type("\xF0\x9F\x98\x80"); // two UTF-16 units: 4 > 3
    EXPECT_STREQ(box->getText(), "ab");
    type("c");
    EXPECT_STREQ(box->getText(), "abc");

    // Set longer than the maximum: it may shrink, not grow.
    box->setText("abcdef");
    backspace();
    EXPECT_STREQ(box->getText(), "abcde");
    type("x");
    EXPECT_STREQ(box->getText(), "abcde");

    box->setText("");
    // A maximum of 0 means that nothing may be typed, not that there is no limit. The editing
    // opened above is still on, so "a" does reach the field.
    box->setMaxLength(0);
    type("a");
    EXPECT_STREQ(box->getText(), "");
}

TEST_F(EditBoxTest, TakingTheKeyboardFromAnotherBoxAdjustsTheViewOnTheNextFrame)
{
    KTEAGLViewTextInput& input = KTEAGLViewTextInput::shared();
    input.setOriginalRect(Rect(0, 0, 64, 48));
    EditBox* high = boxAt(Vec2(10, 30));
    EditBox* low = boxAt(Vec2(10, 0));
    // The low box gets no handler, so the events checked below can come from the high box alone.
    high->registerScriptEditBoxHandler(1);
    high->touchDownAction(high, Widget::TouchEventType::ENDED);
    ASSERT_TRUE(input.isKeyboardShown());
    EXPECT_EQ(input.getFrame().origin.y, 0);

    // The keyboard changes hands without closing: the high box ends its editing first, and the
    // keyboard is still shown afterwards.
    low->touchDownAction(low, Widget::TouchEventType::ENDED);
    EXPECT_FALSE(impl(high)->isEditing());
    EXPECT_EQ(engine->events, (std::vector<std::string>{"began", "ended", "return"}));
    EXPECT_TRUE(input.isKeyboardShown());
    // The view has not moved yet at this point; the adjustment for the new box waits for the next
    // frame, so the step below is needed. The box's bottom at 0 less the margin of 4 gives the -4.
    EXPECT_EQ(input.getFrame().origin.y, 0);
    stepFrames(1);
    EXPECT_FLOAT_EQ(input.getFrame().origin.y, -4)
        << "the low box lies 4 units into the keyboard's margin";
}

TEST_F(EditBoxTest, HidingTheBoxWhileEditedLeavesTheFieldUntilTheEditingEnds)
{
    EditBox* box = boxAt(Vec2(10, 20));
    box->touchDownAction(box, Widget::TouchEventType::ENDED);
    // Hiding the box reaches its children but not the field, which hangs on the scene, so the text
    // being typed stays in view until the newline ends the editing.
    box->setVisible(false);
    EXPECT_TRUE(field(box)->isVisible());
    EXPECT_EQ(field(box)->getParent(), scene);
    type("\n");
    EXPECT_FALSE(field(box)->isVisible());
}

TEST_F(EditBoxTest, TheLabelsDrawInsideTheBoxAndThePlaceholderIsGrey)
{
    EditBox* box = boxAt(Vec2(10, 8), Size(50, 32));
    box->setPlaceHolder("MM");
    stepFrames(1);
    bool grey = false;
    for (int x = 10; x < 60; ++x)
        for (int y = 8; y < 40; ++y)
            grey = grey || isNearRGB(readPixelRGBA(x, y), 166, 166, 166, 2);
    EXPECT_TRUE(grey);

    box->setText("HH");
    stepFrames(1);
    int firstLit = -1;
    // Scans column by column from the left, so the first hit is the leftmost column with text in
    // it. The wide tolerance of 100 lets the softened edges of the letters count.
    for (int x = 10; x < 60 && firstLit < 0; ++x)
        for (int y = 8; y < 40; ++y)
            if (isNearRGB(readPixelRGBA(x, y), 255, 255, 255, 100))
            {
                firstLit = x;
                break;
            }
    // The box starts at x 10, so the text has to begin at x 15, 16 or 17. If no pixel was lit,
    // firstLit is still -1 and this check fails with -11.
    EXPECT_GE(firstLit - 10, 5);
    EXPECT_LE(firstLit - 10, 7);
}

} // namespace
} // namespace kite::test
