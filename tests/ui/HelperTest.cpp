/*
 * Checks the helpers that find widgets in a tree by name or action tag, cut a UTF-8 text by
 * characters, and limit cap insets to a size. The searches run on small trees built by hand
 * without a director, while the other two helpers take plain values and are checked against tables
 * or single results.
 */
#include "kite/scene/Sprite.h"
#include "kite/ui/Helper.h"
#include "kite/ui/Layout.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using HelperTest = SceneWithoutDirector;

Widget* named(const std::string& name)
{
    Widget* widget = Widget::create();
    widget->setName(name);
    return widget;
}

} // namespace

TEST_F(HelperTest, SeekingByNameGoesDepthFirstAndNeverBelowAPlainNode)
{
    Layout* root = Layout::create();
    Layout* earlier = Layout::create();
    Widget* deep = named("a");
    earlier->addChild(deep);
    root->addChild(earlier);
    root->addChild(named("a"));
    // The "a" inside the first child is found before the one directly under the root, which was
    // added later.
    EXPECT_EQ(Helper::seekWidgetByName(root, "a"), deep);

    Layout* other = Layout::create();
    Sprite* sprite = Sprite::create();
    sprite->addChild(named("b"));
    other->addChild(sprite);
    // The sprite is no widget, so the search does not look below it and misses the "b" there.
    EXPECT_EQ(Helper::seekWidgetByName(other, "b"), nullptr);
    EXPECT_EQ(Helper::seekWidgetByName(nullptr, "b"), nullptr);
}

TEST_F(HelperTest, SeekingByActionTagFindsTheRootFirstThenGoesDepthFirst)
{
    Layout* root = Layout::create();
    root->setActionTag(7);
    Layout* earlier = Layout::create();
    Widget* deep = Widget::create();
    deep->setActionTag(3);
    earlier->addChild(deep);
    Widget* later = Widget::create();
    later->setActionTag(3);
    root->addChild(earlier);
    root->addChild(later);
    // The root's own tag counts too, so a search can return the node it started from.
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 7), root);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 3), deep);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(root, 9), nullptr);
    EXPECT_EQ(Helper::seekActionWidgetByActionTag(nullptr, 3), nullptr);
}

TEST(HelperSubStringTest, CountsCharactersNotBytes)
{
    const std::string threeChars = "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89";
    struct Case
    {
        std::string text;
        std::size_t start;
        std::size_t length;
        std::string expected;
    };
    // Means "to the end of the text". Adding it to a start of 1 would wrap round to 0, so the end
    // has to be found without that sum.
    const std::size_t all = std::numeric_limits<std::size_t>::max();
    for (const Case& c : {
             // Each of the three characters has three bytes, so start 1 skips bytes 0 to 2, and
             // start 3 is the end and gives an empty text. In "ab\x80c" a continuation byte stands
             // where a character should begin, and the result is empty.
             Case{threeChars, 1, 1, "\xE4\xBA\x8C"},
             Case{threeChars, 3, 1, ""},
             Case{threeChars, 1, all, "\xE4\xBA\x8C\xE4\xB8\x89"},
             Case{threeChars, 0, 0, ""},
             Case{"ab\x80"
                  "c",
                  0, 2, ""},
             // A lead byte whose character runs past the end ends with the text.
             Case{"a\xE4", 1, 1, "\xE4"},
             Case{"abc", 1, 5, "bc"},
         })
    {
        EXPECT_EQ(Helper::getSubStringOfUTF8String(c.text, c.start, c.length), c.expected)
            << c.start << "+" << c.length;
    }
}

TEST(HelperCapInsetsTest, AnAxisTheInsetsOverflowIsZeroed)
{
    // The width 50 exceeds 40, so x and width become 0; the height 50 fits into 100, so y and
    // height stay.
    EXPECT_EQ(Helper::restrictCapInsetRect(Rect(10, 10, 50, 50), Size(40, 100)),
              Rect(0, 10, 0, 50));
    EXPECT_EQ(Helper::restrictCapInsetRect(Rect(10, 10, 50, 50), Size(100, 40)),
              Rect(10, 0, 50, 0));
    // Only the extent is compared, not origin plus extent: 50 equals 50 and is kept, although 10 +
    // 50 passes the size.
    EXPECT_EQ(Helper::restrictCapInsetRect(Rect(10, 10, 50, 50), Size(50, 50)),
              Rect(10, 10, 50, 50));
}
