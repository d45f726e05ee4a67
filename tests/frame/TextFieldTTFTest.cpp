/*
 * Drives a text field the way a keyboard would, through the IME dispatcher, and compares three
 * things: the string the field stores, what its label shows, and the open and close calls that
 * reach the view. A recording view stands in for the platform keyboard, and a recording delegate
 * journals the field's questions and answers them from flags the test sets. Insertions and
 * deletions reach a field only while it is attached, so the typing tests call attachWithIME first.
 * The pixel tests at the end use a view that really draws, to check the colours and the case where
 * the delegate takes over drawing.
 */
#include "kite/platform/GLView.h"
#include "kite/platform/IMEDispatcher.h"
#include "kite/text/TextFieldTTF.h"
#include "tests/frame/DirectorPixelFixture.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kite {
namespace {

// Records what the field asks of the keyboard; there is no surface behind it.
class RecordingKeyboardView : public GLView
{
public:
    // Gives back the Director's hold, as a real view's end does.
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    // True asks for the keyboard to open and false for it to close.
    void setIMEKeyboardState(bool open) override { keyboardCalls.push_back(open); }

    // Kept in call order and compared as a whole, so a repeated or missing call fails a test as
    // surely as a wrong one.
    std::vector<bool> keyboardCalls;
};

// Writes every question it is asked as a line and answers each as set.
class RecordingFieldDelegate : public TextFieldDelegate
{
public:
    // The comma operator journals the question first and then yields the flag, so a refused attach
    // still leaves its line.
    bool onTextFieldAttach(TextFieldTTF*) override { return note("attach"), refuseAttach; }
    bool onTextFieldDetach(TextFieldTTF*) override { return note("detach"), refuseDetach; }
    bool onTextFieldInsert(TextFieldTTF*, const char* text, size_t length) override
    {
        // Built from pointer and length, so nothing here relies on a terminator after the text.
        const std::string inserted(text, length);
        note("insert " + inserted);
        // A line break is answered by its own flag: true claims it and keeps the field attached,
        // while true for other text refuses the insertion. Setting refuseInsert therefore never
        // affects a line break.
        return inserted == "\n" ? claimLineBreak : refuseInsert;
    }
    bool onTextFieldDelete(TextFieldTTF*, const char* text, size_t length) override
    {
        // The text is the character about to go: deleting from "ab" writes "delete b", even when
        // the answer then refuses it.
        note("delete " + std::string(text, length));
        return refuseDelete;
    }
    bool onTextFieldVisit(TextFieldTTF*, Renderer*, const Mat4&, uint32_t) override
    {
        // Leaves no line in the journal. True tells the field that the delegate has dealt with the
        // drawing, and the field then adds no command of its own.
        return drawsField;
    }

    // With all flags false the delegate lets everything through, and a line break ends the
    // editing.
    bool refuseAttach = false, refuseDetach = false, refuseInsert = false, refuseDelete = false;
    bool claimLineBreak = false, drawsField = false;
    std::vector<std::string> journal;

private:
    void note(const std::string& line) { journal.push_back(line); }
};

// Counts what reaches the label below the field.
class CountingField : public TextFieldTTF
{
public:
    static CountingField* create()
    {
        // Created with the test's reference, which autorelease hands to the current pool, so
        // callers must not release the field themselves.
        auto* field = new CountingField();
        field->initWithPlaceHolder("name?", "DejaVu Sans", 20);
        field->autorelease();
        return field;
    }
    void setString(const std::string& text) override
    {
        // The override is virtual, so calls the base class makes to refresh its label are counted
        // as well as calls from a test.
        ++setStringCalls;
        TextFieldTTF::setString(text);
    }
    int setStringCalls = 0;
};

const Color4B kPlaceHolderGrey(127, 127, 127, 255);
const Color4B kWhite(255, 255, 255, 255);

void type(const char* text)
{
    // The length is in bytes, and the whole string goes out in one dispatch: splitting it at a
    // line break is left to the field.
    IMEDispatcher::getInstance()->dispatchInsertText(text, std::strlen(text));
}

void deleteBackward()
{
    IMEDispatcher::getInstance()->dispatchDeleteBackward();
}

// A fresh Director whose view records the keyboard calls.
class TextFieldTTFTest : public test::DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        // The recording view has no GL context, so the headless one is made current before
        // anything is created under the new view.
        ASSERT_TRUE(test::headlessGLView()->getEAGLView()->makeCurrent());
        view = new RecordingKeyboardView();
        director->setOpenGLView(view);
        // The Director has taken its own hold, so the test gives up the one from new. From here on
        // the pointer is borrowed.
        view->release();
        // Held by the autorelease pool alone, so it lasts until that pool is cleared.
        field = TextFieldTTF::create("name?", "DejaVu Sans", 20);
    }

    // What the label part shows, past the field's own overrides.
    std::string displayed() const { return field->Label::getString(); }
    Color4B displayedColor() const { return field->Label::getTextColor(); }

    RecordingKeyboardView* view = nullptr;
    TextFieldTTF* field = nullptr;
};

TEST_F(TextFieldTTFTest, NewFieldShowsItsPlaceHolderInGrey)
{
    EXPECT_EQ(field->getPlaceHolder(), "name?");
    EXPECT_EQ(displayed(), "name?");
    EXPECT_EQ(displayedColor(), kPlaceHolderGrey);
    EXPECT_EQ(field->getPlaceHolderColor(), kPlaceHolderGrey);
    // The place holder is only shown, never stored: the string stays empty and the count below
    // stays zero.
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getSystemFontName(), "DejaVu Sans");
    EXPECT_EQ(field->getSystemFontSize(), 20.0f);
    EXPECT_EQ(field->getCharCount(), 0);
}

TEST_F(TextFieldTTFTest, LineBreakInsertsTheTextBeforeItAndEndsTheEditing)
{
    ASSERT_TRUE(field->attachWithIME());
    EXPECT_EQ(view->keyboardCalls, std::vector<bool>{true});

    // "h\xC3\xA9llo" is six bytes but five characters, hence the count of 5 below. The X after the
    // break is dropped.
    type("h\xC3\xA9llo\nX");
    EXPECT_EQ(field->getString(), "h\xC3\xA9llo");
    EXPECT_EQ(displayed(), "h\xC3\xA9llo");
    EXPECT_EQ(displayedColor(), kWhite);
    EXPECT_EQ(field->getCharCount(), 5);
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    EXPECT_EQ(view->keyboardCalls, (std::vector<bool>{true, false}));

    // Detached: further text goes nowhere.
    type("y");
    EXPECT_EQ(field->getString(), "h\xC3\xA9llo");
}

TEST_F(TextFieldTTFTest, LeadingLineBreakOnlyDetaches)
{
    RecordingFieldDelegate delegate;
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    // With nothing before the break there is no insertion of text to ask about: the journal goes
    // from "attach" straight to "insert \n". Nobody claims the break, so the field detaches and
    // "abc" is lost.
    type("\nabc");
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getCharCount(), 0);
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"attach", "insert \n", "detach"}));
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
}

TEST_F(TextFieldTTFTest, DelegateClaimingTheLineBreakKeepsTheFieldAttached)
{
    RecordingFieldDelegate delegate;
    delegate.claimLineBreak = true;
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    // Claiming the break keeps the field attached, yet the "cd" behind it is still dropped and the
    // delegate never hears of it.
    type("ab\ncd");
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"attach", "insert ab", "insert \n"}));
    EXPECT_TRUE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    EXPECT_EQ(view->keyboardCalls, std::vector<bool>{true});
}

TEST_F(TextFieldTTFTest, DeleteBackwardRemovesWholeCharactersDownToThePlaceHolder)
{
    struct Case
    {
        const char* before;
        const char* after;
        int count;
    };
    const Case cases[] = {
        {"a\xC3\xA9", "a", 1}, // two-byte character
        {"a\xE2\x82\xAC", "a", 1}, // three-byte character
        {"\xF0\x9F\x98\x80", "", 0}, // four bytes, the whole text
        {"\x80\x80", "", 0}, // stray continuation bytes never step before the start
    };
    ASSERT_TRUE(field->attachWithIME());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        field->setString(c.before);
        // Green differs from both defaults, so grey at the end proves that the place holder's
        // colour came back with its text.
        field->setTextColor(Color4B(0, 255, 0, 255));
        // Goes back over continuation bytes to the byte that starts the character: in
        // "a\xE2\x82\xAC" it passes AC and 82, stops at E2 and removes three bytes.
        deleteBackward();
        EXPECT_EQ(field->getString(), c.after);
        EXPECT_EQ(field->getCharCount(), c.count);
    }
    EXPECT_EQ(displayed(), "name?");
    EXPECT_EQ(displayedColor(), kPlaceHolderGrey);

    deleteBackward(); // nothing left: nothing happens
    EXPECT_EQ(field->getString(), "");
}

TEST_F(TextFieldTTFTest, SecureEntryShowsOneBulletPerCharacterAndKeepsTheInput)
{
    const std::string bullet = "\xE2\x80\xA2";
    field->setSecureTextEntry(true);
    // Two bytes but one character, so one bullet: counting bytes would show two.
    field->setString("\xC3\xA9");
    EXPECT_EQ(displayed(), bullet);
    EXPECT_EQ(field->getCharCount(), 1);
    field->setString("ab");
    EXPECT_EQ(displayed(), bullet + bullet);
    EXPECT_EQ(field->getString(), "ab");

    // Plain text returns without a new setString from the test, since the input was kept beside
    // the bullets.
    field->setSecureTextEntry(false);
    EXPECT_EQ(displayed(), "ab");
}

TEST_F(TextFieldTTFTest, SecureEntrySetToItsCurrentValueRedrawsNothing)
{
    CountingField* counting = CountingField::create();
    counting->setSecureTextEntry(false);
    // Secure entry is off from the start, so switching it off is no change, and creating the field
    // made no counted call either.
    EXPECT_EQ(counting->setStringCalls, 0);
    counting->setSecureTextEntry(true);
    counting->setSecureTextEntry(true);
    // The first switch to true refreshes the label once, and the second finds nothing to change.
    EXPECT_EQ(counting->setStringCalls, 1);
}

TEST_F(TextFieldTTFTest, ColoursApplyOnlyToWhatIsShowing)
{
    field->setString("ab");
    // Stored but not shown while text is present. The three-channel colour comes back with an
    // alpha of 255.
    field->setPlaceHolderColor(Color3B(0, 0, 255));
    EXPECT_EQ(displayedColor(), kWhite);
    EXPECT_EQ(field->getPlaceHolderColor(), Color4B(0, 0, 255, 255));
    field->setString("");
    EXPECT_EQ(displayedColor(), Color4B(0, 0, 255, 255));

    // The mirror case: a text colour set while the place holder shows waits for the next text.
    field->setTextColor(Color4B(255, 0, 0, 255));
    EXPECT_EQ(displayedColor(), Color4B(0, 0, 255, 255));
    field->setString("x");
    EXPECT_EQ(displayedColor(), Color4B(255, 0, 0, 255));

    field->setPlaceHolder("who?");
    EXPECT_EQ(displayed(), "x");
    field->setString("");
    EXPECT_EQ(displayed(), "who?");
}

TEST_F(TextFieldTTFTest, DelegateRefusalsLeaveTheFieldAsItWas)
{
    RecordingFieldDelegate delegate;
    field->setDelegate(&delegate);
    ASSERT_TRUE(field->attachWithIME());
    type("ab");

    delegate.refuseInsert = true;
    type("c");
    delegate.refuseDelete = true;
    deleteBackward();
    EXPECT_EQ(field->getString(), "ab");
    EXPECT_EQ(field->getCharCount(), 2);
    EXPECT_EQ(delegate.journal.back(), "delete b");

    // A refused detach leaves the field attached, which is why the second attempt can still
    // succeed.
    delegate.refuseDetach = true;
    EXPECT_FALSE(field->detachWithIME());
    delegate.refuseDetach = false;
    ASSERT_TRUE(field->detachWithIME());

    delegate.refuseAttach = true;
    EXPECT_FALSE(field->attachWithIME());
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    // One open and one close in all: the refused detach and the refused attach never reached the
    // keyboard.
    EXPECT_EQ(view->keyboardCalls, (std::vector<bool>{true, false}));
}

TEST_F(TextFieldTTFTest, AttachingASecondFieldTakesTheKeyboardFromTheFirst)
{
    TextFieldTTF* second = TextFieldTTF::create("", "DejaVu Sans", 20);
    ASSERT_TRUE(field->attachWithIME());
    ASSERT_TRUE(second->attachWithIME());
    type("z");
    EXPECT_EQ(second->getString(), "z");
    EXPECT_EQ(field->getString(), "");
    // The first no longer holds the keyboard: it cannot close it.
    EXPECT_FALSE(field->detachWithIME());
    // The handover opens again without a close in between.
    EXPECT_EQ(view->keyboardCalls, (std::vector<bool>{true, true}));
}

TEST_F(TextFieldTTFTest, DestroyingTheAttachedFieldClosesTheKeyboardWithoutNotice)
{
    RecordingFieldDelegate delegate;
    TextFieldTTF* doomed = TextFieldTTF::create("", "DejaVu Sans", 20);
    // The test's own hold keeps the field alive when the pool is cleared, so that the release
    // below is what destroys it.
    doomed->retain();
    doomed->setDelegate(&delegate);
    ASSERT_TRUE(doomed->attachWithIME());
    delegate.journal.clear();
    view->keyboardCalls.clear();

    PoolManager::getInstance()->getCurrentPool()->clear();
    doomed->release();
    EXPECT_FALSE(IMEDispatcher::getInstance()->isAnyDelegateAttached());
    // A field being destroyed does not ask whether it may detach, so a delegate has no chance to
    // refuse.
    EXPECT_TRUE(delegate.journal.empty());
    EXPECT_EQ(view->keyboardCalls, std::vector<bool>{false});

    // A field that was never attached leaves the keyboard alone.
    view->keyboardCalls.clear();
    field = nullptr;
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_TRUE(view->keyboardCalls.empty());
}

using TextFieldTTFPixelTest = test::DirectorPixelFixture;

// The red of the brightest pixel of a grey frame, and how many pixels come within 8 of it. The
// view may keep 16-bit colour, so channels are compared within a step of its precision.
unsigned brightestGrey(const std::vector<std::uint32_t>& frame, unsigned* count)
{
    // Two passes, because the brightest value must be known before pixels can be counted against
    // it. Red sits in the top byte of the pixel.
    unsigned top = 0;
    for (std::uint32_t pixel : frame)
    {
        const unsigned r = pixel >> 24;
        EXPECT_TRUE(test::isNearRGB(pixel, r, r, r)) << std::hex << pixel;
        top = std::max(top, r);
    }
    *count = 0;
    // Adding 8 to the pixel rather than taking it from the top avoids unsigned wrap-around in a
    // frame darker than 8. With a top of 127, pixels from 119 up count.
    for (std::uint32_t pixel : frame)
        if ((pixel >> 24) + 8 >= top)
            ++*count;
    return top;
}

TEST_F(TextFieldTTFPixelTest, PlaceHolderDrawsGreyAndTypedTextWhite)
{
    TextFieldTTF* field = TextFieldTTF::create("HI", "DejaVu Sans", 20);
    // The top left corner of the label goes to the top left of the 48-high window, so the text
    // starts inside the frame.
    field->setAnchorPoint(Vec2(0, 1));
    field->setPosition(Vec2(0, 48));

    unsigned count = 0;
    drawFrame(field);
    EXPECT_NEAR(brightestGrey(test::readFrameRGBA(64, 48), &count), 127u, 8u);
    EXPECT_GT(count, 20u); // the solid stems of H and I

    ASSERT_TRUE(field->attachWithIME());
    // The same letters as the place holder, so only the colour should differ between the two
    // frames.
    type("HI");
    drawFrame(field);
    EXPECT_GE(brightestGrey(test::readFrameRGBA(64, 48), &count), 247u);
    EXPECT_GT(count, 20u);
    // Leaves no field attached to the dispatcher when the test ends.
    field->detachWithIME();
}

TEST_F(TextFieldTTFPixelTest, DelegateThatDrawsTheFieldLeavesNoCommand)
{
    RecordingFieldDelegate delegate;
    delegate.drawsField = true;
    TextFieldTTF* field = TextFieldTTF::create("HI", "DejaVu Sans", 20);
    field->setDelegate(&delegate);
    field->setPosition(Vec2(32, 24));
    drawFrame(field);
    // The delegate drew nothing itself, so any batch counted here would have come from the field.
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0);
}

} // namespace
} // namespace kite
