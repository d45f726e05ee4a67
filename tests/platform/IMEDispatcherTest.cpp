/*
 * Checks which delegate the process-wide IMEDispatcher sends text to and in what order it asks and
 * notifies them. Delegates log their calls to a journal, so each expected list fixes the sequence
 * too. A delegate hears keyboard notices from its construction on, but gets text only while
 * attached. Destroying it ends both, which is how a test leaves the shared dispatcher clear.
 */
#include "kite/platform/IMEDispatcher.h"

#include "tests/platform/RecordingIMEDelegate.h"

#include <gtest/gtest.h>

#include <memory>

namespace kite {
namespace {

using test::RecordingIMEDelegate;
using Journal = std::vector<std::string>;

class IMEDispatcherTest : public ::testing::Test
{
protected:
    // The two flags are the delegate's answers when asked to attach or detach. The caller owns the
    // result and ends its registration by destroying it.
    std::unique_ptr<RecordingIMEDelegate> make(const std::string& name, bool canAttach = true,
                                               bool canDetach = true)
    {
        auto delegate = std::make_unique<RecordingIMEDelegate>(name, canAttach, canDetach);
        delegate->journal = &journal;
        return delegate;
    }

    IMEDispatcher* dispatcher = IMEDispatcher::getInstance();
    Journal journal;
};

TEST_F(IMEDispatcherTest, ADelegateKeepingTheDefaultsIsNeverAttachedAndTextIsDropped)
{
    test::DefaultIMEDelegate plain;
    EXPECT_FALSE(plain.attachWithIME());
    EXPECT_FALSE(dispatcher->isAnyDelegateAttached());

    // This one exists but is not attached, so the text and the delete find no receiver and are
    // dropped.
    auto listener = make("a", false);
    dispatcher->dispatchInsertText("x", 1);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(journal, Journal{});
}

TEST_F(IMEDispatcherTest, AttachingASecondDelegateDetachesTheFirstFirst)
{
    auto a = make("a");
    auto b = make("b");
    ASSERT_TRUE(a->attachWithIME());
    journal.clear();
    ASSERT_TRUE(b->attachWithIME());
    // Both sides are asked before either is told, so a refusal can still leave things as they
    // were.
    EXPECT_EQ(journal, (Journal{"a canDetach", "b canAttach", "a detached", "b attached"}));

    journal.clear();
    // Attaching the current delegate again is no shortcut: it goes through the same four steps.
    ASSERT_TRUE(b->attachWithIME());
    EXPECT_EQ(journal, (Journal{"b canDetach", "b canAttach", "b detached", "b attached"}));

    journal.clear();
    dispatcher->dispatchInsertText("hi", 2);
    // Empty text and a null pointer are dropped, the latter even with a length of 3.
    dispatcher->dispatchInsertText("", 0);
    dispatcher->dispatchInsertText(nullptr, 3);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(journal, (Journal{"b insert hi", "b deleteBackward"}));
}

// The attached delegate will not detach, so the newcomer's attach fails. The newcomer's own detach
// fails because it is not attached. The final insertion shows who still receives.
TEST_F(IMEDispatcherTest, RefusalsChangeNothing)
{
    auto stubborn = make("s", true, false);
    auto other = make("o");
    ASSERT_TRUE(stubborn->attachWithIME());
    EXPECT_FALSE(other->attachWithIME());
    EXPECT_FALSE(stubborn->detachWithIME());
    EXPECT_FALSE(other->detachWithIME());
    EXPECT_FALSE(dispatcher->attachDelegate(nullptr));
    journal.clear();
    dispatcher->dispatchInsertText("k", 1);
    EXPECT_EQ(journal, Journal{"s insert k"});
}

TEST_F(IMEDispatcherTest, DestroyingTheAttachedDelegateLeavesNoneAttachedWithoutNotice)
{
    auto a = make("a");
    ASSERT_TRUE(a->attachWithIME());
    Journal own;
    {
        RecordingIMEDelegate gone("gone");
        gone.journal = &own;
        ASSERT_TRUE(gone.attachWithIME());
    }
    // No "detached" entry: destruction sends no notice.
    EXPECT_EQ(own, (Journal{"gone canAttach", "gone attached"}));
    EXPECT_FALSE(dispatcher->isAnyDelegateAttached());
    // The place does not fall back to the delegate attached before, so the text reaches no one.
    journal.clear();
    dispatcher->dispatchInsertText("x", 1);
    EXPECT_EQ(journal, Journal{});
}

// Only the older delegate is attached, yet both are notified, in reverse order of construction.
TEST_F(IMEDispatcherTest, KeyboardNotificationsReachEveryDelegateNewestFirst)
{
    auto older = make("older");
    auto newer = make("newer");
    ASSERT_TRUE(older->attachWithIME());
    journal.clear();
    IMEKeyboardNotificationInfo info{Rect(1, 2, 3, 4), Rect(5, 6, 7, 8), 0.25f};
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ(journal,
              (Journal{"newer willShow", "older willShow", "newer didHide", "older didHide"}));
    EXPECT_TRUE(newer->lastInfo.end.equals(Rect(5, 6, 7, 8)));
    EXPECT_FLOAT_EQ(newer->lastInfo.duration, 0.25f);
}

} // namespace
} // namespace kite
