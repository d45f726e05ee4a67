/*
 * Finds the widget that gets the focus when it moves in a direction through nested layouts.
 * findNextFocusedWidget has two modes: a layout that is focused or has _isFocusPassing set hands
 * the focus down to a child or up to its parent layout; otherwise it steps along its own axis or
 * leaves at its edge. Whoever passes the search to another layout raises that layout's flag just
 * before the call. Distances between widget centres choose the child when a layout is entered, and
 * FocusSearch keeps a search from going round in circles.
 */
#include "kite/ui/FocusSearch.h"
#include "kite/ui/Layout.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kite::ui {

namespace {

using FocusDirection = Widget::FocusDirection;

bool isKnownFocusDirection(FocusDirection direction)
{
    const int value = static_cast<int>(direction);
    return value >= 0 && value <= 3;
}

int focusIndexAfter(int index)
{
    return index + 1;
}

int focusIndexBefore(int index)
{
    return index - 1;
}

// Whole points, so that widgets a fraction apart count as equally near; done on floats, as an
// empty layout's distance is the largest float.
float wholeFocusPoints(float distance)
{
    return std::trunc(distance);
}

} // namespace

Widget* Layout::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    FocusSearch search;
    if (!search.canGoOn())
        return current;
    if (_isFocusPassing || _focused)
    {
        // The flag counts for one hand-over; left set, the next ordinary step would be taken for
        // another one.
        _isFocusPassing = false;
        // A layout handed the search a second time would hand it on the same way again.
        if (!FocusSearch::firstHandOverTo(this))
            return current;
        auto* parentLayout = dynamic_cast<Layout*>(_parent);
        if (_passFocusToChild)
        {
            Widget* w = handFocusToChild(direction, current);
            // A layout coming back, as when no child is focusable, means no plain widget took the
            // focus below here, so the parent layout searches on. A plain widget, or the lack of a
            // parent layout, ends the search.
            if (!w || !parentLayout || !dynamic_cast<Layout*>(w))
                return w;
        }
        else if (!parentLayout)
        {
            return this;
        }
        parentLayout->_isFocusPassing = true;
        return parentLayout->findNextFocusedWidget(direction, this);
    }
    if (!current || (!current->isFocused() && !dynamic_cast<Layout*>(current)))
        return current;
    const bool horizontal = _layoutType == LayoutType::HORIZONTAL;
    if (!horizontal && _layoutType != LayoutType::VERTICAL)
        return current;
    // Moving along the layout's axis goes to a neighbour and moving across it leaves the layout:
    // in a row, RIGHT takes the next child and DOWN goes to leaveAtEdge.
    switch (direction)
    {
    case FocusDirection::LEFT:
        return horizontal ? previousWidgetInLayout(direction, current)
                          : leaveAtEdge(direction, current);
    case FocusDirection::RIGHT:
        return horizontal ? nextWidgetInLayout(direction, current)
                          : leaveAtEdge(direction, current);
    case FocusDirection::UP:
        return horizontal ? leaveAtEdge(direction, current)
                          : previousWidgetInLayout(direction, current);
    case FocusDirection::DOWN:
        return horizontal ? leaveAtEdge(direction, current)
                          : nextWidgetInLayout(direction, current);
    }
    return current;
}

Widget* Layout::leaveAtEdge(FocusDirection direction, Widget* current)
{
    // The focus stays when nothing lies further on in the enclosing layouts and none of them loops
    // round in this direction.
    if (isLastInContainers(this, direction) && !hasLoopingAncestor(current, direction))
        return current;
    // The qualified call runs the base class's search with this layout as the starting widget; an
    // unqualified one would come back into this class.
    return Widget::findNextFocusedWidget(direction, this);
}

Widget* Layout::moveFocusTo(FocusDirection direction, Widget* current, Widget* w)
{
    if (auto* layout = dynamic_cast<Layout*>(w))
    {
        // The flag makes the inner layout choose among its own children instead of stepping on
        // from a current one.
        layout->_isFocusPassing = true;
        return layout->findNextFocusedWidget(direction, layout);
    }
    dispatchFocusChange(current, w);
    return w;
}

// ---- handing the focus to a child -------------------------------------------------------------

Widget* Layout::handFocusToChild(FocusDirection direction, Widget* current)
{
    if (!hasFocusableChild())
        return this;
    Widget* previous = getCurrentFocusedWidget();
    // This has to come before the next line, as it may set the callback that is used there.
    chooseChildSearch(direction, previous);
    const int index = onPassFocusToChild ? onPassFocusToChild(direction, previous)
                                         : nearestChildIndex(direction, previous);
    // The callback may be a game's own, and may have changed the children.
    Widget* w = widgetChildFrom(index);
    return w ? moveFocusTo(direction, current, w) : this;
}

void Layout::chooseChildSearch(FocusDirection direction, Widget* base)
{
    Widget* first = base ? firstNonLayoutWidget() : nullptr;
    if (!first)
        return;
    const Vec2 p = worldCentreOf(base);
    const Vec2 q = worldCentreOf(first);
    // Entering from the side the focus moves away from takes the nearest child; entering from the
    // other side, as after a wrap, takes the farthest. LEFT from x 500 into a layout whose first
    // widget is at 100 gives the nearest child, LEFT from x 20 the farthest.
    bool nearest = false;
    switch (direction)
    {
    case FocusDirection::LEFT:
        nearest = p.x > q.x;
        break;
    case FocusDirection::RIGHT:
        nearest = !(p.x > q.x);
        break;
    case FocusDirection::UP:
        // The y axis points up, so a base below the layout has the smaller y.
        nearest = p.y < q.y;
        break;
    case FocusDirection::DOWN:
        nearest = p.y > q.y;
        break;
    default:
        return;
    }
    if (nearest)
        onPassFocusToChild = [this](FocusDirection d, Widget* w) {
            return nearestChildIndex(d, w);
        };
    else
        onPassFocusToChild = [this](FocusDirection d, Widget* w) {
            return farthestChildIndex(d, w);
        };
}

int Layout::nearestChildIndex(FocusDirection direction, Widget* base)
{
    return extremeChildIndex(direction, base, true);
}

int Layout::farthestChildIndex(FocusDirection direction, Widget* base)
{
    return extremeChildIndex(direction, base, false);
}

float Layout::nearestDistanceTo(Widget* base) const
{
    return extremeDistanceTo(base, true);
}

float Layout::farthestDistanceTo(Widget* base) const
{
    return extremeDistanceTo(base, false);
}

int Layout::extremeChildIndex(FocusDirection direction, Widget* base, bool nearest)
{
    if (!base || base == this)
        return firstFocusableChildIndex();
    if (!isKnownFocusDirection(direction))
        return 0;
    const Vec2 p = worldCentreOf(base);
    // A start value that real distances beat. A nested layout with nothing focusable returns this
    // same value, and the strict comparison below then passes it over.
    float best = nearest ? FLT_MAX : -FLT_MAX;
    int found = 0;
    for (int i = 0; i < static_cast<int>(_children.size()); ++i)
    {
        auto* child = dynamic_cast<Widget*>(_children.at(i));
        if (!child || !child->isFocusEnabled())
            continue;
        auto* layout = dynamic_cast<Layout*>(child);
        const float distance =
            layout ? layout->extremeDistanceTo(base, nearest) : (worldCentreOf(child) - p).length();
        // Ties keep the earlier child.
        if (nearest ? distance < best : distance > best)
        {
            best = distance;
            found = i;
        }
    }
    return found;
}

float Layout::extremeDistanceTo(Widget* base, bool nearest) const
{
    const Vec2 p = worldCentreOf(base);
    float best = nearest ? FLT_MAX : -FLT_MAX;
    for (Node* node : _children)
    {
        float distance = 0;
        if (auto* layout = dynamic_cast<Layout*>(node))
            distance = layout->extremeDistanceTo(base, nearest);
        else if (auto* child = dynamic_cast<Widget*>(node); child && child->isFocusEnabled())
            distance = (worldCentreOf(child) - p).length();
        else
            continue;
        distance = wholeFocusPoints(distance);
        best = nearest ? std::min(best, distance) : std::max(best, distance);
    }
    return best;
}

Size Layout::accumulatedSize() const
{
    Size size;
    int counted = 0;
    for (Node* node : _children)
    {
        if (auto* layout = dynamic_cast<Layout*>(node))
        {
            const Size inner = layout->accumulatedSize();
            size.width += inner.width;
            size.height += inner.height;
        }
        else if (auto* widget = dynamic_cast<Widget*>(node))
        {
            Margin margin;
            if (LayoutParameter* parameter = widget->getLayoutParameter())
                margin = parameter->getMargin();
            const Size& content = widget->getContentSize();
            // Half of the two margins is added: 10 on the left and 30 on the right count as 20.
            size.width += content.width + (margin.left + margin.right) * 0.5f;
            size.height += content.height + (margin.top + margin.bottom) * 0.5f;
            ++counted;
        }
    }
    if (counted == 0)
        return size;
    // Sizes add up along the axis, while across it the total is divided by the count: three
    // widgets of 30 by 10 in a row sum to 90 by 30, and 30 - 10 * 2 leaves 90 by 10.
    if (_layoutType == LayoutType::HORIZONTAL)
        size.height -= size.height / counted * (counted - 1);
    else if (_layoutType == LayoutType::VERTICAL)
        size.width -= size.width / counted * (counted - 1);
    return size;
}

Vec2 Layout::worldCentreOf(Widget* widget)
{
    auto* layout = dynamic_cast<Layout*>(widget);
    // A layout's centre is taken from its contents, which may fill less than its own box.
    const Size size = layout ? layout->accumulatedSize() : widget->getContentSize();
    return widget->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
}

// ---- children by index ------------------------------------------------------------------------

int Layout::firstFocusableChildIndex() const
{
    for (int i = 0; i < static_cast<int>(_children.size()); ++i)
    {
        auto* child = dynamic_cast<Widget*>(_children.at(i));
        if (child && child->isFocusEnabled())
            return i;
    }
    // 0 also stands for nothing found, so handFocusToChild asks hasFocusableChild first.
    return 0;
}

bool Layout::hasFocusableChild() const
{
    for (Node* node : _children)
    {
        auto* child = dynamic_cast<Widget*>(node);
        if (child && child->isFocusEnabled())
            return true;
    }
    return false;
}

// Searches from index to the end, then from the start up to index. An index of 5 among 3 children
// skips the first loop and leaves them to the second; a negative one starts at 0. Whether a widget
// can take the focus is not looked at.
Widget* Layout::widgetChildFrom(int index) const
{
    const int count = static_cast<int>(_children.size());
    index = std::max(index, 0);
    for (int i = index; i < count; ++i)
        if (auto* child = dynamic_cast<Widget*>(_children.at(i)))
            return child;
    for (int i = 0; i < std::min(index, count); ++i)
        if (auto* child = dynamic_cast<Widget*>(_children.at(i)))
            return child;
    return nullptr;
}

Widget* Layout::widgetChildUpTo(int index) const
{
    const int count = static_cast<int>(_children.size());
    index = std::min(index, count - 1);
    for (int i = index; i >= 0; --i)
        if (auto* child = dynamic_cast<Widget*>(_children.at(i)))
            return child;
    // With index -1 the limit stays at -1, so the whole list is searched from its end; an empty
    // list gives null.
    for (int i = count - 1; i > std::max(index, -1); --i)
        if (auto* child = dynamic_cast<Widget*>(_children.at(i)))
            return child;
    return nullptr;
}

Widget* Layout::firstNonLayoutWidget() const
{
    for (Node* node : _children)
    {
        if (auto* layout = dynamic_cast<Layout*>(node))
        {
            // A nested layout without widgets is passed over and does not end the search.
            if (Widget* inner = layout->firstNonLayoutWidget())
                return inner;
        }
        else if (auto* widget = dynamic_cast<Widget*>(node))
        {
            return widget;
        }
    }
    return nullptr;
}

// ---- moving along a layout --------------------------------------------------------------------

Widget* Layout::nextWidgetInLayout(FocusDirection direction, Widget* current)
{
    return widgetInLayout(direction, current, &focusIndexAfter, &Layout::widgetChildFrom, 0);
}

Widget* Layout::previousWidgetInLayout(FocusDirection direction, Widget* current)
{
    return widgetInLayout(direction, current, &focusIndexBefore, &Layout::widgetChildUpTo,
                          static_cast<int>(_children.size()) - 1);
}

Widget* Layout::widgetInLayout(FocusDirection direction, Widget* current, int (*step)(int),
                               Widget* (Layout::*pick)(int) const, int wrapIndex)
{
    const int count = static_cast<int>(_children.size());
    // Focus-disabled widgets are passed over; meeting one of them again means every widget left
    // is disabled, and the focus stays.
    Widget* at = current;
    for (;;)
    {
        // Without a current widget the step starts from -1, so going forward begins at child 0 and
        // going back counts as being past the edge.
        const int position = step(at ? static_cast<int>(_children.getIndex(at)) : -1);
        Widget* w = nullptr;
        if (position >= 0 && position < count)
        {
            w = (this->*pick)(position);
        }
        else if (_loopFocus)
        {
            if (!hasFocusableChild())
                return fromNoMoreWidgets(at);
            // wrapIndex is the opposite end: child 0 when going forward, the last child when going
            // back.
            w = (this->*pick)(wrapIndex);
        }
        else
        {
            if (isLastInContainers(at, direction) && !hasLoopingAncestor(this, direction))
                return fromNoMoreWidgets(at);
            return Widget::findNextFocusedWidget(direction, this);
        }
        if (!w)
            return at;
        if (!FocusSearch::firstStepOnto(w))
            return current;
        if (w->isFocusEnabled())
            return moveFocusTo(direction, at, w);
        // Steps on from the disabled widget: if child 1 of three is disabled, moving forward from
        // child 0 meets 1 and then reaches 2.
        at = w;
    }
}

Widget* Layout::fromNoMoreWidgets(Widget* current) const
{
    // A layout is returned as itself. For a plain widget the answer is the one holding the focus,
    // since current may be a disabled widget the loop had reached.
    return dynamic_cast<Layout*>(current) ? current : getCurrentFocusedWidget();
}

// ---- where a widget stands among the layouts --------------------------------------------------

bool Layout::isLastInContainers(Widget* widget, FocusDirection direction)
{
    auto* parent = widget ? dynamic_cast<Layout*>(widget->getParent()) : nullptr;
    // The top of the layout chain: the levels below were at their ends, so nothing lies further
    // on.
    if (!parent)
        return true;
    const int index = static_cast<int>(parent->_children.getIndex(widget));
    const int last = static_cast<int>(parent->_children.size()) - 1;
    const bool horizontal = parent->_layoutType == LayoutType::HORIZONTAL;
    if (!horizontal && parent->_layoutType != LayoutType::VERTICAL)
        return false;
    bool atEnd = true; // across the layout's axis every child is at its end
    switch (direction)
    {
    case FocusDirection::LEFT:
        atEnd = !horizontal || index == 0;
        break;
    case FocusDirection::RIGHT:
        atEnd = !horizontal || index == last;
        break;
    case FocusDirection::UP:
        atEnd = horizontal || index == 0;
        break;
    case FocusDirection::DOWN:
        atEnd = horizontal || index == last;
        break;
    default:
        return false;
    }
    // The answer has to hold on each level. For DOWN, a widget in a row is at the end of the row
    // wherever it stands, but the row must also be the last child of a column around it.
    return atEnd && isLastInContainers(parent, direction);
}

bool Layout::hasLoopingAncestor(Widget* widget, FocusDirection direction)
{
    const bool across = direction == FocusDirection::LEFT || direction == FocusDirection::RIGHT;
    for (Node* node = widget ? widget->getParent() : nullptr; node; node = node->getParent())
    {
        auto* layout = dynamic_cast<Layout*>(node);
        // A parent that is not a layout ends the chain, as does a looping layout that is neither
        // row nor column. A layout looping along the other axis is passed over.
        if (!layout)
            return false;
        if (!layout->_loopFocus)
            continue;
        if (layout->_layoutType == LayoutType::HORIZONTAL)
        {
            if (across)
                return true;
        }
        else if (layout->_layoutType == LayoutType::VERTICAL)
        {
            // A value outside the known directions also leaves across false, so it has to be ruled
            // out here.
            if (isKnownFocusDirection(direction) && !across)
                return true;
        }
        else
        {
            return false;
        }
    }
    return false;
}

} // namespace kite::ui
