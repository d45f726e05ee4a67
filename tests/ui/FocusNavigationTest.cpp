/*
 * Builds small trees of buttons in row and column layouts, moves the focus through them, and
 * compares the widget reached and the focus events sent with what is expected. A test builds a
 * tree, hands it to show(), which puts it on the scene, focuses a start widget and empties the
 * event log, and then moves by a direct call, a focus request or a key release. Widgets are looked
 * up by name in the current tree, so names have to be unique within it. The focused widget and the
 * direction pad navigation belong to the Widget class as a whole and not to a tree, so they carry
 * over from one tree to the next unless they are changed.
 */
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListenerFocus.h"
#include "kite/runtime/WeakRef.h"
#include "kite/ui/Button.h"
#include "kite/ui/HBox.h"
#include "kite/ui/VBox.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using namespace kite;
using namespace kite::test;
using namespace kite::ui;

namespace {

using Direction = Widget::FocusDirection;
using Key = EventKeyboard::KeyCode;
using Log = std::vector<std::string>;

// Takes null, because a focus change may have no losing or no gaining widget.
std::string nameOf(Node* node)
{
    return node ? node->getName() : "-";
}

// Checks the node itself, then goes depth first through the children in order, and the first match
// wins. This way buttons inside nested rows and columns are found too; null means that no node has
// the name.
Node* findNamed(Node* node, const std::string& name)
{
    if (node->getName() == name)
        return node;
    for (Node* child : node->getChildren())
        if (Node* found = findNamed(child, name))
            return found;
    return nullptr;
}

// A 10 x 10 button.
Widget* button(const std::string& name, bool focusEnabled = true)
{
    Button* made = Button::create();
    // Switched off before the size is set, so that the button keeps the 10 x 10 given here instead
    // of fitting itself to its content.
    made->ignoreContentAdaptWithSize(false);
    made->setContentSize(Size(10, 10));
    made->setName(name);
    made->setFocusEnabled(focusEnabled);
    return made;
}

// A box holding the given nodes in order, laid out at once.
template <class Box>
Box* box(const std::string& name, const Size& size, std::initializer_list<Node*> children,
         bool loop = false)
{
    Box* made = Box::create(size);
    made->setName(name);
    made->setLoopFocus(loop);
    for (Node* child : children)
        made->addChild(child);
    // The focus moves compare positions, so these have to be settled before a test asks for the
    // nearest widget. Inner boxes are built as arguments, and so are laid out before the box
    // around them.
    made->forceDoLayout();
    return made;
}

// Three buttons a, b, c in a row across the view.
Layout* row(bool loop)
{
    return box<HBox>("row", Size(64, 48), {button("a"), button("b"), button("c")}, loop);
}

// A running scene, and a fixed focus listener that notes each focus event as "losing>gaining" by
// widget names ("-" for none).
class FocusNavigationTest : public WidgetScreenFixture
{
public:
    // Public because the table's functions call it through a plain pointer to this fixture,
    // through which a test class derived from it could not reach a protected member. Gives null
    // for an unknown name or a node that is no widget; callers use the result unchecked, so the
    // name has to exist.
    Widget* widget(const std::string& name) const
    {
        return dynamic_cast<Widget*>(findNamed(root, name));
    }

protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        listener = EventListenerFocus::create();
        listener->onFocusChanged = [this](Widget* losing, Widget* gaining) {
            events.push_back(nameOf(losing) + ">" + nameOf(gaining));
        };
        // A listener with a fixed priority is tied to no node and does not leave with the scene,
        // so TearDown has to remove it.
        eventDispatcher->addEventListenerWithFixedPriority(listener, 1);
    }

    // The navigation is switched off even when a test never turned it on, since it would otherwise
    // stay on for the next test. The listener holds a pointer to this fixture, so it has to go
    // before the fixture does.
    void TearDown() override
    {
        Widget::enableDpadNavigation(false);
        eventDispatcher->removeEventListener(listener);
        WidgetScreenFixture::TearDown();
    }

    // Puts the tree on the scene at the bottom left, focuses `start` and forgets the events so far.
    void show(Layout* tree, const std::string& start)
    {
        root = tree;
        root->setPosition(Vec2::ZERO);
        scene->addChild(root);
        stepFrames(1);
        widget(start)->requestFocus();
        // Focusing the start widget is itself a change that gets noted. Events arrive during the
        // request, so clearing here leaves the log to what the test does next.
        events.clear();
    }

    // The event lives on the stack, which works because the dispatch is finished before the
    // function returns.
    void key(Key code, bool pressed)
    {
        EventKeyboard event(code, pressed);
        eventDispatcher->dispatchEvent(&event);
    }

    void release(Key code) { key(code, false); }

    std::string focusedName() const { return nameOf(Widget::getCurrentFocusedWidget()); }

    Layout* root = nullptr;
    EventListenerFocus* listener = nullptr;
    Log events;
};

TEST_F(FocusNavigationTest, MovesAndRequestsFocusTheWidgetTheLayoutsLeadTo)
{
    struct Case
    {
        const char* what;
        // A function, so that each case builds its own tree when its turn comes.
        std::function<Layout*()> tree;
        std::string start;
        // Moves from the focused widget in a direction, or requests the focus for a widget.
        std::function<Widget*(FocusNavigationTest*)> act;
        // The widget returned and the widget holding the focus are checked apart. They agree
        // throughout this table, but a move can also return a layout that does not take the focus,
        // as a later test shows.
        std::string result;
        std::string focused;
        Log events;
    };
    auto move = [](Direction direction) {
        return [direction](FocusNavigationTest* test) -> Widget* {
            // The focused widget is both the one asked and the starting point passed in, so the
            // search climbs from it through the layouts around it.
            Widget* from = Widget::getCurrentFocusedWidget();
            return from->findNextFocusedWidget(direction, from);
        };
    };
    auto request = [](const std::string& name) {
        return [name](FocusNavigationTest* test) -> Widget* {
            test->widget(name)->requestFocus();
            return Widget::getCurrentFocusedWidget();
        };
    };
    // A row of three over a second row, each 30 x 10, in a column.
    auto twoRows = [] {
        // Each row fits three buttons of width 10 into 30, so b lies right above e and d right
        // below a. A row has no answer for up or down, so the move passes to the column around it,
        // which enters the other row at the nearest button.
        return box<VBox>(
            "column", Size(64, 48),
            {box<HBox>("top", Size(30, 10), {button("a"), button("b"), button("c")}),
             box<HBox>("bottom", Size(30, 10), {button("d"), button("e"), button("f")})});
    };
    // A column p, q, r beside the button a; the row loops when asked.
    auto column = [] {
        return box<VBox>("v", Size(10, 30), {button("p"), button("q"), button("r")});
    };
    const std::vector<Case> cases = {
        {"request on the focused widget",
         [] { return row(false); },
         "a",
         request("a"),
         "a",
         "a",
         {}},
        {"request on another widget",
         [] { return row(false); },
         "a",
         request("c"),
         "c",
         "c",
         {"a>c"}},
        {"right from the middle",
         [] { return row(false); },
         "b",
         move(Direction::RIGHT),
         "c",
         "c",
         {"b>c"}},
        {"left from the middle",
         [] { return row(false); },
         "b",
         move(Direction::LEFT),
         "a",
         "a",
         {"b>a"}},
        {"right from the last, looping",
         [] { return row(true); },
         "c",
         move(Direction::RIGHT),
         "a",
         "a",
         {"c>a"}},
        {"left from the first, looping",
         [] { return row(true); },
         "a",
         move(Direction::LEFT),
         "c",
         "c",
         {"a>c"}},
        {"right from the last, no loop anywhere",
         [] { return row(false); },
         "c",
         move(Direction::RIGHT),
         "c",
         "c",
         {}},
        {"up across a row, no loop anywhere",
         [] { return row(false); },
         "b",
         move(Direction::UP),
         "b",
         "b",
         {}},
        {"a focus-disabled widget is skipped",
         [] {
             // b cannot take the focus, so the search goes on past it and sends a single event,
             // a>c, with no stop in between.
             return box<HBox>("row", Size(64, 48), {button("a"), button("b", false), button("c")});
         },
         "a",
         move(Direction::RIGHT),
         "c",
         "c",
         {"a>c"}},
        {"up from a row to the row above", twoRows, "e", move(Direction::UP), "b", "b", {"e>b"}},
        {"down from a row to the row below",
         twoRows,
         "a",
         move(Direction::DOWN),
         "d",
         "d",
         {"a>d"}},
        {"into a column on the right: its nearest child",
         [column] {
             // The column itself is not the goal: the move goes on into it and ends on p, the
             // child nearest to a.
             return box<HBox>("row", Size(64, 48), {button("a"), column()});
         },
         "a",
         move(Direction::RIGHT),
         "p",
         "p",
         {"a>p"}},
        {"into a column on the left: its nearest child",
         [column] {
             return box<HBox>("row", Size(64, 48), {column(), button("a")});
         },
         "a",
         move(Direction::LEFT),
         "p",
         "p",
         {"a>p"}},
        {"wrapping into a column from its far side: its farthest child",
         [column] {
             // a is the last child, so going right wraps round to the column at the start of the
             // row. Wrapping enters from the far side and takes the farthest child, r, where the
             // direct step to the left in the case before takes p.
             return box<HBox>("row", Size(64, 48), {column(), button("a")}, true);
         },
         "a",
         move(Direction::RIGHT),
         "r",
         "r",
         {"a>r"}},
        {"a looping row of disabled widgets before plain nodes",
         [] {
             // a holds the focus although it is disabled, because show() requests it directly. No
             // child here can be moved to, so the looping search has to end by itself once it has
             // come round, and the focus stays on a without an event.
             return box<HBox>(
                 "row", Size(64, 48),
                 {button("a", false), button("b", false), Node::create(), Node::create()}, true);
         },
         "a",
         move(Direction::RIGHT),
         "a",
         "a",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        show(c.tree(), c.start);
        Widget* result = c.act(this);
        EXPECT_EQ(nameOf(result), c.result);
        EXPECT_EQ(focusedName(), c.focused);
        EXPECT_EQ(events, c.events);
        // The tree leaves the scene before the next case puts up its own, which uses the same
        // names again.
        scene->removeChild(root);
    }
}

TEST_F(FocusNavigationTest, AChangeRunsTheGainingCallbackFirstThenOneEvent)
{
    show(row(false), "a");
    Log order;
    for (const char* name : {"a", "b"})
    {
        Widget* watched = widget(name);
        // Copied before the member is replaced, so that the wrapper can still run the widget's own
        // handling after noting the call.
        auto original = watched->focusChangedCallback;
        watched->focusChangedCallback = [&order, watched, original](Widget* losing,
                                                                    Widget* gaining) {
            order.push_back(watched->getName() + ": " + nameOf(losing) + ">" + nameOf(gaining));
            original(losing, gaining);
        };
    }
    widget("b")->requestFocus();
    // Both widgets are told of the same pair, a>b, the gaining one first. The two callbacks still
    // amount to one event for listeners.
    EXPECT_EQ(order, (Log{"b: a>b", "a: a>b"}));
    EXPECT_EQ(events, Log{"a>b"});
    EXPECT_FALSE(widget("a")->isFocused());
    EXPECT_TRUE(widget("b")->isFocused());
}

TEST_F(FocusNavigationTest, OnlyDirectionPadReleasesMoveTheFocus)
{
    show(row(true), "a");
    // Twice on, one listener: a release moves one step, not two.
    Widget::enableDpadNavigation(true);
    Widget::enableDpadNavigation(true);
    struct Step
    {
        Key code;
        bool pressed;
        std::string focused;
    };
    // The press, the centre key and the key with code 163 leave the focus on a. The releases then
    // go right to b, left to a, and left again round the loop to c; up and down find nothing in a
    // lone row.
    const std::vector<Step> steps = {
        {Key::KEY_DPAD_RIGHT, true, "a"},    {Key::KEY_DPAD_CENTER, false, "a"},
        {static_cast<Key>(163), false, "a"}, {Key::KEY_DPAD_RIGHT, false, "b"},
        {Key::KEY_DPAD_LEFT, false, "a"},    {Key::KEY_DPAD_LEFT, false, "c"},
        {Key::KEY_DPAD_UP, false, "c"},      {Key::KEY_DPAD_DOWN, false, "c"},
    };
    for (const Step& step : steps)
    {
        key(step.code, step.pressed);
        EXPECT_EQ(focusedName(), step.focused) << static_cast<int>(step.code) << step.pressed;
    }
    EXPECT_EQ(events, (Log{"a>b", "b>a", "a>c"}));

    // Switching off once is enough even after switching on twice, since the calls are not counted.
    Widget::enableDpadNavigation(false);
    release(Key::KEY_DPAD_RIGHT);
    EXPECT_EQ(focusedName(), "c");
}

TEST_F(FocusNavigationTest, DestroyingTheFocusedWidgetEndsTheNavigation)
{
    show(row(false), "a");
    Widget::enableDpadNavigation(true);
    // A widget a focus change took part in lives to the end of the frame.
    root->removeChild(widget("a"));
    // With the frame over, the removed button is destroyed, and the focus is then on no widget
    // instead of on a dead one.
    stepFrames(1);
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);

    // Giving b the focus does not bring the navigation back: it ended with the destroyed widget,
    // so the key does nothing until it is enabled again below.
    widget("b")->requestFocus();
    events.clear();
    release(Key::KEY_DPAD_RIGHT);
    EXPECT_EQ(focusedName(), "b");
    EXPECT_TRUE(events.empty());

    Widget::enableDpadNavigation(true);
    release(Key::KEY_DPAD_RIGHT);
    EXPECT_EQ(focusedName(), "c");
}

// The move that ends on a layout rather than a widget: the row the focused widget sits in cannot
// take the focus, and the looping row round it has nothing else.
TEST_F(FocusNavigationTest, AKeyAfterTheLayoutAMoveEndedOnIsGoneDoesNothing)
{
    Layout* inner = box<HBox>("inner", Size(20, 10), {button("a")});
    inner->setFocusEnabled(false);
    show(box<HBox>("outer", Size(64, 48), {inner}, true), "a");
    Widget* a = widget("a");
    // The rest of the test needs a move that ends on the layout, so it stops here if the move ends
    // elsewhere.
    ASSERT_EQ(a->findNextFocusedWidget(Direction::RIGHT, a), inner);

    Widget::enableDpadNavigation(true);
    // The same move by key, so that the navigation itself has now ended on `inner` while the focus
    // stays on a.
    release(Key::KEY_DPAD_RIGHT);
    // The focused widget moves out and the layout goes.
    a->retain();
    // The reference taken above keeps a alive between the two parents; without it, leaving `inner`
    // could destroy the focused widget and end the navigation for another reason.
    inner->removeChild(a);
    scene->addChild(a);
    a->release();
    WeakRef<Widget> gone(inner);
    root->removeChild(inner);
    // The next key proves something only if the layout is really destroyed by now, so a layout
    // still alive stops the test.
    ASSERT_EQ(gone.get(), nullptr);

    release(Key::KEY_DPAD_RIGHT);
    EXPECT_EQ(focusedName(), "a");
    EXPECT_TRUE(events.empty());
}

// A focus listener may end the navigation, or drop the widgets, while a key is being handled.
TEST_F(FocusNavigationTest, AListenerMayEndTheNavigationDuringAKey)
{
    show(row(false), "a");
    Widget::enableDpadNavigation(true);
    // Replaces the fixture's listener function, so names are no longer noted. It runs inside the
    // handling of the key, which therefore has to finish after its navigation was switched off and
    // its tree removed.
    listener->onFocusChanged = [this](Widget*, Widget*) {
        events.push_back("heard");
        Widget::enableDpadNavigation(false);
        scene->removeChild(root);
    };
    release(Key::KEY_DPAD_RIGHT);
    // Widgets that took part in the change live until the frame ends, so the focus is empty only
    // after this step.
    stepFrames(1);
    EXPECT_EQ(events, Log{"heard"});
    EXPECT_EQ(Widget::getCurrentFocusedWidget(), nullptr);
    // The navigation is off, so this key moves nothing and no second "heard" is added.
    release(Key::KEY_DPAD_RIGHT);
    EXPECT_EQ(events, Log{"heard"});
}

} // namespace
