/*
 * Feeds hand-built SDL events and keyboard frames to the shared text input and checks what an
 * attached delegate hears. Typed text, compositions and editing keys enter through
 * SDLWindowView::deliverEvent, while keyboard frames and the avoidance move are handed to the text
 * input directly. The delegate writes each call into the fixture's journal, so the expectations
 * fix both content and order. The text input lives as long as the process, so marked text or focus
 * left by one test would reach the next.
 */
#include "kite/platform/linux/GLViewImpl.h"
#include "kite/platform/linux/KTEAGLViewTextInput.h"
#include "kite/platform/linux/SDLWindowView.h"
#include "tests/platform/RecordingIMEDelegate.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace kite {
namespace {

using Journal = std::vector<std::string>;

// SDL keeps committed and composed text in different members of the event union, so the type
// decides which buffer is filled.
SDL_Event textEvent(Uint32 type, const char* text)
{
    SDL_Event event{};
    event.type = type;
    char* target = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    // The event starts zeroed and the copy stops one byte short, so the text ends in a null byte
    // even when it is cut.
    strncpy(target, text, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
    return event;
}

SDL_Event keyDown(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// A delegate attached to the keyboard; SDL events go through the window view's delivery.
class GLViewTextInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        delegate.journal = &journal;
        ASSERT_TRUE(delegate.attachWithIME());
        // Attaching writes to the journal too; clearing it lets each test compare from an empty
        // list.
        journal.clear();
    }
    void TearDown() override
    {
        // Clears what a failed or unfinished composition may have left in the shared object.
        textInput.setMarkedText("");
        textInput.resignFirstResponder();
    }

    void deliver(const SDL_Event& event)
    {
        // The input has no callbacks set, so whatever reaches the journal came through the shared
        // text input.
        SDLWindowView::deliverEvent(event, KTEAGLViewInput(), 1, 1, 64, 48);
    }

    KTEAGLViewTextInput& textInput = KTEAGLViewTextInput::shared();
    test::RecordingIMEDelegate delegate{"field"};
    Journal journal;
};

// The mark "ab" is only held. The commit replaces it, so the journal gets "abc" once, not "ab"
// followed by "abc".
TEST_F(GLViewTextInputTest, CommittedTextDropsTheMarkAndArrivesOnce)
{
    deliver(textEvent(SDL_TEXTEDITING, "ab"));
    ASSERT_TRUE(textInput.getMarkedText());
    EXPECT_EQ(*textInput.getMarkedText(), "ab");
    deliver(textEvent(SDL_TEXTINPUT, "abc"));
    EXPECT_FALSE(textInput.getMarkedText());
    // Composed text arrives as one insertion of its UTF-8 bytes.
    deliver(textEvent(SDL_TEXTEDITING, "\xe3\x81\x8b"));
    deliver(textEvent(SDL_TEXTINPUT, "\xe6\xbc\xa2"));
    EXPECT_EQ(journal, (Journal{"field insert abc", "field insert \xe6\xbc\xa2"}));

    deliver(textEvent(SDL_TEXTEDITING, "x"));
    // An empty composition removes the mark without committing it.
    deliver(textEvent(SDL_TEXTEDITING, ""));
    EXPECT_FALSE(textInput.getMarkedText());
}

// Setting marked text inserts nothing by itself. The first unmark after "ka" commits it and drops
// the mark, so the second finds nothing to insert.
TEST_F(GLViewTextInputTest, UnmarkCommitsOnlyHeldMarkedText)
{
    textInput.unmarkText();
    EXPECT_EQ(journal, Journal{});
    textInput.setMarkedText("ka");
    textInput.unmarkText();
    textInput.unmarkText();
    EXPECT_EQ(journal, Journal{"field insert ka"});
}

// An attached delegate is not enough: until the text input is first responder, Backspace and
// Return are ignored.
TEST_F(GLViewTextInputTest, EditingKeysWorkOnlyWhileTheViewTakesText)
{
    deliver(keyDown(SDLK_BACKSPACE));
    deliver(keyDown(SDLK_RETURN));
    EXPECT_EQ(journal, Journal{});

    textInput.becomeFirstResponder();
    textInput.setMarkedText("m");
    // With a mark held, one Backspace drops the mark and still sends one deleteBackward.
    deliver(keyDown(SDLK_BACKSPACE));
    EXPECT_FALSE(textInput.getMarkedText());
    deliver(keyDown(SDLK_RETURN));
    deliver(keyDown(SDLK_KP_ENTER));
    // A letter key inserts nothing here; its character comes with SDL_TEXTINPUT, and handling both
    // would type it twice.
    deliver(keyDown(SDLK_a));
    EXPECT_EQ(journal, (Journal{"field deleteBackward", "field insert \n", "field insert \n"}));
}

TEST_F(GLViewTextInputTest, OpeningTheKeyboardStartsSDLTextInputAndAnnouncesIt)
{
    // SDL picks its video driver during initialisation, so this has to come first. The dummy
    // driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    GLViewImpl* view = GLViewImpl::createWithRect("text", Rect(0, 0, 64, 48));
    // Held as its owner, the Director, holds it: end() gives that hold back, and the
    // autorelease pool still has its own.
    view->retain();
    view->setIMEKeyboardState(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    EXPECT_TRUE(textInput.isFirstResponder());
    view->setIMEKeyboardState(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(textInput.isFirstResponder());
    EXPECT_EQ(journal,
              (Journal{"field willShow", "field didShow", "field willHide", "field didHide"}));
    // A keyboard of no height: nothing to move out of the way.
    EXPECT_FLOAT_EQ(delegate.lastInfo.end.size.height, 0);
    EXPECT_FLOAT_EQ(delegate.lastInfo.duration, 0);
    view->end();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(GLViewTextInputTest, KeyboardFramesBecomeDesignPointsAndPlaceTheCaret)
{
    KTEAGLViewTextInput::ViewGeometry geometry;
    geometry.viewSize = Size(320, 568);
    geometry.contentScale = 2;
    geometry.scaleX = geometry.scaleY = 2;
    geometry.viewportY = 0;
    textInput.onKeyboardNotification(KTEAGLViewTextInput::KeyboardNotification::DID_SHOW,
                                     Rect(0, 568, 320, 216), Rect(0, 352, 320, 216), 0.25f,
                                     geometry);
    // In view points with y down, the frame's bottom edge is 352 + 216 = 568, the view's height,
    // so its y measured from the bottom is 0.
    EXPECT_TRUE(delegate.lastInfo.end.equals(Rect(0, 0, 320, 216)));
    // The caret sits 12 above the keyboard's top, turned back to y down: 568 - 228 = 340.
    EXPECT_TRUE(textInput.getCaretRect().equals(Rect(0, 568 - (0 + 216 + 12), 320, 0)));
    EXPECT_TRUE(textInput.isKeyboardShown());

    // A viewport reaching below the surface grows both heights and lowers the begin frame.
    geometry.viewportY = -20;
    // At scale 2 the 20 below the surface are 10 design points: both heights become 216 + 10 =
    // 226, and only the begin frame drops to y = -10.
    const Rect begin = KTEAGLViewTextInput::toDesignPoints(Rect(0, 352, 320, 216), geometry, true);
    const Rect end = KTEAGLViewTextInput::toDesignPoints(Rect(0, 352, 320, 216), geometry, false);
    EXPECT_TRUE(begin.equals(Rect(0, -10, 320, 226)));
    EXPECT_TRUE(end.equals(Rect(0, 0, 320, 226)));

    textInput.onKeyboardNotification(KTEAGLViewTextInput::KeyboardNotification::DID_HIDE, Rect(),
                                     Rect(), 0, geometry);
    EXPECT_TRUE(textInput.getCaretRect().equals(Rect()));
    EXPECT_FALSE(textInput.isKeyboardShown());
}

TEST_F(GLViewTextInputTest, TheKeyboardAvoidanceMoveIsRecordedAndUndoneByANegativeDistance)
{
    KTEAGLViewTextInput::ViewGeometry geometry;
    geometry.contentScale = 2;
    geometry.scaleY = 2;
    textInput.setOriginalRect(Rect(0, 0, 320, 568));
    // 50 design points times scaleY 2, divided by contentScale 2, move the frame up by 50 view
    // points.
    textInput.doAnimationWhenKeyboardMove(0.3f, 50, geometry);
    EXPECT_TRUE(textInput.getFrame().equals(Rect(0, -50, 320, 568)));
    // The negative distance restores the original rectangle; a plain move by 10 would have ended
    // at y = -40.
    textInput.doAnimationWhenKeyboardMove(0.3f, -10, geometry);
    EXPECT_TRUE(textInput.getFrame().equals(Rect(0, 0, 320, 568)));
}

} // namespace
} // namespace kite
